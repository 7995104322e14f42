// The 8x8 text: font masks laid out for the portrait buffer, the text loop
// that ORs them into a render target, and the frames-per-second overlay.
#include <cstdio>

#include "mainloop/display.h"
#include "timeline/timeline.h"

uint8_t font8_masks[font8_glyphs * 64];
int32_t fps_last_time;
int32_t fps_last_frames;
int32_t fps_value;
char fps_text[64];

void build_font8()
{
    // Mask byte 64g + 8k + j is glyph column k, glyph row 7 - j: eight bytes
    // run up one screen column, as a buffer row does.
    for (int g = 0; g < font8_glyphs; ++g)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 8; ++k) {
                const bool lit = (font8_bits[8 * g + r] >> (7 - k)) & 1;
                font8_masks[64 * g + 8 * k + (7 - r)] = lit ? 0xff : 0x00;
            }
}

namespace {

// ORs one glyph column (8 pixels, bottom up) into the buffer at element base.
template <typename element>
void or_column(void* pixels, int64_t base, const uint8_t* mask)
{
    auto* dst = static_cast<element*>(pixels) + base;
    for (int j = 0; j < 8; ++j) dst[j] = static_cast<element>(dst[j] | mask[j]);
}

}  // namespace

void draw_text8(int32_t x, int32_t y, int32_t count, const char* text, int32_t depth, const render_target* target)
{
    if (count <= 0) return;
    for (int32_t n = 0;; ++n) {
        const auto ch = static_cast<uint8_t>(text[n]);
        if (ch >= 32 && ch <= 90) {
            const uint8_t* glyph = font8_masks + 64 * (ch - 32);
            for (int32_t k = 0; k < 8; ++k) {
                const int64_t row = int64_t{x} + 8 * int64_t{n} + k;
                // The screen's first and last columns never take text.
                if (row < 1 || row > 318) continue;
                // Rows are not clipped; a y outside 7..239 must still stay in the buffer.
                const int64_t base = row * screen_height + (239 - int64_t{y});
                if (base < 0 || base + 8 > buffer_pixels) continue;
                if (depth == 16) or_column<uint16_t>(target->pixels, base, glyph + 8 * k);
                else if (depth == 8) or_column<uint8_t>(target->pixels, base, glyph + 8 * k);
            }
        } else if (ch == 0) {
            return;
        }
        if (n + 1 >= count || int64_t{x} + 8 * (int64_t{n} + 1) >= 320) return;
    }
}

void update_fps_overlay(int32_t visible)
{
    if (wrap_sub(demo_clock_ms(), fps_last_time) >= 1000) {
        fps_last_time = demo_clock_ms();
        fps_value = frame_count - fps_last_frames;
        fps_last_frames = frame_count;
    }
    if (visible != 1) return;
    std::snprintf(fps_text, sizeof fps_text, "FPS = %d", fps_value);
    const int32_t depth = static_cast<uint32_t>(scene_index) < scene_count ? scene_depth[scene_index] : 0;
    draw_text8(8, 16, 16, fps_text, depth, &render_targets[draw_index]);
}
