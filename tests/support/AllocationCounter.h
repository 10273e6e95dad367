#pragma once
// Replaces the global allocation functions of the program that includes this header (once, in
// one source file) with ones that count, so a test or benchmark can check that a frame
// allocates nothing. `marlune::AllocationCount()` reads the count.

#include <cstdlib>
#include <new>

namespace marlune {
inline long& AllocationCount() {
    static long count = 0;
    return count;
}
} // namespace marlune

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++marlune::AllocationCount();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++marlune::AllocationCount();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
