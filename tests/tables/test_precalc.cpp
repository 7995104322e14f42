// The start-up precalculation and its progress screen: when an update is
// due, the bar's width and band, where the labels land, the alternation
// between the two render targets, the presented frames read back from SDL's
// dummy screen, and precalc_all's order as seen in the tables it leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/object3d.h"
#include "sdl_screen.h"
#include "tables/tables.h"

namespace {

// One progress step, indexed by its band, which is the value of progress_step while it runs.
struct step_case {
    const char* message;
    int32_t first, n;      // the step's reports run i = first .. first + n - 1
    int32_t label_row;     // buffer row of the label's first column
};

// The third step's reports start at 1 and run to 76800, one per pixel of a 320 by 240 buffer. Each
// label_row centres the label in 320 rows at 8 per glyph: "PRECALCULATING SINES.. (1/6)" is 28
// glyphs, 224 rows, so (320 - 224) / 2 = 48.
const step_case steps[5] = {
    {"PRECALCULATING SINES..", 0, 2048, 48},
    {"..AND MORE SINES", 0, 2048, 72},
    {"RADIUS AND ANGLE FOR EACH PIXEL!", 1, 76800, 8},
    {"TRICKY TEST..", 0, 4096, 88},
    {"SLOW THE EGGS.", 0, 512, 80},
};

constexpr int bar_probe_column = 228;   // screen row 11: inside every band-0 bar, under no glyph

// A bar of half width w covers buffer rows 159 - w to 159 + w, so w 0 is one row and w 159 is rows
// 0 to 318.
struct band_bar { int band, half_width; };

// The frame an independent reading of the rules expects: the loading
// colour, each band's bar, then its label on top.
std::vector<pixel16> expected_frame(std::initializer_list<band_bar> bars)
{
    // The vector is wrapped in a render target so that draw_text8 writes into it just as it would
    // into a frame buffer.
    std::vector<pixel16> frame(buffer_pixels, loading_colour);
    const render_target target = {frame.data(), 16, 320, 240, 0, 0};
    for (band_bar b : bars) {
        // Band b takes the 11 columns from 240 - 12 * (b + 1); band 0 is columns 228 to 238, band
        // 4 is 180 to 190, and column 239 is never touched.
        for (int r = 159 - b.half_width; r <= 159 + b.half_width; ++r)
            for (int c = 240 - 12 * (b.band + 1); c <= 240 - 12 * (b.band + 1) + 10; ++c) frame[r * 240 + c] = 0;
        const std::string label = std::string(steps[b.band].message) + " (" + std::to_string(b.band + 1) + "/6)";
        draw_text8(steps[b.band].label_row, 12 * b.band + 10, static_cast<int32_t>(label.size()), label.c_str(), 16,
                   &target);
    }
    return frame;
}

::testing::AssertionResult buffer_is(const pixel16* buffer, const std::vector<pixel16>& want)
{
    // Stops at the first differing pixel and reports it as row and column of the 240-wide buffer.
    for (int i = 0; i < buffer_pixels; ++i)
        if (buffer[i] != want[i])
            return ::testing::AssertionFailure() << "buffer row " << i / 240 << " column " << i % 240 << ": " << std::hex
                                                 << buffer[i] << " instead of " << want[i];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult screen_shows(const pixel16* buffer)
{
    // The buffer is turned against the screen: buffer row r, column c is screen column r, row 239
    // - c. Each pixel keeps its top 11 bits and moves bits 1 to 5 down to 0 to 4, so 0xfffe reads
    // back as 0xffff.
    for (int r = 0; r < 320; ++r)
        for (int c = 0; c < 240; ++c) {
            const pixel16 p = buffer[r * 240 + c];
            const uint16_t want = static_cast<uint16_t>((p & 0xffe0) | ((p >> 1) & 0x1f));
            if (screen_pixel(r, 239 - c) != want)
                return ::testing::AssertionFailure() << "screen column " << r << " row " << 239 - c;
        }
    return ::testing::AssertionSuccess();
}

// Calls show_progress for a whole step and counts the updates it made.
int run_step(int band)
{
    // An update is counted whenever progress_index changes; it flips between targets 0 and 1, and
    // each step must begin its updates on target 0.
    progress_step = band;
    const step_case& s = steps[band];
    int updates = 0;
    for (int32_t i = s.first; i < s.first + s.n; ++i) {
        const int32_t before = progress_index;
        show_progress(s.message, i, s.n);
        if (progress_index != before) {
            if (updates == 0) {
                EXPECT_EQ(before, 0) << "step " << band + 1 << " began on target 1";
            }
            ++updates;
        }
    }
    return updates;
}

class progress_screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests below call SetUp again between cases, so each case starts from two clear
        // buffers, step 0 and target 0.
        ASSERT_NE(open_dummy_screen(), nullptr);
        reset_render_buffers(16);
        fill_buffer16(frame_pixels[0], loading_colour);
        fill_buffer16(frame_pixels[1], loading_colour);
        build_font8();
        progress_buffers[0] = frame_pixels[0];
        progress_buffers[1] = frame_pixels[1];
        progress_step = 0;
        progress_index = 0;
    }
};

TEST_F(progress_screen, first_update_is_a_one_row_bar_with_its_label)
{
    // The first report draws on target 0, flips the index to 1 and presents target 0, while target
    // 1 stays clear.
    show_progress(steps[0].message, 0, 2048);
    EXPECT_STREQ(progress_text, "PRECALCULATING SINES.. (1/6)");
    EXPECT_EQ(progress_index, 1);
    const pixel16* p = frame_pixels[0];
    EXPECT_EQ(p[159 * 240 + 228], 0);              // screen row 11
    EXPECT_EQ(p[159 * 240 + 238], 0);              // screen row 1
    EXPECT_EQ(p[159 * 240 + 239], loading_colour); // the band's first row stays clear
    EXPECT_EQ(p[158 * 240 + 228], loading_colour);
    EXPECT_EQ(p[160 * 240 + 228], loading_colour);
    EXPECT_TRUE(buffer_is(frame_pixels[0], expected_frame({{0, 0}})));
    EXPECT_TRUE(buffer_is(frame_pixels[1], expected_frame({})));
    EXPECT_TRUE(screen_shows(frame_pixels[0]));
}

TEST_F(progress_screen, bar_half_width_follows_the_progress)
{
    // Each case pairs a report that is due with the half width it must give; the bar is found by
    // scanning bar_probe_column, and row 319 must stay clear even at full progress.
    struct { int32_t i, n, w; } cases[] = {
        {0, 2048, 0},        {128, 2048, 9},       {1024, 2048, 79},    {1920, 2048, 147},
        {2046, 2048, 159},   {2047, 2048, 159},    {4800, 76800, 9},    {76798, 76800, 159},
        {76800, 76800, 159}, {480, 512, 147},      {3840, 4096, 147},
    };
    for (auto c : cases) {
        SetUp();
        show_progress("X", c.i, c.n);
        int first = -1, last = -1;
        for (int r = 0; r < 320; ++r)
            if (frame_pixels[0][r * 240 + bar_probe_column] == 0) {
                if (first < 0) first = r;
                last = r;
            }
        EXPECT_EQ(first, 159 - c.w) << "i " << c.i << " n " << c.n;
        EXPECT_EQ(last, 159 + c.w) << "i " << c.i << " n " << c.n;
        for (int c2 = 0; c2 < 240; ++c2) ASSERT_EQ(frame_pixels[0][319 * 240 + c2], loading_colour) << "row 319";
    }
}

TEST_F(progress_screen, undue_calls_draw_and_present_nothing)
{
    // Presents 0x1234 from target 1 first, so that any later present would change screen_pixel(5,
    // 5); the check at the end shows none happened.
    fill_buffer16(frame_pixels[1], 0x1234);
    present_frame(&render_targets[1]);
    fill_buffer16(frame_pixels[1], loading_colour);
    // The cases include i 0 with n 15, and an n of 0; neither makes an update.
    struct { int32_t i, n; } cases[] = {{1, 2048}, {127, 2048}, {2045, 2048}, {4799, 76800}, {1, 512}, {0, 15}, {5, 0}};
    for (auto c : cases) {
        show_progress("X", c.i, c.n);
        EXPECT_EQ(progress_index, 0) << "i " << c.i << " n " << c.n;
    }
    EXPECT_TRUE(buffer_is(frame_pixels[0], expected_frame({})));
    EXPECT_EQ(screen_pixel(5, 5), (0x1234 & 0xffe0) | ((0x1234 >> 1) & 0x1f));
}

TEST_F(progress_screen, labels_are_centred_in_their_bands)
{
    for (int band = 0; band < 5; ++band) {
        SetUp();
        progress_step = band;
        // The last report of each step gives the full half width of 159 with the label centred in
        // its band.
        show_progress(steps[band].message, steps[band].first + steps[band].n - 1, steps[band].n);
        EXPECT_TRUE(buffer_is(frame_pixels[0], expected_frame({{band, 159}}))) << "step " << band + 1;
    }
}

TEST_F(progress_screen, an_update_keeps_what_its_target_showed)
{
    // Eighteen updates is an even number, so the index is back at 0; step 2's first report then
    // draws on target 0 over step 0's full bar, and the bars build up rather than being redrawn
    // from clear.
    EXPECT_EQ(run_step(0), 18);
    progress_step = 1;
    show_progress(steps[1].message, 0, 2048);
    EXPECT_TRUE(buffer_is(frame_pixels[0], expected_frame({{0, 159}, {1, 0}})));
    EXPECT_TRUE(buffer_is(frame_pixels[1], expected_frame({{0, 159}})));
    EXPECT_TRUE(screen_shows(frame_pixels[0]));
}

TEST_F(progress_screen, every_step_makes_eighteen_updates)
{
    // After five steps of 18 updates each, both targets hold all five full bars, and the screen
    // shows target 1, the last one presented.
    for (int band = 0; band < 5; ++band) EXPECT_EQ(run_step(band), 18) << "step " << band + 1;
    const std::vector<pixel16> all = expected_frame({{0, 159}, {1, 159}, {2, 159}, {3, 159}, {4, 159}});
    EXPECT_TRUE(buffer_is(frame_pixels[0], all));
    EXPECT_TRUE(buffer_is(frame_pixels[1], all));
    EXPECT_TRUE(screen_shows(frame_pixels[1]));
}

TEST_F(progress_screen, precalc_all_reports_and_builds_in_order)
{
    // Reseeding makes the particle start values below match those of a fresh process.
    srand(1);   // the generator as at program start
    precalc_all();
    // Step 5 and target 0 are what five steps of 18 updates leave, the same as
    // every_step_makes_eighteen_updates.
    EXPECT_EQ(progress_step, 5);
    EXPECT_EQ(progress_index, 0);
    const std::vector<pixel16> all = expected_frame({{0, 159}, {1, 159}, {2, 159}, {3, 159}, {4, 159}});
    EXPECT_TRUE(buffer_is(frame_pixels[0], all));
    EXPECT_TRUE(buffer_is(frame_pixels[1], all));
    EXPECT_TRUE(screen_shows(frame_pixels[1]));

    // The particles are the first to draw from rand.
    EXPECT_EQ(particle_x[0], -665.0f);
    EXPECT_EQ(particle_y[0], -1082.0f);
    EXPECT_EQ(particle_z[0], 105.0f);
    EXPECT_EQ(particle_speed[0], 136.44921875f);

    // One value from each table shows that precalc_all built it; the backup compares equal to the
    // bank, so it was taken after the bank was built.
    EXPECT_EQ(recip_table[2048], 65536);
    EXPECT_EQ(sine_t1[1], 103u);
    EXPECT_EQ(sine_u1[0], 64u);
    EXPECT_EQ(tunnel_table[161 * 240 + 120].inv_dist, 8192);
    EXPECT_EQ(clamp_table[511], 255);
    EXPECT_EQ(object_table[24].vertex_count, 130);
    EXPECT_EQ(saved_face_count, 805);
    EXPECT_EQ(saved_edge_count, 1234);
    EXPECT_EQ(light_blob[16 * 32 + 16], 255);
    EXPECT_EQ(intro_column_mask[191], 1);
    EXPECT_NE(grey_ramp_ints, nullptr);
    EXPECT_EQ(palette_bank[34][0], 0x718e);
    EXPECT_EQ(std::memcmp(palette_backup, palette_bank, sizeof palette_bank), 0);
    EXPECT_EQ(white_palette[255], 0xfffe);
}

}  // namespace
