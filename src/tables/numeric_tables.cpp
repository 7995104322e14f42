// The numeric lookup tables: reciprocals, sines, radius and angle per pixel,
// the ripple clamp, the light blob, the logo's remaps, wave tables and reveal
// masks, and the grey ramp. Each is built once by the precalculation; the
// reported steps build one entry per call so that progress can be shown
// between entries.
#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "tables/tables.h"

int32_t recip_table[recip_entries];
uint32_t sine_t1[sine_entries];
uint32_t sine_t2[sine_entries];
uint32_t sine_t3[sine_entries];
uint32_t sine_t4[sine_entries];
uint32_t sine_t5[sine_entries];
uint32_t sine_t6[sine_entries];
uint32_t sine_u1[sine_entries];
uint32_t sine_u2[sine_entries];
tunnel_entry tunnel_table[tunnel_entries];
uint8_t clamp_table[clamp_entries];
uint8_t light_blob[light_blob_size * light_blob_size];
uint8_t row_remap[row_remap_entries];
uint8_t column_remap[column_remap_entries];
int32_t wave_table_a[wave_entries];
int32_t wave_table_b[wave_entries];
uint8_t intro_row_mask[intro_row_mask_entries];
uint8_t intro_column_mask[intro_column_mask_entries];
int32_t* grey_ramp_ints;

namespace {

// Single-precision divisors of the five sine tables whose index is divided in
// float; their exact bit patterns set the tables' values.
constexpr float sine_t1_divisor = 13.58155f;
constexpr float sine_t2_divisor = 10.186162f;
constexpr float sine_t3_divisor = 8.14893f;
constexpr float sine_u1_divisor = 20.372324f;
constexpr float sine_u2_divisor = sine_t2_divisor;
static_assert(std::bit_cast<uint32_t>(sine_t1_divisor) == 0x41594e07);
static_assert(std::bit_cast<uint32_t>(sine_t2_divisor) == 0x4122fa85);
static_assert(std::bit_cast<uint32_t>(sine_t3_divisor) == 0x41026204);
static_assert(std::bit_cast<uint32_t>(sine_u1_divisor) == 0x41a2fa85);

// The tunnel's angle divisor: deliberately not pi, so that the direction
// (-1, 0) lands on 256.006 and wraps to 0.
constexpr double tunnel_half_turn = 3.14151693;

constexpr int buffer_row_length = screen_height;   // 240 elements per buffer row
constexpr int tunnel_centre_row = 160;
constexpr int tunnel_centre_column = 120;
constexpr int light_blob_centre = 16;

uint16_t grey_ramp[palette_entries];

// sin(q) * amplitude + offset in double, truncated; never negative here.
uint32_t sine_entry(double q, double amplitude, double offset)
{
    return static_cast<uint32_t>(to_int_sat(std::sin(q) * amplitude + offset));
}

// sin of j divided in single precision by a float divisor, widened to double.
uint32_t sine_entry_f(int32_t j, float divisor, double amplitude, double offset)
{
    const float q = static_cast<float>(j) / divisor;
    return sine_entry(static_cast<double>(q), amplitude, offset);
}

}  // namespace

void build_reciprocal_table()
{
    for (int i = 0; i < recip_entries; ++i) {
        const int32_t d = i - recip_centre;
        recip_table[i] = d == 0 ? 65536 : 65536 / d;
    }
}

void build_sine_t_entries(int32_t j)
{
    if (static_cast<uint32_t>(j) >= sine_entries) return;
    const double jd = static_cast<double>(j);
    sine_t1[j] = sine_entry_f(j, sine_t1_divisor, 96.0, 96.0);
    sine_t2[j] = sine_entry_f(j, sine_t2_divisor, 112.0, 112.0);
    sine_t3[j] = sine_entry_f(j, sine_t3_divisor, 128.0, 128.0);
    sine_t4[j] = sine_entry(jd / 30.0, 96.0, 96.0);
    sine_t5[j] = sine_entry(jd / 40.0, 112.0, 112.0);
    sine_t6[j] = sine_entry(jd / 70.0, 128.0, 128.0);
}

void build_sine_u_entries(int32_t j)
{
    if (static_cast<uint32_t>(j) >= sine_entries) return;
    sine_u1[j] = sine_entry_f(j, sine_u1_divisor, 48.0, 64.0);
    sine_u2[j] = sine_entry_f(j, sine_u2_divisor, 40.0, 48.0);
}

void build_tunnel_entry(int32_t r, int32_t c)
{
    if (static_cast<uint32_t>(r) >= screen_width || static_cast<uint32_t>(c) >= buffer_row_length) return;
    const int32_t x = r - tunnel_centre_row;
    const int32_t y = c - tunnel_centre_column;
    // At the centre the distance is 0: 1/0 is infinite and saturates, whose
    // low 16 bits are 0xffff.
    const double inv = (1.0 / std::sqrt(static_cast<double>(x * x + y * y))) * 8192.0;
    const double turn = std::atan2(static_cast<double>(y), static_cast<double>(x)) * 256.0 / tunnel_half_turn;
    tunnel_entry& e = tunnel_table[r * buffer_row_length + c];
    e.inv_dist = static_cast<uint16_t>(static_cast<uint32_t>(to_int_sat(inv)) & 0xffff);
    e.angle = static_cast<uint16_t>(static_cast<uint32_t>(to_int_sat(turn)) & 0xff);
}

void build_clamp_entry(int32_t k)
{
    if (static_cast<uint32_t>(k) >= clamp_entries) return;
    clamp_table[k] = static_cast<uint8_t>(k < 256 ? 0 : k - 256);
}

void build_light_blob()
{
    for (int i = 0; i < light_blob_size; ++i) {
        for (int j = 0; j < light_blob_size; ++j) {
            const int di = i - light_blob_centre;
            const int dj = j - light_blob_centre;
            const float d = static_cast<float>(dj * dj + di * di);
            const float divisor = d == 0.0f ? 1.0f : d * d;
            const int32_t v = to_int_sat(524288.0f / divisor);
            light_blob[i * light_blob_size + j] = static_cast<uint8_t>(std::min(255, v));
        }
    }
}

void build_remap_and_wave_tables()
{
    for (int k = 0; k < row_remap_entries; ++k)
        row_remap[k] = static_cast<uint8_t>(k >= 32 && k <= 223 ? k - 32 : 0);
    for (int k = 0; k < column_remap_entries; ++k)
        column_remap[k] = static_cast<uint8_t>(k >= 22 && k <= 105 ? k - 22 : 0);
    for (int i = 0; i < wave_entries; ++i) {
        const double id = static_cast<double>(i);
        wave_table_a[i] = to_int_sat(std::sin(id / 12.0) * 4.0);
        wave_table_b[i] = to_int_sat(std::sin(id * 0.0625) * 6.0);
    }
    std::fill(std::begin(intro_row_mask), std::end(intro_row_mask), uint8_t{0});
    std::fill(std::begin(intro_column_mask), std::end(intro_column_mask), uint8_t{1});
}

void build_grey_ramp()
{
    for (int i = 0; i < palette_entries; ++i) {
        const uint32_t g = static_cast<uint32_t>(i) >> 3;
        grey_ramp[i] = static_cast<uint16_t>(g << 11 | g << 6 | g << 1);
    }
    grey_ramp_ints = widen_u16_table(palette_entries, grey_ramp);
}
