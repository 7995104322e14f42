// Shared set-up for the scene tests: the tables, objects and buffers that
// the bodies read, a frame run through run_scene at a chosen scene time, and
// a snapshot of the state that frames carry (particles, ripple, palettes,
// masks, object poses), so that a scene's frame can be compared with the same
// effects called by hand from the same state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets.h"
#include "effects/effect_fixtures.h"
#include "engine3d/object3d.h"
#include "timeline/timeline.h"

// Any clock value works: the scene starts here and t counts from it.
constexpr uint32_t scene_origin_ms = 500000;

inline void build_scene_tables()
{
    static bool built = false;
    if (built) return;
    built = true;
    build_effect_tables();
    init_particles();
    objects_build_all();
    decode_vertex_sprite(vertex_sprite_source);
    reset_render_buffers(16);
    depth_change_pending = 0;
    clock_use_manual(true);
}

// One frame of scene `scene` at scene time t, through the dispatcher.
inline void run_scene_at(int32_t scene, int32_t t)
{
    scene_index = scene;
    scene_start_time = static_cast<int32_t>(scene_origin_ms);
    clock_set_manual(scene_origin_ms + static_cast<uint32_t>(t));
    run_scene();
}

struct world_state {
    std::vector<pixel16> bank;
    std::vector<pixel16> buffers[2];
    uint8_t row_mask[intro_row_mask_entries];
    uint8_t column_mask[intro_column_mask_entries];
    int32_t intro[4];
    float particles[4][particle_count];
    std::vector<uint8_t> glow, ripple_a, ripple_b;
    uint8_t* ripple_ptrs[2];
    int32_t step_time;
    object3d objects[object_slots];
    int32_t done;
};

inline world_state save_world()
{
    world_state w;
    const auto* bank = &palette_bank[0][0];
    w.bank.assign(bank, bank + palette_bank_rows * palette_entries);
    for (int i = 0; i < 2; ++i) w.buffers[i].assign(frame_pixels[i], frame_pixels[i] + buffer_pixels);
    std::memcpy(w.row_mask, intro_row_mask, sizeof w.row_mask);
    std::memcpy(w.column_mask, intro_column_mask, sizeof w.column_mask);
    const int32_t intro[4] = {intro_rows_mode, intro_row_count, intro_columns_active, intro_column_count};
    std::copy(intro, intro + 4, w.intro);
    std::copy(particle_x, particle_x + particle_count, w.particles[0]);
    std::copy(particle_y, particle_y + particle_count, w.particles[1]);
    std::copy(particle_z, particle_z + particle_count, w.particles[2]);
    std::copy(particle_speed, particle_speed + particle_count, w.particles[3]);
    w.glow.assign(glow_canvas, glow_canvas + byte_map_bytes);
    w.ripple_a.assign(ripple_map_a, ripple_map_a + byte_map_bytes);
    w.ripple_b.assign(ripple_map_b, ripple_map_b + byte_map_bytes);
    w.ripple_ptrs[0] = ripple_cur_ptr;
    w.ripple_ptrs[1] = ripple_old_ptr;
    w.step_time = last_step_time;
    std::copy(object_table, object_table + object_slots, w.objects);
    w.done = object_done;
    return w;
}

inline void load_world(const world_state& w)
{
    std::copy(w.bank.begin(), w.bank.end(), &palette_bank[0][0]);
    for (int i = 0; i < 2; ++i) std::copy(w.buffers[i].begin(), w.buffers[i].end(), frame_pixels[i]);
    std::memcpy(intro_row_mask, w.row_mask, sizeof w.row_mask);
    std::memcpy(intro_column_mask, w.column_mask, sizeof w.column_mask);
    intro_rows_mode = w.intro[0];
    intro_row_count = w.intro[1];
    intro_columns_active = w.intro[2];
    intro_column_count = w.intro[3];
    std::copy(w.particles[0], w.particles[0] + particle_count, particle_x);
    std::copy(w.particles[1], w.particles[1] + particle_count, particle_y);
    std::copy(w.particles[2], w.particles[2] + particle_count, particle_z);
    std::copy(w.particles[3], w.particles[3] + particle_count, particle_speed);
    std::copy(w.glow.begin(), w.glow.end(), glow_canvas);
    std::copy(w.ripple_a.begin(), w.ripple_a.end(), ripple_map_a);
    std::copy(w.ripple_b.begin(), w.ripple_b.end(), ripple_map_b);
    ripple_cur_ptr = w.ripple_ptrs[0];
    ripple_old_ptr = w.ripple_ptrs[1];
    last_step_time = w.step_time;
    std::copy(w.objects, w.objects + object_slots, object_table);
    object_done = w.done;
}

inline std::vector<pixel16> frame_of(const pixel16* pixels) { return {pixels, pixels + buffer_pixels}; }

// The scene's frame at t against draw_by_hand(dst) run from the same state
// and the same rand sequence; scene_time is t for both. Leaves the state
// that the scene's own frame produced.
template <typename Draw>
void expect_scene_draws(int32_t scene, int32_t t, Draw draw_by_hand, const char* what)
{
    const world_state before = save_world();
    std::srand(99);
    scene_time = t;
    draw_by_hand(frame_pixels[draw_index]);
    const std::vector<pixel16> expected = frame_of(frame_pixels[draw_index]);

    load_world(before);
    std::srand(99);
    run_scene_at(scene, t);
    EXPECT_TRUE(frame_of(frame_pixels[draw_index]) == expected) << what << ", t " << t;
}

// The palette row that lerp_palette makes from two rows at a factor.
inline std::vector<pixel16> faded(const pixel16* from, const pixel16* to, float factor)
{
    pixel16 out[palette_entries];
    lerp_palette(from, to, factor, out);
    return {out, out + palette_entries};
}

inline std::vector<pixel16> bank_row(int32_t row) { return {palette_bank[row], palette_bank[row] + palette_entries}; }

// Marks a bank row with a value no fade produces (bit 0 set), to see whether
// a frame wrote it.
constexpr pixel16 unwritten = 0x0001;
inline void mark_row(int32_t row) { std::fill(palette_bank[row], palette_bank[row] + palette_entries, unwritten); }
inline std::vector<pixel16> marked_row() { return std::vector<pixel16>(palette_entries, unwritten); }
