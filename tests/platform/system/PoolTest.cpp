/*
 * Exercises the pool allocator directly and through the containers built on it. Blocks are grouped
 * into size classes, and a freed block goes back to its class for the next request that fits. The
 * caller passes the size again when freeing, as that is what tells the pool which class to return
 * the block to.
 */
#include "platform/system/Pool.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace platform;

namespace {

TEST(Pool, AFreedBlockIsHandedOutAgainForItsSizeClass) {
    void* first = PoolAllocate(40);
    PoolFree(first, 40);
    void* again = PoolAllocate(48); // the same class of 48 bytes
    EXPECT_EQ(again, first);
    void* other = PoolAllocate(40);
    EXPECT_NE(other, again) << "a block in use is never handed out twice";
    PoolFree(again, 48);
    PoolFree(other, 40);
}

TEST(Pool, BlocksAreAlignedAndReuseStopsTheGrowth) {
    // Sizes sit on and around class edges, such as 16 and 17 or 255 to 257, up to the largest size
    // the pool serves.
    const std::size_t sizes[] = {1, 16, 17, 255, 256, 257, 1000, 4096, kPoolLargest};
    for (std::size_t size : sizes) {
        void* block = PoolAllocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
        PoolFree(block, size);
    }
    // Measured after one pass over every size, so each class already has a free block; the 1000
    // rounds that follow must reuse those and reserve nothing more.
    const std::size_t reserved = PoolReservedBytes();
    for (int round = 0; round < 1000; ++round)
        for (std::size_t size : sizes)
            PoolFree(PoolAllocate(size), size);
    EXPECT_EQ(PoolReservedBytes(), reserved);
}

TEST(Pool, ContainersOverThePoolHoldTheirValues) {
    PoolVector<int> numbers;
    for (int i = 0; i < 10000; ++i) // past the largest class: the system heap serves it
        numbers.push_back(i);
    long sum = 0;
    for (int n : numbers)
        sum += n;
    // The sum of 0 to 9999 is 49995000; a value lost or damaged while the vector grew and moved
    // would change it.
    EXPECT_EQ(sum, 10000L * 9999 / 2);
    PoolDeque<int> queue(300, 7);
    queue.pop_front();
    EXPECT_EQ(queue.size(), 299u);
    EXPECT_EQ(queue.back(), 7);
}

} // namespace
