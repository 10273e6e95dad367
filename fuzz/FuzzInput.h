#pragma once
// What every fuzz target shares: the input as text and a check that stops the run with a message
// when an invariant fails (the sanitizers catch the crashes, leaks and undefined behaviour).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A parser that refuses an input must say why.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
