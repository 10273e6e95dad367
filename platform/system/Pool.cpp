#include "platform/system/Pool.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_POOL_ASAN 1
#endif
#endif

#ifdef PLATFORM_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define PLATFORM_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PLATFORM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PLATFORM_POISON(p, n) ((void)(p), (void)(n))
#define PLATFORM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform {
namespace {

// Size classes: steps of 16 bytes up to 256, then powers of two up to kPoolLargest.
constexpr std::size_t kFineStep = 16, kFineLimit = 256;
constexpr std::size_t kFineClasses = kFineLimit / kFineStep; // 16, 32, ... 256
constexpr std::size_t kCoarseClasses = 6;                    // 512 ... 16384
constexpr std::size_t kClasses = kFineClasses + kCoarseClasses;
static_assert(kFineLimit << kCoarseClasses == kPoolLargest);

// New blocks are carved from chunks of at least this many bytes (and one block), each at least
// as large as the class's blocks so far: a class doubles when it runs out, so a count of live
// things that wavers about its peak does not ask the heap again.
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Chunk {
    Chunk* next;
};

struct PoolState {
    std::array<FreeBlock*, kClasses> free{};
    // The newest chunk of each class is carved as blocks are asked for, so its pages are
    // touched only when used.
    std::array<unsigned char*, kClasses> carve{}, carveEnd{};
    std::array<std::size_t, kClasses> blocks{}; // blocks made for each class
    Chunk* chunks = nullptr;                    // every chunk, kept reachable for leak checkers
    std::size_t reserved = 0;
};

PoolState& State() {
    static PoolState state; // trivially destructible: blocks freed during exit still find it
    return state;
}

std::size_t ClassOf(std::size_t bytes) {
    if (bytes <= kFineLimit)
        return bytes == 0 ? 0 : (bytes - 1) / kFineStep;
    std::size_t c = kFineClasses, size = kFineLimit * 2;
    while (size < bytes) {
        size *= 2;
        ++c;
    }
    return c;
}

std::size_t ClassBytes(std::size_t c) {
    return c < kFineClasses ? (c + 1) * kFineStep : kFineLimit << (c - kFineClasses + 1);
}

void Refill(PoolState& s, std::size_t c) {
    const std::size_t block = ClassBytes(c);
    const std::size_t header = alignof(std::max_align_t);
    const std::size_t count = std::max({std::size_t{1}, kChunkBytes / block, s.blocks[c]});
    s.blocks[c] += count;
    auto* raw = static_cast<unsigned char*>(::operator new(header + count * block));
    auto* chunk = reinterpret_cast<Chunk*>(raw);
    chunk->next = s.chunks;
    s.chunks = chunk;
    s.reserved += header + count * block;
    s.carve[c] = raw + header;
    s.carveEnd[c] = raw + header + count * block;
    PLATFORM_POISON(s.carve[c], count * block);
}

} // namespace

void* PoolAllocate(std::size_t bytes) {
    if (bytes > kPoolLargest)
        return ::operator new(bytes);
    PoolState& s = State();
    std::size_t c = ClassOf(bytes);
    const std::size_t block = ClassBytes(c);
    if (FreeBlock* b = s.free[c]) {
        PLATFORM_UNPOISON(b, block);
        s.free[c] = b->next;
        return b;
    }
    if (s.carve[c] == s.carveEnd[c])
        Refill(s, c);
    unsigned char* b = s.carve[c];
    s.carve[c] += block;
    PLATFORM_UNPOISON(b, block);
    return b;
}

void PoolFree(void* block, std::size_t bytes) noexcept {
    if (!block)
        return;
    if (bytes > kPoolLargest) {
        ::operator delete(block);
        return;
    }
    PoolState& s = State();
    std::size_t c = ClassOf(bytes);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = s.free[c];
    s.free[c] = b;
    PLATFORM_POISON(reinterpret_cast<unsigned char*>(b) + sizeof(FreeBlock),
                    ClassBytes(c) - sizeof(FreeBlock));
}

std::size_t PoolReservedBytes() {
    return State().reserved;
}

} // namespace platform
