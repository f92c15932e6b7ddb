/*
 * Serves a request from the ordinary heap when it exceeds the block size, otherwise from the list
 * of freed blocks, otherwise from the unused rest of the newest chunk. Allocate and Free make the
 * same size test, which decides where a block belongs. A freed block keeps the list link in its
 * own bytes, so the list needs no storage besides.
 */
#include "engine/core/BlockArena.h"

#include <algorithm>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define FISTFALL_ARENA_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FISTFALL_ARENA_PLAIN 1
#endif
#endif

namespace engine {

namespace {

// Two megabytes: one large page where the system backs chunks with them, and room for a few
// thousand records.
constexpr size_t kChunkBytes = size_t{2} << 20;

}  // namespace

// A block must hold at least the list link, and a multiple of the alignment keeps its successor
// aligned: 20 bytes at 16 give (20 + 15) / 16 * 16 = 32.
BlockArena::BlockArena(size_t blockSize, size_t alignment)
    : blockSize_((std::max(blockSize, sizeof(FreeBlock)) + alignment - 1) / alignment * alignment),
      alignment_(alignment) {}

BlockArena::~BlockArena() {
    for (void* chunk : chunks_) std::free(chunk);
}

void* BlockArena::Allocate(size_t size) {
    if (size > blockSize_) return ::operator new (size, std::align_val_t{alignment_});
#ifdef FISTFALL_ARENA_PLAIN
    return ::operator new (blockSize_, std::align_val_t{alignment_});
#else
    if (free_) {
        FreeBlock* block = free_;
        free_ = block->next;
        return block;
    }
    // Both pointers start null, so the first request finds 0 bytes left and makes a chunk.
    if (static_cast<size_t>(end_ - next_) < blockSize_) NewChunk();
    void* block = next_;
    next_ += blockSize_;
    return block;
#endif
}

void BlockArena::Free(void* block, size_t size) noexcept {
    if (!block) return;
    if (size > blockSize_) {
        ::operator delete (block, std::align_val_t{alignment_});
        return;
    }
#ifdef FISTFALL_ARENA_PLAIN
    ::operator delete (block, std::align_val_t{alignment_});
#else
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_;
    free_ = freed;
#endif
}

void BlockArena::NewChunk() {
    // Reserving first means push_back cannot throw and leak the new chunk.
    chunks_.reserve(chunks_.size() + 1);
    void* chunk = std::aligned_alloc(kChunkBytes, kChunkBytes);
    if (!chunk) throw std::bad_alloc();
    chunks_.push_back(chunk);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(chunk, kChunkBytes, MADV_HUGEPAGE);
#endif
    next_ = static_cast<char*>(chunk);
    end_ = next_ + kChunkBytes;
}

bool BlockArena::Pooled() {
#ifdef FISTFALL_ARENA_PLAIN
    return false;
#else
    return true;
#endif
}

}  // namespace engine
