// The intro scene: the row reveal that trails the clock by one frame, the
// column dissolve from both edges, the glow row's fade-in, and which
// foreground each time draws before the switch to scene 1.
#include "scene_fixtures.h"

namespace {

class intro : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_scene_tables();
        std::fill(std::begin(intro_row_mask), std::end(intro_row_mask), uint8_t{0});
        std::fill(std::begin(intro_column_mask), std::end(intro_column_mask), uint8_t{1});
        intro_rows_mode = 1;
        intro_row_count = 0;
        intro_columns_active = 1;
        intro_column_count = 0;
    }
    static void play(std::initializer_list<int32_t> times)
    {
        for (int32_t t : times) run_scene_at(0, t);
    }
    static std::vector<int> set_rows()
    {
        std::vector<int> rows;
        for (int j = 0; j < intro_row_mask_entries; ++j)
            if (intro_row_mask[j]) rows.push_back(j);
        return rows;
    }
    static std::vector<int> cleared_columns()
    {
        std::vector<int> columns;
        for (int i = 0; i < intro_column_mask_entries; ++i)
            if (!intro_column_mask[i]) columns.push_back(i);
        return columns;
    }
};

std::vector<int> every(int first, int last, int step = 2)
{
    std::vector<int> v;
    for (int j = first; j <= last; j += step) v.push_back(j);
    return v;
}

TEST_F(intro, the_first_frame_shows_the_lowest_line_before_any_count)
{
    play({0});
    EXPECT_EQ(set_rows(), std::vector<int>{0});
    EXPECT_EQ(intro_rows_mode, 1);
    EXPECT_EQ(cleared_columns(), std::vector<int>{});
}

TEST_F(intro, rows_fill_in_then_back_and_stop_at_20_ms_frames)
{
    struct step { int32_t t; int32_t mode; int32_t count; };
    // The count reaches 46 at 1024 ms and turns negative at 2071 ms.
    const step steps[] = {{1000, 1, 44}, {1020, 1, 45}, {1040, -1, 46}, {1060, -1, 44},
                          {2060, -1, 0}, {2080, 0, -1}, {2100, 0, -1}};
    // Frames every 20 ms; the table lists the state after the frame at its time.
    size_t next = 0;
    for (int32_t t = 0; t <= 2100 && next < std::size(steps); t += 20) {
        run_scene_at(0, t);
        if (t != steps[next].t) continue;
        EXPECT_EQ(intro_rows_mode, steps[next].mode) << "t " << t;
        EXPECT_EQ(intro_row_count, steps[next].count) << "t " << t;
        ++next;
    }
    EXPECT_EQ(next, std::size(steps));
    EXPECT_EQ(set_rows(), every(0, 91, 1));
}

TEST_F(intro, a_frame_gap_leaves_skipped_lines_unset)
{
    // 1500 ms jumps from count 22 to 67: the even lines above 44 are never set,
    // and the fill-back starts from a count above 45 and sets nothing.
    play({0, 500, 1500, 3000});
    EXPECT_EQ(set_rows(), every(0, 44));
    EXPECT_EQ(intro_rows_mode, 0);
    EXPECT_EQ(intro_row_count, -42);
    play({4000});
    EXPECT_EQ(set_rows(), every(0, 44));
}

TEST_F(intro, columns_vanish_from_both_edges_after_6784_ms)
{
    struct column_case { std::initializer_list<int32_t> times; std::vector<int> cleared; int32_t active; };
    const column_case cases[] = {
        {{6784}, {}, 1},
        {{6785}, {0, 191}, 1},
        {{6785, 6801, 6817}, {0, 2, 189, 191}, 1},
        {{6785, 6801, 6817, 6833}, {0, 2, 4, 187, 189, 191}, 1},
        // The first active frame far past the end clears everything at once.
        {{9000}, every(0, 191, 1), 0},
        {{8319, 8320}, every(0, 191, 1), 0},
    };
    for (const column_case& c : cases) {
        SetUp();
        play(c.times);
        EXPECT_EQ(cleared_columns(), c.cleared) << "last t " << *(c.times.end() - 1);
        EXPECT_EQ(intro_columns_active, c.active) << "last t " << *(c.times.end() - 1);
    }
}

TEST_F(intro, the_glow_row_fades_in_from_black_until_2048_ms)
{
    const pixel16* backup = palette_backup[32];
    struct fade_case { int32_t t; float factor; };
    const fade_case cases[] = {{0, 0.0f}, {1024, 0.5f}, {2047, 2047.0f / 2048.0f}};
    for (const fade_case& c : cases) {
        mark_row(32);
        run_scene_at(0, c.t);
        EXPECT_EQ(bank_row(32), faded(black_palette, backup, c.factor)) << "t " << c.t;
    }
    // The last faded frame leaves every nonzero channel a step short.
    for (int i = 0; i < palette_entries; ++i)
        for (int shift : {11, 6, 1})
            if (backup[i] >> shift & 31) {
                EXPECT_LT(palette_bank[32][i] >> shift & 31, backup[i] >> shift & 31) << "entry " << i;
            }
    mark_row(32);
    run_scene_at(0, 2048);
    EXPECT_EQ(bank_row(32), marked_row());
}

TEST_F(intro, each_time_draws_its_foreground_over_the_particles)
{
    // The reveal done, so the frame's own mask steps change nothing the logo reads.
    std::fill(std::begin(intro_row_mask), std::end(intro_row_mask), uint8_t{1});
    intro_rows_mode = 0;
    struct draw_case { int32_t t; const char* what; float scale; };   // scale < 0: the logo
    const draw_case cases[] = {
        {5000, "logo", -1.0f},
        {6784, "logo before the dissolve", -1.0f},
        {8832, "caption at scale 0", 0.0f},
        {9000, "caption zooming in", 168.0f / 1024.0f},
        {9856, "caption held", 1.0f},
        {11903, "caption held", 1.0f},
        {11904, "caption zooming out", 1.0f},
        {12927, "caption at its smallest", 1.0f / 1024.0f},
    };
    for (const draw_case& c : cases) {
        expect_scene_draws(0, c.t, [&](pixel16* dst) {
            particle_field_draw(dst);
            if (c.scale < 0.0f) image_draw_wobbled(dst, 64, 78);
            else sprite_draw_zoomed(dst, 96, 108, c.scale);
        }, c.what);
        EXPECT_EQ(scene_index, 0) << c.what;
    }
    expect_scene_draws(0, 12928, [](pixel16* dst) { particle_field_draw(dst); }, "switching frame");
    EXPECT_EQ(scene_index, 1);
}

}  // namespace
