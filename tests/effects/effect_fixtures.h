// Shared set-up for the effect tests: the tables the effects read, built once
// per test program, and small fixtures that make a wrong index visible.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "assets.h"
#include "effects/effects.h"
#include "tables/tables.h"

inline void build_effect_tables()
{
    static bool built = false;
    if (built) return;
    built = true;
    for (int32_t j = 0; j < sine_entries; ++j) build_sine_t_entries(j);
    for (int32_t j = 0; j < sine_entries; ++j) build_sine_u_entries(j);
    for (int32_t r = 0; r < screen_width; ++r)
        for (int32_t c = 0; c < screen_height; ++c) build_tunnel_entry(r, c);
    for (int32_t k = 0; k < clamp_entries; ++k) build_clamp_entry(k);
    build_light_blob();
    build_remap_and_wave_tables();
    rotate_tile_font(tile_font_source);
    build_palette_bank();
    backup_palette_bank();
    init_black_white_palettes();
}

// Never a colour of the system (bit 0 set): marks a pixel nobody wrote.
constexpr pixel16 untouched = 0x0001;

using frame = std::vector<pixel16>;

inline frame blank_frame(pixel16 value = untouched) { return frame(buffer_pixels, value); }

// Entry k of a palette that tells every index apart.
inline pixel16 probe_colour(int k) { return static_cast<pixel16>(0x4000 + 2 * k); }

inline std::array<pixel16, 256> probe_palette()
{
    std::array<pixel16, 256> p{};
    for (int k = 0; k < 256; ++k) p[k] = probe_colour(k);
    return p;
}

inline int buffer_index(int row, int column) { return row * screen_height + column; }

template <typename T, size_t N>
bool all_zero(const T (&values)[N])
{
    for (const T& v : values)
        if (v != 0) return false;
    return true;
}
