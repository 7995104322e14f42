// Public functions called with values the show never passes: each call must
// come back and write (or read) nothing outside its own tables and buffers.
// The sanitizer build is the real judge of the reads; every case also checks
// what it can see: the tables left alone, the counts held, the buffers used.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "assets.h"
#include "effects/effects.h"
#include "engine3d/object3d.h"
#include "sdl_screen.h"
#include "tables/tables.h"
#include "timeline/timeline.h"

namespace {

using pixels = std::vector<pixel16>;

// A copy of a table, to see that a call left it as it was.
template <typename T, size_t N>
std::vector<T> copy_of(const T (&table)[N])
{
    return std::vector<T>(table, table + N);
}

template <typename T, size_t N>
bool same_as(const T (&table)[N], const std::vector<T>& copy)
{
    return std::memcmp(table, copy.data(), sizeof table) == 0;
}

class out_of_range_calls : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(open_dummy_screen(), nullptr);
        reset_render_buffers(16);
        build_font8();
        precalc_all();
    }
};

// The mesh reveal at scene times so far before the show that its
// differences wrap: the counts stay the mesh's own.
bool mesh_reveal_far_before_the_show()
{
    pixels frame(buffer_pixels, 0);
    bool held = true;
    for (int32_t t : {INT_MIN, INT_MIN + 1, INT_MIN + 3000, INT_MIN + 6655}) {
        scene_time = t;
        object_scene_draw(frame.data(), 3);
        held = held && object_table[1].edge_count <= saved_edge_count && object_table[1].face_count <= saved_face_count;
    }
    scene_time = 0;
    return held;
}

// Scales so large that float rounding puts the first texel one past the
// blob's last row: the blob's own last row is what lands on the canvas.
bool blob_at_huge_scales()
{
    const struct {
        int32_t x, y;
        float s;
    } calls[] = {{-1073741763, -2, 0x1.fffffep+25f}, {-16777216, 120, 1048576.0f}};
    bool held = true;
    for (const auto& c : calls) {
        std::memset(glow_canvas, 0, sizeof glow_canvas);
        blob_add(c.x, c.y, c.s);
        // Both calls land on buffer row 0 only, one blob texel per byte.
        for (int k = 0; k < buffer_pixels; ++k) {
            const uint8_t* last_row = light_blob + (light_blob_size - 1) * light_blob_size;
            const bool blob_texel = std::memchr(last_row, glow_canvas[k], light_blob_size) != nullptr;
            held = held && (k < screen_height ? glow_canvas[k] != 0 && blob_texel : glow_canvas[k] == 0);
        }
    }
    std::memset(glow_canvas, 0, sizeof glow_canvas);
    return held;
}

// A text placed at the last buffer row: its later characters lie past the
// int32 range, so their positions wrap, far off the buffer.
bool wavy_text_at_the_last_position()
{
    pixels frame(buffer_pixels, 0);
    draw_wavy_text(INT_MAX, 120, "AB", frame.data());
    return frame == pixels(buffer_pixels, 0);
}

// Glyph bytes above 15 from a source other than the font: they read the
// palette's top level, entry 240, and nothing past the row's 256 entries.
bool glyph_bytes_above_fifteen()
{
    const std::vector<uint8_t> bright(tile_font_source_blocks * tile_block_bytes, 0xff);
    rotate_tile_font(bright.data());
    auto palette = std::make_unique<pixel16[]>(palette_entries);
    for (int k = 0; k < palette_entries; ++k) palette[k] = static_cast<pixel16>(2 * k);
    pixels frame(buffer_pixels, 1);
    tile_glyph_draw(160, 120, 1.0f, 'A', palette.get(), frame.data());
    rotate_tile_font(tile_font_source);
    int drawn = 0;
    for (pixel16 p : frame) {
        if (p == 1) continue;
        if (p != palette[240]) return false;
        ++drawn;
    }
    return drawn == 16 * 16;
}

// A range that starts 2^31 entries before the row: only entry 0 is written,
// and the call comes back (the sums stop moving long before the row).
bool gradient_from_int_min()
{
    auto row = std::make_unique<pixel16[]>(palette_entries);
    for (int k = 0; k < palette_entries; ++k) row[k] = 0x1234;
    palette_gradient(row.get(), 0, 0x1f1f1f, INT_MIN, 0);
    bool held = row[0] == 0;
    for (int k = 1; k < palette_entries; ++k) held = held && row[k] == 0x1234;
    return held;
}

// Entries past the tables are not built: every table is left as it was.
bool table_entries_past_their_tables()
{
    const auto t1 = copy_of(sine_t1), t6 = copy_of(sine_t6), u1 = copy_of(sine_u1), u2 = copy_of(sine_u2);
    const std::vector<tunnel_entry> tunnel(tunnel_table, tunnel_table + tunnel_entries);
    const auto clamp = copy_of(clamp_table);
    for (int32_t j : {sine_entries, -1, INT_MIN}) {
        build_sine_t_entries(j);
        build_sine_u_entries(j);
    }
    const std::pair<int32_t, int32_t> cells[] = {{320, 0}, {0, 240}, {-1, 5}, {5, -1}, {INT_MAX, INT_MAX}};
    for (auto [r, c] : cells) build_tunnel_entry(r, c);
    for (int32_t k : {clamp_entries, -1}) build_clamp_entry(k);
    return same_as(sine_t1, t1) && same_as(sine_t6, t6) && same_as(sine_u1, u1) && same_as(sine_u2, u2) &&
           std::memcmp(tunnel_table, tunnel.data(), sizeof tunnel_table) == 0 && same_as(clamp_table, clamp);
}

// Only buffers 0 and 1 exist: a descriptor for any other stays as it was.
bool render_target_of_no_buffer()
{
    bool held = true;
    for (int32_t index : {2, -1}) {
        render_target t = {nullptr, 7, 1, 2, 3, 4};
        init_render_target(&t, index);
        held = held && t.pixels == nullptr && t.depth == 7 && t.width == 1 && t.height == 2;
    }
    return held;
}

// Progress after the buffers were re-created: the bar goes into the target's
// new buffer, not into the freed one that precalc_all started with.
bool progress_after_new_buffers()
{
    reset_render_buffers(16);
    const int32_t index = progress_index;
    auto* target = static_cast<pixel16*>(render_targets[index].pixels);
    fill_buffer16(target, 0xffff);
    show_progress("X", 0, 16);
    const int32_t first_column = screen_height - progress_bar_height * (progress_step + 1);
    return target[159 * screen_height + first_column] == 0;
}

// A well-formed mesh with more vertices than the work arrays and the normals'
// counters hold is refused and leaves the record alone.
bool mesh_beyond_the_work_arrays()
{
    constexpr int vertices = 9000;
    std::vector<uint8_t> mesh = {vertices & 0xff, vertices >> 8, 0, 0, 1, 0};
    for (int v = 0; v < vertices; ++v) mesh.insert(mesh.end(), {uint8_t(v & 0xff), uint8_t(v >> 5), 200});
    const uint16_t face[3] = {vertices - 1, 1, 8500};
    for (uint16_t corner : face) mesh.insert(mesh.end(), {uint8_t(corner & 0xff), uint8_t(corner >> 8)});
    object3d obj{};
    const bool loaded = object_load_mesh(&obj, mesh.data(), 0);
    return !loaded && obj.vertex_count == 0 && obj.vertices == nullptr && obj.model_vertex_normals == nullptr;
}

TEST_F(out_of_range_calls, stay_inside_their_tables_and_buffers)
{
    const struct {
        const char* call;
        std::function<bool()> held;
    } cases[] = {
        {"object_scene_draw(dst, 3) at scene times INT_MIN .. INT_MIN + 6655", mesh_reveal_far_before_the_show},
        {"blob_add at scales near 2^25 and 2^20", blob_at_huge_scales},
        {"draw_wavy_text(INT_MAX, 120, \"AB\", dst)", wavy_text_at_the_last_position},
        {"tile_glyph_draw after rotate_tile_font of bytes above 15", glyph_bytes_above_fifteen},
        {"palette_gradient(row, 0, 0x1f1f1f, INT_MIN, 0)", gradient_from_int_min},
        {"build_sine_t/u_entries, build_tunnel_entry, build_clamp_entry past their tables", table_entries_past_their_tables},
        {"init_render_target(&t, 2) and (&t, -1)", render_target_of_no_buffer},
        {"show_progress after reset_render_buffers", progress_after_new_buffers},
        {"object_load_mesh of a mesh with 9000 vertices", mesh_beyond_the_work_arrays},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.held()) << c.call;
}

}  // namespace
