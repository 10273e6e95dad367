#pragma once
// The heap use of the program, kept by the replacement allocation functions of
// AllocationCounter.cpp (linked into the test programs and the benchmarks): how many
// allocations were made, how many bytes are held now, and the most held since a reset.

namespace marlune {
inline long& AllocationCount() {
    static long count = 0;
    return count;
}
// Bytes held by live allocations of operator new (as the allocator sized them).
inline long& AllocatedBytes() {
    static long bytes = 0;
    return bytes;
}
// The most AllocatedBytes() has been; set it to AllocatedBytes() to measure from there.
inline long& AllocatedPeak() {
    static long bytes = 0;
    return bytes;
}
} // namespace marlune
