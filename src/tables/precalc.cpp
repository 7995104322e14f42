// The start-up precalculation and its progress screen. precalc_all builds
// every shared table in a fixed order (the particles must be the first to
// draw from rand) and has the 3D objects built on the way; five steps report
// on the progress screen, whose frames are the first ones shown.
#include <cstdio>
#include <cstring>

#include "assets.h"
#include "engine3d/object3d.h"
#include "tables/tables.h"

int32_t progress_step;
int32_t progress_index;
pixel16* progress_buffers[2];
char progress_text[progress_text_bytes];
const int32_t progress_steps_total = 6;
const int32_t progress_bar_height = 12;

namespace {

constexpr int progress_centre_row = 159;     // the bar grows from here both ways
constexpr int progress_full_half_width = 159;
constexpr int progress_bar_columns = 11;     // the band's first screen row stays clear
constexpr int progress_label_centre = 160;   // screen column the label is centred on
constexpr int progress_label_bottom = 10;    // label's bottom screen row within its band
constexpr int buffer_rows = screen_width;
constexpr int buffer_columns = screen_height;
constexpr int tricky_test_reports = 4096;

// Half-width of the bar for update i of n: the percentage done, truncated
// twice, until the last two updates, which show the full width.
int32_t progress_half_width(int32_t i, int32_t n)
{
    if (i >= n - 2) return progress_full_half_width;
    const int32_t pct = to_int_sat(static_cast<double>(static_cast<float>(i) / static_cast<float>(n - 1)) * 100.0);
    // Only a negative i makes pct negative; such a bar is empty.
    if (pct < 0) return -1;
    return progress_full_half_width * pct / 100;
}

// The copy of the targets' pixels that the bar is drawn through.
void take_progress_buffers()
{
    progress_buffers[0] = static_cast<pixel16*>(render_targets[0].pixels);
    progress_buffers[1] = static_cast<pixel16*>(render_targets[1].pixels);
}

void draw_progress_bar(pixel16* buffer, int32_t band, int32_t w)
{
    const int32_t first_column = buffer_columns - progress_bar_height * (band + 1);
    for (int32_t r = progress_centre_row - w; r <= progress_centre_row + w; ++r) {
        pixel16* row = buffer + r * buffer_columns + first_column;
        for (int c = 0; c < progress_bar_columns; ++c) row[c] = 0;
    }
}

}  // namespace

void show_progress(const char* message, int32_t i, int32_t n)
{
    if (n < 16) return;
    if (i % (n >> 4) != 0 && i < n - 2) return;

    // Render buffers re-created since precalc_all took its copy have freed
    // the blocks it points to: follow the targets to their new ones.
    if (progress_buffers[progress_index] != render_targets[progress_index].pixels) take_progress_buffers();

    const int32_t band = progress_step;
    if (band >= 0 && band < progress_bands) {
        draw_progress_bar(progress_buffers[progress_index], band, progress_half_width(i, n));
        std::snprintf(progress_text, sizeof progress_text, "%s (%d/%d)", message, progress_step + 1, progress_steps_total);
        const int32_t len = static_cast<int32_t>(std::strlen(progress_text));
        // Drawn after the bar so that the bar never hides it.
        draw_text8(progress_label_centre - (len / 2) * 8, progress_bar_height * band + progress_label_bottom, len, progress_text, 16,
                   &render_targets[progress_index]);
    }
    present_frame(&render_targets[progress_index]);
    progress_index = (progress_index + 1) & 1;
}

void build_objects_and_vertex_sprite()
{
    objects_build_all();
    decode_vertex_sprite(vertex_sprite_source);
    for (int32_t k = 0; k < tricky_test_reports; ++k) show_progress("TRICKY TEST..", k, tricky_test_reports);
}

void build_clamp_table()
{
    for (int32_t k = 0; k < clamp_entries; ++k) {
        build_clamp_entry(k);
        show_progress("SLOW THE EGGS.", k, clamp_entries);
    }
}

void precalc_all()
{
    take_progress_buffers();
    build_reciprocal_table();
    rotate_tile_font(tile_font_source);

    for (int32_t j = 0; j < sine_entries; ++j) {
        build_sine_t_entries(j);
        show_progress("PRECALCULATING SINES..", j, sine_entries);
    }
    progress_step = 1;

    for (int32_t j = 0; j < sine_entries; ++j) {
        build_sine_u_entries(j);
        show_progress("..AND MORE SINES", j, sine_entries);
    }
    progress_step = 2;

    int32_t done = 0;
    for (int32_t r = 0; r < buffer_rows; ++r)
        for (int32_t c = 0; c < buffer_columns; ++c) {
            build_tunnel_entry(r, c);
            show_progress("RADIUS AND ANGLE FOR EACH PIXEL!", ++done, tunnel_entries);
        }
    progress_step = 3;

    build_objects_and_vertex_sprite();
    progress_step = 4;

    build_clamp_table();
    progress_step = 5;

    build_light_blob();
    init_particles();
    build_remap_and_wave_tables();
    build_grey_ramp();
    build_palette_bank();
    backup_palette_bank();
    init_black_white_palettes();
}
