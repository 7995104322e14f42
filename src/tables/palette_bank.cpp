// The palette bank: 64 rows of 256 colours built from a few colour keys by
// linear gradients, the backup the timeline fades from, and the single white
// and black rows it fades towards.
#include <algorithm>
#include <array>
#include <iterator>

#include "tables/tables.h"

// Only the rows named in bank_segments are written; every other row, and entries 0 to 127 of row
// 12, keep the zero (black) of static storage.
palette_row palette_bank[palette_bank_rows];
// Filled only by backup_palette_bank, which precalc_all calls after build_palette_bank.
palette_row palette_backup[palette_bank_rows];
palette_row white_palette;
palette_row black_palette;

namespace {

// All three 5-bit channels at 31 in the r << 11 | g << 6 | b << 1 layout: 0xf800 | 0x07c0 | 0x003e
// = 0xfffe, the same word a gradient writes when it reaches key(31, 31, 31).
constexpr pixel16 palette_white = 0xfffe;

// Channels are not masked, so a value above 255 would carry into the next channel's byte; every
// key in this file uses 0..31.
constexpr gradient_key key(uint32_t red, uint32_t green, uint32_t blue)
{
    return red | green << 8 | blue << 16;
}

constexpr uint32_t key_red(gradient_key k) { return k & 0xff; }
constexpr uint32_t key_green(gradient_key k) { return k >> 8 & 0xff; }
constexpr uint32_t key_blue(gradient_key k) { return k >> 16 & 0xff; }

using keys3 = std::array<gradient_key, 3>;
using keys4 = std::array<gradient_key, 4>;

// Each keysN lists the colours a row passes through; bank_segments picks pairs from them, so one
// key can start and end several segments.
constexpr keys4 gradient_keys_row34 = {key(15, 7, 7), key(0, 0, 31), key(15, 31, 31), key(15, 7, 31)};
constexpr keys3 gradient_keys_row32 = {key(0, 0, 0), key(15, 7, 31), key(23, 31, 31)};
constexpr keys4 gradient_keys_row12 = {key(15, 0, 31), key(15, 15, 31), key(31, 31, 31), key(15, 31, 31)};
constexpr keys4 gradient_keys_row11 = {key(0, 0, 15), key(7, 15, 7), key(31, 15, 0), key(31, 31, 31)};
constexpr keys4 gradient_keys_row10 = {key(15, 15, 15), key(15, 0, 15), key(31, 0, 15), key(31, 31, 31)};
constexpr keys3 gradient_keys_row9 = {key(0, 0, 0), key(31, 31, 31), key(0, 0, 0)};
constexpr keys3 gradient_keys_row8 = {key(31, 0, 0), key(15, 0, 31), key(31, 31, 31)};
constexpr keys3 gradient_keys_row7 = {key(15, 0, 0), key(31, 31, 15), key(15, 15, 0)};
constexpr keys3 gradient_keys_row6 = {key(0, 15, 0), key(31, 31, 0), key(0, 31, 31)};
constexpr keys3 gradient_keys_row5 = {key(15, 0, 0), key(0, 0, 31), key(0, 31, 31)};
// Shared by rows 33, 4 and 16, each using a different subset or order of the four keys.
constexpr keys4 gradient_keys_fire = {key(0, 0, 15), key(31, 0, 0), key(31, 23, 0), key(31, 31, 31)};
constexpr keys4 gradient_keys_row3 = {key(7, 7, 7), key(15, 15, 15), key(15, 26, 31), key(31, 31, 31)};
constexpr keys4 gradient_keys_row2 = {key(15, 7, 0), key(15, 15, 0), key(7, 31, 7), key(0, 31, 15)};
constexpr keys4 gradient_keys_row1 = {key(7, 0, 15), key(15, 7, 31), key(7, 15, 31), key(15, 31, 31)};
constexpr keys4 gradient_keys_row0 = {key(15, 0, 31), key(31, 15, 0), key(31, 31, 0), key(31, 31, 31)};

// One gradient call: bank row, entries first..last, from key a to key b.
struct gradient_segment {
    // Entries first..last are inclusive, so a segment of 0..63 ramps over 64 entries.
    int row;
    gradient_key a;
    gradient_key b;
    int first;
    int last;
};

// The 58 gradient calls, in the order the bank is built. Rows 34, 12 and
// 4 to 9 return to their start colour at entry 255; row 33 skips the third
// fire key and holds white over its last quarter; row 12 is built only from
// entry 128 on.
constexpr std::array<gradient_segment, 58> bank_segments = {{
    {34, gradient_keys_row34[0], gradient_keys_row34[1], 0, 63},
    {34, gradient_keys_row34[1], gradient_keys_row34[2], 64, 127},
    {34, gradient_keys_row34[2], gradient_keys_row34[3], 128, 191},
    {34, gradient_keys_row34[3], gradient_keys_row34[0], 192, 255},
    {32, gradient_keys_row32[0], gradient_keys_row32[1], 0, 127},
    {32, gradient_keys_row32[1], gradient_keys_row32[2], 128, 255},
    {33, gradient_keys_fire[0], gradient_keys_fire[1], 0, 63},
    {33, gradient_keys_fire[1], gradient_keys_fire[3], 64, 191},
    {33, gradient_keys_fire[3], gradient_keys_fire[3], 192, 255},
    {0, gradient_keys_row0[0], gradient_keys_row0[1], 0, 159},
    {0, gradient_keys_row0[1], gradient_keys_row0[2], 160, 191},
    {0, gradient_keys_row0[2], gradient_keys_row0[3], 192, 255},
    {1, gradient_keys_row1[0], gradient_keys_row1[1], 0, 127},
    {1, gradient_keys_row1[1], gradient_keys_row1[2], 128, 191},
    {1, gradient_keys_row1[2], gradient_keys_row1[3], 192, 255},
    {2, gradient_keys_row2[0], gradient_keys_row2[1], 0, 63},
    {2, gradient_keys_row2[1], gradient_keys_row2[2], 64, 191},
    {2, gradient_keys_row2[2], gradient_keys_row2[3], 192, 255},
    {3, gradient_keys_row3[0], gradient_keys_row3[1], 0, 63},
    {3, gradient_keys_row3[1], gradient_keys_row3[2], 64, 191},
    {3, gradient_keys_row3[2], gradient_keys_row3[3], 192, 255},
    {4, gradient_keys_fire[0], gradient_keys_fire[1], 0, 63},
    {4, gradient_keys_fire[1], gradient_keys_fire[2], 64, 127},
    {4, gradient_keys_fire[2], gradient_keys_fire[1], 128, 191},
    {4, gradient_keys_fire[1], gradient_keys_fire[0], 192, 255},
    {5, gradient_keys_row5[0], gradient_keys_row5[1], 0, 63},
    {5, gradient_keys_row5[1], gradient_keys_row5[2], 64, 127},
    {5, gradient_keys_row5[2], gradient_keys_row5[1], 128, 191},
    {5, gradient_keys_row5[1], gradient_keys_row5[0], 192, 255},
    {6, gradient_keys_row6[0], gradient_keys_row6[1], 0, 63},
    {6, gradient_keys_row6[1], gradient_keys_row6[2], 64, 127},
    {6, gradient_keys_row6[2], gradient_keys_row6[1], 128, 191},
    {6, gradient_keys_row6[1], gradient_keys_row6[0], 192, 255},
    {7, gradient_keys_row7[0], gradient_keys_row7[1], 0, 63},
    {7, gradient_keys_row7[1], gradient_keys_row7[2], 64, 127},
    {7, gradient_keys_row7[2], gradient_keys_row7[1], 128, 191},
    {7, gradient_keys_row7[1], gradient_keys_row7[0], 192, 255},
    {8, gradient_keys_row8[0], gradient_keys_row8[1], 0, 63},
    {8, gradient_keys_row8[1], gradient_keys_row8[2], 64, 127},
    {8, gradient_keys_row8[2], gradient_keys_row8[1], 128, 191},
    {8, gradient_keys_row8[1], gradient_keys_row8[0], 192, 255},
    {9, gradient_keys_row9[0], gradient_keys_row9[1], 0, 63},
    {9, gradient_keys_row9[1], gradient_keys_row9[2], 64, 127},
    {9, gradient_keys_row9[2], gradient_keys_row9[1], 128, 191},
    {9, gradient_keys_row9[1], gradient_keys_row9[0], 192, 255},
    {10, gradient_keys_row10[0], gradient_keys_row10[1], 0, 127},
    {10, gradient_keys_row10[1], gradient_keys_row10[2], 128, 191},
    {10, gradient_keys_row10[2], gradient_keys_row10[3], 192, 255},
    {11, gradient_keys_row11[0], gradient_keys_row11[1], 0, 127},
    {11, gradient_keys_row11[1], gradient_keys_row11[2], 128, 191},
    {11, gradient_keys_row11[2], gradient_keys_row11[3], 192, 255},
    {12, gradient_keys_row12[0], gradient_keys_row12[1], 128, 159},
    {12, gradient_keys_row12[1], gradient_keys_row12[2], 160, 191},
    {12, gradient_keys_row12[2], gradient_keys_row12[3], 192, 223},
    {12, gradient_keys_row12[3], gradient_keys_row12[0], 224, 255},
    {16, gradient_keys_fire[0], gradient_keys_fire[1], 0, 127},
    {16, gradient_keys_fire[1], gradient_keys_fire[2], 128, 191},
    {16, gradient_keys_fire[2], gradient_keys_fire[3], 192, 255},
}};

}  // namespace

// Each channel starts at a's value and adds (b - a) / n once before every write, so entry first
// already gets one step and entry last gets exactly b when the float sums are exact. For red from
// 0 to 31 over 0..63, the step is 31 / 64 = 0.484375: entry 0 holds 0.484375 and is written as 0,
// and entry 63 holds 31.0 and is written as 31.
void palette_gradient(pixel16* row, gradient_key a, gradient_key b, int32_t first, int32_t last)
{
    if (last < first) return;
    float red = static_cast<float>(key_red(a));
    float green = static_cast<float>(key_green(a));
    float blue = static_cast<float>(key_blue(a));
    // Computed in 64 bits so that an extreme first and last cannot overflow the count before it
    // becomes a float.
    const float n = static_cast<float>(static_cast<int64_t>(last) - first + 1);
    const float step_red = (static_cast<float>(key_red(b)) - red) / n;
    const float step_green = (static_cast<float>(key_green(b)) - green) / n;
    const float step_blue = (static_cast<float>(key_blue(b)) - blue) / n;
    // The steps accumulate over the whole range; entries outside the row
    // are stepped over but not written.
    const int32_t end = std::min(last, palette_entries - 1);
    // A first above 255 makes end smaller than first, so nothing is written.
    for (int32_t k = first; k <= end; ++k) {
        const float next_red = red + step_red;
        const float next_green = green + step_green;
        const float next_blue = blue + step_blue;
        // Only entries before the row can take this shortcut; inside the row every step is applied
        // even if it no longer changes the sums.
        if (k < 0 && next_red == red && next_green == green && next_blue == blue) {
            // Steps too small to move the sums any more: the entries before
            // the row would take 2^31 steps for nothing.
            k = -1;
            continue;
        }
        red = next_red;
        green = next_green;
        blue = next_blue;
        // Skipped entries still advance the sums, so a range that starts below 0 gives the row the
        // colours it would have had if the row went on to the left.
        if (k < 0) continue;
        // to_int_sat drops the fraction, so a channel at 15.9 gives 15; a channel reaches 31 only
        // once its sum is 31.0 or more.
        const uint32_t r = static_cast<uint32_t>(to_int_sat(red));
        const uint32_t g = static_cast<uint32_t>(to_int_sat(green));
        const uint32_t bl = static_cast<uint32_t>(to_int_sat(blue));
        // Red in bits 11 to 15, green in bits 6 to 10, blue in bits 1 to 5; bit 0 is always clear.
        row[k] = static_cast<pixel16>(r << 11 | g << 6 | bl << 1);
    }
}

// Within each row the segments' ranges do not overlap, so the order of the calls does not change
// the result. Must run before backup_palette_bank, or the backup would hold the unbuilt bank.
void build_palette_bank()
{
    for (const gradient_segment& s : bank_segments)
        palette_gradient(palette_bank[s.row], s.a, s.b, s.first, s.last);
}

// The 64 rows are contiguous, so a single copy of 64 * 256 elements covers the whole bank.
void backup_palette_bank()
{
    std::copy(&palette_bank[0][0], &palette_bank[0][0] + palette_bank_rows * palette_entries, &palette_backup[0][0]);
}

// These rows are not written by build_palette_bank; the white row holds the same word the bank's
// gradients give for full white.
void init_black_white_palettes()
{
    std::fill(std::begin(black_palette), std::end(black_palette), pixel16{0});
    std::fill(std::begin(white_palette), std::end(white_palette), palette_white);
}
