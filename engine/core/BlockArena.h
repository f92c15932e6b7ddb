#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Fixed-size blocks for the records a frame walks in bulk (game objects with their transforms,
// physics bodies): blocks come from large chunks in the order they are asked for, so a crowd of
// characters made one after another lies together in memory, and a scan over its limbs streams
// instead of jumping about the heap. A freed block is handed out again before fresh ones. Chunks
// are kept until the arena goes (the arenas of `Of` never do). For the main thread only, like the
// scene the records belong to.
//
// Under the address sanitizer every block is an ordinary allocation, so that a use after free is
// still caught.
class BlockArena {
  public:
    // `blockSize` is rounded up to a multiple of `alignment` (a power of two). A request for more
    // than a block (a derived type's) is an ordinary allocation; Free must then be told the same size.
    BlockArena(size_t blockSize, size_t alignment);
    ~BlockArena();
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;

    // The arena of one type's records: made on first use and never destroyed, so that records
    // freed while the program ends still find it.
    template <typename T>
    static BlockArena& Of() {
        static BlockArena& arena = *new BlockArena(sizeof(T), alignof(T));
        return arena;
    }

    void* Allocate(size_t size);
    void Free(void* block, size_t size) noexcept;

    size_t BlockSize() const { return blockSize_; }
    // False where every block is an ordinary allocation (under the address sanitizer).
    static bool Pooled();

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void NewChunk();

    size_t blockSize_;
    size_t alignment_;
    FreeBlock* free_ = nullptr;
    char* next_ = nullptr;  // the unused rest of the newest chunk
    char* end_ = nullptr;
    std::vector<void*> chunks_;
};

}  // namespace engine
