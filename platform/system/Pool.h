#pragma once
// Pool: recycled memory for what the game spawns and destroys while it plays: objects,
// components and the small containers inside them. Freed blocks are kept by size class and
// handed out again, so a run that keeps spawning the same kinds of things stops asking the
// system heap for memory once it has reached its peak. The pool never returns memory; what it
// holds is the peak of what was alive at once.
//
// Single-threaded, like the world it serves. Blocks above kPoolLargest bytes go to the system
// heap directly. Under AddressSanitizer a free block is poisoned until it is handed out again.

#include <cstddef>
#include <deque>
#include <new>
#include <vector>

namespace platform {

inline constexpr std::size_t kPoolLargest = 16384;

void* PoolAllocate(std::size_t bytes);
void PoolFree(void* block, std::size_t bytes) noexcept;

// Bytes the pool holds (in use or free), for tests and benchmarks.
std::size_t PoolReservedBytes();

// A standard allocator over the pool, for containers of spawned things.
template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}
    static_assert(alignof(T) <= alignof(std::max_align_t));
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

template <class T> using PoolVector = std::vector<T, PoolAllocator<T>>;
template <class T> using PoolDeque = std::deque<T, PoolAllocator<T>>;

// Gives a class (and the classes derived from it) pooled `new` and `delete`.
struct Pooled {
    static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { PoolFree(block, bytes); }
};

} // namespace platform
