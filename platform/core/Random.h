// RandomUpTo's arithmetic, kept apart so that it can be checked directly.
#pragma once

#include <cstdint>
#include <random>

namespace platform::core {

// A uniform integer 0..n inclusive; 0 for n <= 0 (drawing nothing).
// Exact method, the same on every machine: draw 32-bit words of the
// generator, reject those at or above the largest multiple of n+1 that fits
// in 2^32, and take the remainder of the first one kept.
inline int uniformUpTo(std::mt19937& rng, int n) {
    if (n <= 0) return 0;
    const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % range);
    for (;;) {
        std::uint64_t word = static_cast<std::uint32_t>(rng());
        if (word < limit) return static_cast<int>(word % range);
    }
}

}  // namespace platform::core
