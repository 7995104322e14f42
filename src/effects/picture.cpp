// The background picture copied with a power-of-two stretch from the left
// screen edge, and the side bars that close the show from both edges.
#include "assets.h"
#include "effects/effects_local.h"

namespace {

constexpr int32_t max_shift = 31;
constexpr int32_t bars_meet = buffer_rows / 2;   // 160: the bars cover everything

}  // namespace

void picture_draw_stretched(pixel16* dst, int32_t shift)
{
    // Shifts outside 0..31 are held to that range rather than shifting by
    // an undefined amount.
    shift = std::clamp(shift, 0, max_shift);
    for (int i = 0; i < buffer_rows; ++i) {
        const uint16_t* src = background_picture + (i >> shift) * buffer_columns;
        std::memcpy(dst + i * buffer_columns, src, buffer_columns * sizeof(pixel16));
    }
}

void letterbox_draw(pixel16* dst, int32_t n)
{
    if (n <= 0) return;
    // Wider bars would overlap: from 160 on they cover the buffer once.
    const int32_t rows = std::min(n, bars_meet);
    std::fill_n(dst, rows * buffer_columns, pixel16{0});
    std::fill_n(dst + (buffer_rows - rows) * buffer_columns, rows * buffer_columns, pixel16{0});
}
