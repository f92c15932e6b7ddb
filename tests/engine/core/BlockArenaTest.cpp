/*
 * Fills a block arena past one chunk and checks alignment, spacing, reuse and that no block
 * overwrites another, then mixes in a request larger than a block. Blocks are given back with the
 * size they were requested with. The checks on addresses run only when the arena reports that it
 * pools.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/BlockArena.h"

namespace {

using engine::BlockArena;

bool AlignedTo(const void* block, size_t alignment) {
    return reinterpret_cast<uintptr_t>(block) % alignment == 0;
}

TEST(BlockArena, HandsOutAlignedBlocksInOrderAndReusesFreedOnesFirst) {
    // 100 bytes are rounded up to the next multiple of the alignment, 2 * 64 = 128.
    BlockArena arena(100, 64);
    EXPECT_EQ(arena.BlockSize(), 128u);
    // More than one chunk's worth, each block written in full.
    std::vector<void*> blocks;
    for (int i = 0; i < 20000; ++i) {
        blocks.push_back(arena.Allocate(100));
        ASSERT_TRUE(AlignedTo(blocks.back(), 64));
        std::memset(blocks.back(), i & 0xff, 100);
    }
    // Read back only after all blocks are written, so an overlap would show as a wrong last byte.
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char*>(blocks[i])[99], i & 0xff) << "block " << i;
    if (BlockArena::Pooled()) {
        EXPECT_EQ(static_cast<char*>(blocks[1]) - static_cast<char*>(blocks[0]), 128);
        void* freed = blocks[7];
        arena.Free(freed, 100);
        // The same address comes back, so blocks[7] is valid again and the loop below frees it
        // once.
        EXPECT_EQ(arena.Allocate(100), freed);
    }
    for (void* block : blocks) arena.Free(block, 100);
}

TEST(BlockArena, ARequestLargerThanABlockIsAnOrdinaryAllocation) {
    BlockArena arena(64, 16);
    void* large = arena.Allocate(1000);
    ASSERT_TRUE(AlignedTo(large, 16));
    std::memset(large, 1, 1000);
    void* small = arena.Allocate(64);
    EXPECT_NE(small, large);
    arena.Free(large, 1000);
    arena.Free(small, 64);
}

}  // namespace
