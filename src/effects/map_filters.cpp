// 8-bit filters over byte maps, offered beside the water ripple. The blurs
// work on four map bytes at a time as one 32-bit word, over the words of
// buffer rows 1..318; the carries between bytes are masked off after the
// shift, so each byte is a rough average scaled into 0..63 and stored back
// scaled by 4 into the destination.
#include <array>

#include "effects/effects_local.h"

namespace {

constexpr int words_per_row = buffer_columns / 4;           // 60
constexpr int first_word = words_per_row;                    // row 1
constexpr int end_word = (buffer_rows - 1) * words_per_row;  // past row 318
constexpr uint32_t blur_mask = 0x3f3f3f3f;

inline uint32_t load_word(const uint8_t* map, int w)
{
    uint32_t word;
    std::memcpy(&word, map + 4 * w, sizeof word);
    return word;
}

inline void store_word(uint8_t* map, int w, uint32_t word)
{
    std::memcpy(map + 4 * w, &word, sizeof word);
}

// The result goes back into the source, where the next rows read it, and
// four times over into the destination.
inline void store_result(uint8_t* src, uint8_t* dst, int w, uint32_t word)
{
    store_word(src, w, word);
    store_word(dst, w, word << 2);
}

}  // namespace

void blur8_four_way(uint8_t* src, uint8_t* dst)
{
    uint32_t running = 0;   // the result of the previous word; none before the first
    for (int w = first_word; w < end_word; ++w) {
        const uint32_t sum = running + load_word(src, w + 1) + load_word(src, w - words_per_row)
                             + load_word(src, w + words_per_row);
        running = (sum >> 2) & blur_mask;
        store_result(src, dst, w, running);
    }
}

void blur8_horizontal(uint8_t* src, uint8_t* dst)
{
    uint32_t running = 0;
    for (int w = first_word; w < end_word; ++w) {
        running = ((running + load_word(src, w + 1)) >> 1) & blur_mask;
        store_result(src, dst, w, running);
    }
}

void blur8_vertical(uint8_t* src, uint8_t* dst)
{
    for (int w = first_word; w < end_word; ++w) {
        const uint32_t sum = load_word(src, w - words_per_row) + load_word(src, w + words_per_row);
        store_result(src, dst, w, (sum >> 1) & blur_mask);
    }
}

void zoom8_transposed(const uint8_t* src, uint8_t* dst, float z)
{
    // 64-bit running products: at small or negative zooms they would leave
    // 32 bits, and every position is clamped into its row and the map.
    const int64_t step = to_int_sat(65536.0f / z);   // 16.16
    std::array<int32_t, buffer_columns> row_start;    // source offset of destination byte i
    int64_t along = 0;                                // i * step
    for (int i = 0; i < buffer_columns; ++i, along += step)
        row_start[i] = static_cast<int32_t>(std::clamp<int64_t>(along >> 16, 0, buffer_rows - 1)) * buffer_columns;
    int64_t across = 0;   // n * step
    for (int n = 0; n < buffer_rows; ++n, across += step) {
        const int32_t column = static_cast<int32_t>(std::clamp<int64_t>(across >> 16, 0, buffer_columns - 1));
        uint8_t* out = dst + n * buffer_columns;
        for (int i = 0; i < buffer_columns; ++i) out[i] = src[row_start[i] + column];
    }
}
