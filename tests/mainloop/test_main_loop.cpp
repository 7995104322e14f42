// One pass of the main loop, the button that toggles the FPS text, and the
// shutdown path, driven through the library with the dummy SDL drivers.
#include <gtest/gtest.h>

#include <mikmod.h>
#include <unistd.h>

#include <cstdlib>

#include "sdl_screen.h"
#include "timeline/timeline.h"

namespace {

// A scene state past the last one: run_scene then draws nothing, so a pass
// presents exactly what the test put in the buffers.
constexpr int32_t idle_scene = scene_count;

class main_loop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(open_dummy_screen(), nullptr);
        reset_render_buffers(16);
        depth_change_pending = 0;
        scene_index = idle_scene;
        draw_index = 0;
        fps_visible = 0;
        quit_requested = 0;
        SDL_Event drain;
        while (SDL_PollEvent(&drain)) {}
    }
    void TearDown() override { scene_index = 0; }

    static void push_joy(uint8_t type, uint8_t button)
    {
        SDL_Event e{};
        e.type = type;
        e.jbutton.type = type;
        e.jbutton.which = 0;
        e.jbutton.button = button;
        e.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static void push_type(uint8_t type, SDLKey key = SDLK_UNKNOWN)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
};

TEST_F(main_loop, passes_present_the_two_targets_in_turn)
{
    fill_buffer16(frame_pixels[0], 0xf800);
    fill_buffer16(frame_pixels[1], 0x003e);
    const uint16_t expected[] = {0xf800, 0x003f, 0xf800, 0x003f};
    for (uint16_t want : expected) {
        const int32_t drawn = draw_index;
        main_loop_pass();
        EXPECT_EQ(screen_pixel(100, 100), want);
        EXPECT_EQ(draw_index, (drawn + 1) & 1);
    }
}

TEST_F(main_loop, button_13_toggles_the_fps_text_and_nothing_else_does)
{
    struct {
        const char* what;
        int presses, releases, other_buttons, quits;
        int32_t visible_after;
    } cases[] = {
        {"press and release in one frame", 1, 1, 0, 0, 1},
        {"two presses in one frame", 2, 0, 0, 0, 0},
        {"other buttons, releases and quit events", 0, 2, 3, 2, 0},
        {"three presses", 3, 0, 1, 1, 1},
    };
    for (auto c : cases) {
        fps_visible = 0;
        for (int i = 0; i < c.presses; ++i) push_joy(SDL_JOYBUTTONDOWN, 13);
        for (int i = 0; i < c.releases; ++i) push_joy(SDL_JOYBUTTONUP, 13);
        for (int i = 0; i < c.other_buttons; ++i) push_joy(SDL_JOYBUTTONDOWN, static_cast<uint8_t>(12 + 2 * i));
        for (int i = 0; i < c.quits; ++i) push_type(SDL_QUIT);
        frame_step();
        EXPECT_EQ(fps_visible, c.visible_after) << c.what;
        SDL_Event left;
        EXPECT_EQ(SDL_PollEvent(&left), 0) << c.what << ": the queue is drained";
    }
}

TEST_F(main_loop, the_f_key_stands_in_for_button_13)
{
    push_type(SDL_KEYDOWN, SDLK_f);
    push_type(SDL_KEYUP, SDLK_f);
    push_type(SDL_KEYDOWN, SDLK_g);
    frame_step();
    EXPECT_EQ(fps_visible, 1);
}

TEST_F(main_loop, frame_step_counts_frames_after_the_overlay)
{
    const int32_t before = frame_count;
    frame_step();
    frame_step();
    EXPECT_EQ(frame_count, before + 2);
}

TEST_F(main_loop, without_a_module_the_show_is_silent_and_still_shuts_down)
{
    // The module is looked up in the working directory: an empty one has none.
    char dir[] = "/tmp/demo_main_loop_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir), 0);

    start_music();
    EXPECT_EQ(music_module, nullptr);
    EXPECT_EQ(Player_Active(), 0);
    main_loop_pass();

    quit_requested = 1;
    int passes = 0;
    while (quit_requested == 0) {
        main_loop_pass();
        ++passes;
    }
    EXPECT_EQ(passes, 0);
    // Player_Stop, Player_Free of the null handle, MikMod_Exit, then the
    // hand-over, which fails here: main returns -1, exit status 255.
    EXPECT_EQ(end_show(), -1);

    ASSERT_EQ(chdir(previous), 0);
    rmdir(dir);
}

}  // namespace
