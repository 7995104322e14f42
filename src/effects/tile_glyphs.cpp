// Scaled 16 x 16 glyphs of the tile font, read from the quarter-turned copy
// tile_font so that one line of a block is one buffer row of the drawn glyph
// (one screen column). Intensities 1..15 take every sixteenth palette entry;
// intensity 0 is transparent.
#include <algorithm>
#include <array>

#include "assets.h"
#include "effects/effects_local.h"

namespace {

constexpr int tile_glyph_side = 16;
constexpr int tile_map_block = 0;   // tile_font_source block 0: code -> glyph number
constexpr int tile_glyph_count = 86;
// Intensities 1..15 take palette entries 16..240; a stray byte above that
// (from a source other than the embedded font) counts as 15.
constexpr uint8_t tile_top_intensity = 15;

// The glyph for code ch; a map entry past the stored glyphs reads as blank.
inline int glyph_of(uint8_t ch)
{
    const int glyph = tile_font_source[tile_map_block * tile_block_bytes + ch];
    return glyph < tile_glyph_count ? glyph : 0;
}

}  // namespace

void tile_glyph_draw(int32_t x, int32_t y, float s, uint8_t ch, const pixel16* palette, pixel16* dst)
{
    const square_clip q = place_square(x, y, s, static_cast<float>(tile_glyph_side));
    if (q.empty()) return;
    const uint8_t* block = tile_font + (glyph_of(ch) + 1) * tile_block_bytes;
    const float step = 65536.0f / s;   // 16.16 glyph texels per pixel
    // Every row walks the same column positions: step them once. The step
    // past the last one can leave 32 bits at tiny scales, so the conversions
    // saturate.
    const int columns = static_cast<int>(q.j1 - q.j0 + 1);   // at most 240 after clipping
    std::array<uint8_t, buffer_columns> glyph_column;
    int32_t v = square_start(q.j0, s);
    for (int j = 0; j < columns; ++j, v = to_int_sat(static_cast<float>(v) + step))
        glyph_column[j] = static_cast<uint8_t>(square_texel(v, tile_glyph_side));
    int32_t u = square_start(q.i0, s);   // 16.16 glyph row
    for (int64_t i = q.i0; i <= q.i1; ++i, u = to_int_sat(static_cast<float>(u) + step)) {
        const uint8_t* line = block + tile_glyph_side * square_texel(u, tile_glyph_side);
        pixel16* out = dst + ((q.x0 + i) * buffer_columns + q.y0 + q.j0);
        for (int j = 0; j < columns; ++j) {
            const uint8_t t = line[glyph_column[j]];
            if (t != 0) out[j] = palette[16 * std::min(t, tile_top_intensity)];
        }
    }
}
