// The water ripple: two 8-bit height maps that take turns as the map being
// rewritten and the map that supplies the neighbour sums, a timed drop, and
// one in-place pass that both advances the wave field and draws
// background_picture refracted by the surface's slope. Also owns the step
// timer that the glow field shares.
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "assets.h"
#include "effects/effects_local.h"

alignas(4) byte_map ripple_map_a;
alignas(4) byte_map ripple_map_b;
uint8_t* ripple_cur_ptr = ripple_map_a + buffer_columns;
uint8_t* ripple_old_ptr = ripple_map_b + buffer_columns;
int32_t last_step_time = 0;

namespace {

constexpr int ripple_first_row = 1;
constexpr int ripple_last_row = buffer_rows - 2;   // 318: row 319 is only ever read
constexpr int ripple_drop_first_row = 33;
constexpr int picture_last = background_picture_pixels - 1;

constexpr int up = buffer_columns;   // one buffer row on, in elements

struct drop_cell {
    int offset;
    uint8_t height;
};
// The drop's shape around its centre; offsets are linear, so at columns 0
// and 239 the side and corner cells continue in the neighbouring rows.
constexpr drop_cell drop_shape[] = {
    {0, 255},
    {-1, 192}, {1, 192}, {-up, 192}, {up, 192},
    {-up - 1, 64}, {-up + 1, 64}, {up - 1, 64}, {up + 1, 64},
};

void drop_into(uint8_t* q)
{
    const int a = std::rand() & 0xff;
    const int b = std::rand() % buffer_columns;
    const int centre = (a + ripple_drop_first_row) * buffer_columns + b;
    for (const drop_cell& cell : drop_shape) q[centre + cell.offset] = cell.height;
}

// New height at k: half the neighbour sum in q minus the old height in p,
// at least 0; above 255 it stays 255 (the clamp table ends there).
inline void propagate(uint8_t* __restrict p, const uint8_t* __restrict q, int k)
{
    const int s = q[k - 1] + q[k + 1] + q[k - up] + q[k + up];
    const int h = (s >> 1) - p[k];
    p[k] = h > 255 ? 255 : clamp_table[h + 256];
}

// The farthest a displacement reaches: 64 rows and 64 columns.
constexpr int max_reach = 64 * up + 64;

// The picture sampled at k displaced by the slope: the difference along the
// buffer row moves by whole rows, the difference across rows by columns.
// p[k - 1] and p[k - up] already hold this pass's heights, p[k + 1] and
// p[k + up] the previous ones. Near the ends positions off the picture are
// clamped onto it; elsewhere no displacement can leave it.
template <bool near_end>
inline pixel16 refract(const uint8_t* p, int k)
{
    const int along = (p[k - 1] - p[k + 1]) >> 2;
    const int across = (p[k - up] - p[k + up]) >> 2;
    const int at = k + up * along + across;
    return background_picture[near_end ? std::clamp(at, 0, picture_last) : at];
}

// Elements first..end-1 (an even count) in increasing order: propagation,
// then refraction, two pixels per store. The maps and the destination never
// overlap; saying so lets the heights stay in registers across the stores.
template <bool near_end>
void ripple_span(pixel16* __restrict dst, uint8_t* __restrict p, const uint8_t* __restrict q, int first, int end)
{
    for (int k = first; k < end; k += 2) {
        propagate(p, q, k);
        const pixel16 lo = refract<near_end>(p, k);
        propagate(p, q, k + 1);
        store_pixel_pair(dst + k, lo, refract<near_end>(p, k + 1));
    }
}

}  // namespace

void water_ripple_draw(pixel16* dst)
{
    uint8_t* p = ripple_cur_ptr - buffer_columns;   // rewritten in this call
    uint8_t* q = ripple_old_ptr - buffer_columns;   // takes the drop, gives the sums

    if (static_cast<uint32_t>(scene_time) - static_cast<uint32_t>(last_step_time) > ripple_drop_interval) {
        last_step_time = scene_time;
        drop_into(q);
    }
    std::swap(ripple_cur_ptr, ripple_old_ptr);

    // Only the first and last rows of the pass can be displaced off the picture.
    const int first = ripple_first_row * buffer_columns;
    const int end = (ripple_last_row + 1) * buffer_columns;
    const int safe_first = max_reach + (max_reach & 1);
    const int safe_end = (picture_last + 1 - max_reach) & ~1;
    ripple_span<true>(dst, p, q, first, safe_first);
    ripple_span<false>(dst, p, q, safe_first, safe_end);
    ripple_span<true>(dst, p, q, safe_end, end);

    const int last_row = ripple_last_row * buffer_columns;
    for (uint8_t* map : {p, q}) {
        std::fill_n(map, buffer_columns, uint8_t{0});
        std::fill_n(map + last_row, buffer_columns, uint8_t{0});
    }
    std::fill_n(dst, buffer_columns, pixel16{0});
}
