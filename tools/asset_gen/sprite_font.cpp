// The vertex sprite's colour ramps and glow shape, and the tile font.
//
// The sprite's colour table forces its last entry (ramp 15, intensity 15) to
// black, so the glow shape stops at intensity 14: every ramp then shows the
// same dot, white-hot in the middle. The tile font is DejaVu Sans Bold with a
// dark rim, bright at the top of each letter and warmer towards its baseline
// (the credits colour intensities through a fire ramp).
#include "asset_gen.h"
#include "paint.h"
#include "tile_font_order.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int sprite_peak = 14;

colour hue_colour(float hue)
{
    const float h = hue * 6.0f;
    const float r = clamp01(std::fabs(h - 3.0f) - 1.0f);
    const float g = clamp01(2.0f - std::fabs(h - 2.0f));
    const float b = clamp01(2.0f - std::fabs(h - 4.0f));
    return {r, g, b};
}

}  // namespace

rgba_image make_sprite_ramps()
{
    rgba_image image = make_image(16, 16);
    for (int k = 0; k < 16; ++k) {
        const colour base = hue_colour(static_cast<float>(k) / 16.0f);
        for (int t = 0; t < 16; ++t) {
            const float f = static_cast<float>(std::min(t, sprite_peak)) / sprite_peak;
            const colour glow = scale(base, std::min(1.0f, 0.15f + f * 1.3f));
            put_colour(image, t, k, mix(glow, hex_colour(0xffffff), smooth_step(0.55f, 1.0f, f)), true, false);
        }
    }
    return image;
}

rgba_image make_sprite_shape()
{
    rgba_image image = make_image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float dx = x - 7.5f, dy = y - 7.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float core = std::exp(-r * r / 6.0f);
            const float halo = std::pow(clamp01(1.0f - r / 7.9f), 1.6f);
            const float v = std::min(1.0f, 0.75f * core + 0.45f * halo);
            int level = static_cast<int>(std::lround(v * sprite_peak));
            if (r < 7.6f)
                level = std::max(level, 1);
            else
                level = 0;
            const uint8_t grey = static_cast<uint8_t>((level * 255 + 8) / 16);
            uint8_t* p = pixel_at(image, x, y);
            p[0] = p[1] = p[2] = grey;
            p[3] = 255;
        }
    return image;
}

namespace {

constexpr int cell = 16;
constexpr float glyph_size = 14.0f;  // pixel size of the em
constexpr float baseline = 12.0f;    // in the cell, from its top
constexpr float room = 14.0f;        // widest glyph, the rim excluded

// Coverage of one glyph in a cell, squeezed to fit the cell's room.
float_map glyph_coverage(int g)
{
    const std::string font = font_path("DejaVuSans-Bold.ttf");
    float_map m = make_map(cell * 4, cell * 4);
    if (g == tile_font_spare_glyph) {  // a heart, from its implicit curve
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                const float hx = ((x + 0.5f) / 4 - 8.0f) / 6.5f, hy = (7.0f - (y + 0.5f) / 4) / 6.5f + 0.1f;
                const float a = hx * hx + hy * hy - 0.45f;
                m.v[static_cast<size_t>(y) * m.width + x] = a * a * a - hx * hx * hy * hy * hy < 0 ? 1.0f : 0.0f;
            }
        return shrink(m, 4);
    }
    const std::string text(1, static_cast<char>(tile_font_glyph_code(g)));
    const float natural = text_width(font, text, glyph_size * 4, 1.0f, 0.0f) / 4;
    const float squeeze = std::min(1.0f, room / natural);
    draw_text(m, font, text, glyph_size * 4, squeeze, 0.0f, (8.0f - natural * squeeze / 2) * 4, baseline * 4);
    return shrink(m, 4);
}

}  // namespace

rgba_image make_tile_font_sheet()
{
    constexpr int per_row = 16;
    const int rows = (tile_font_glyphs + per_row - 1) / per_row;
    rgba_image image = make_image(per_row * cell, rows * cell);
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    for (int g = 1; g < tile_font_glyphs; ++g) {
        const float_map f = glyph_coverage(g);
        const float_map rim = dilate(f, 1.0f);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const float fill = 15.0f - 4.0f * clamp01((y + 0.5f - 2.0f) / (baseline - 2.0f)) -
                                   (y >= baseline ? 1.0f : 0.0f);
                const float c = map_at(f, x, y), r = map_at(rim, x, y);
                float level = r >= 0.4f ? c * fill + (1.0f - c) * 3.0f : 0.0f;
                level = std::clamp(std::round(level), 0.0f, 15.0f);
                uint8_t* p = pixel_at(image, (g % per_row) * cell + x, (g / per_row) * cell + y);
                p[0] = p[1] = p[2] = static_cast<uint8_t>(level * 17.0f);
            }
    }
    return image;
}
