// Arithmetic rules shared by every subsystem: saturating float-to-integer
// conversion with NaN to 0, and 32-bit wrapping where the show's integer
// arithmetic may run past the range (signed overflow is never relied on).
#pragma once

#include <cstdint>
#include <limits>

// Truncates toward zero, saturates at the int32 limits, NaN gives 0.
inline int32_t to_int_sat(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline int32_t to_int_sat(float v) { return to_int_sat(static_cast<double>(v)); }

// Two's-complement 32-bit sum, difference and product, as the target's registers wrap.
inline int32_t wrap_add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t wrap_sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t wrap_mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// (a * b) >> 16 with a 64-bit product and an arithmetic shift, cut to 32 bits.
inline int32_t mul_shift16(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>((static_cast<int64_t>(a) * b) >> 16));
}
