// Replaces the global allocation functions of the program it is linked into (the engine's and
// the game's test programs, the benchmarks) with ones that count, so a test or benchmark can
// check that a frame allocates nothing and that the heap stays bounded. `marlune::AllocationCount()` and
// `marlune::AllocatedBytes()` (AllocationCount.h) read the counts.

#include "tests/support/AllocationCount.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace marlune {
namespace {
[[gnu::noinline]] void* CountedAllocate(std::size_t size) noexcept {
    void* p = std::malloc(size ? size : 1);
    if (p) {
        ++AllocationCount();
        AllocatedBytes() += static_cast<long>(malloc_usable_size(p));
        if (AllocatedBytes() > AllocatedPeak())
            AllocatedPeak() = AllocatedBytes();
    }
    return p;
}
[[gnu::noinline]] void CountedFree(void* p) noexcept {
    if (p)
        AllocatedBytes() -= static_cast<long>(malloc_usable_size(p));
    std::free(p);
}
} // namespace
} // namespace marlune

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = marlune::CountedAllocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return marlune::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return marlune::CountedAllocate(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    marlune::CountedFree(p);
}
void operator delete[](void* p) noexcept {
    marlune::CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    marlune::CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    marlune::CountedFree(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    marlune::CountedFree(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    marlune::CountedFree(p);
}
