// One pass of the main loop, the button that toggles the FPS text, the music's
// start, the shutdown and the hand-over, and the stop signals during set-up,
// driven through the library with the dummy SDL drivers.
#include <gtest/gtest.h>

#include <mikmod.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "sdl_screen.h"
#include "tables/tables.h"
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

// The music's start and the shutdown, each case in a child process of its
// own: libmikmod is started once per process, as in the show, and cannot be
// started again after MikMod_Exit.
enum class module_file { copy, missing, fifo, directory };

struct music_case {
    const char* what;
    module_file module;
    bool driver_fails;   // as on a machine without sound output
    bool plays;
};

// Runs in the child: start the music in a fresh working directory, run a few
// passes and the loop's end as main does, then the shutdown (Player_Stop,
// Player_Free, MikMod_Exit and the hand-over, which fails here, so SDL is shut
// down and main returns -1: exit status 255). Exits 0 when all held.
[[noreturn]] void run_music_case(const music_case& c)
{
    // A loader blocked in open() ends the child instead of the test run
    // (SIGALRM is no use: the audio start ignores it).
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(20));
        _exit(9);
    }).detach();
    char dir[] = "/tmp/demo_main_loop_XXXXXX";
    if (!mkdtemp(dir)) std::exit(2);
    const std::string module = std::string(dir) + "/plomvastery.mod";
    if (c.module == module_file::copy) {
        const std::string copy = std::string("cp '") + DEMO_SOURCE_DIR + "/assets/plomvastery.mod' " + dir;
        if (std::system(copy.c_str()) != 0) std::exit(3);
    }
    if (c.module == module_file::fifo && mkfifo(module.c_str(), 0600) != 0) std::exit(3);
    if (c.module == module_file::directory && mkdir(module.c_str(), 0700) != 0) std::exit(3);
    if (chdir(dir) != 0) std::exit(4);
    if (c.driver_fails) md_device = 999;   // no such driver: MikMod_Init fails

    start_music();
    bool ok = (music_module != nullptr) == c.plays && (Player_Active() != 0) == c.plays;
    for (int i = 0; i < 3; ++i) main_loop_pass();
    quit_requested = 1;
    int passes = 0;
    while (quit_requested == 0) {
        main_loop_pass();
        ++passes;
    }
    ok = ok && passes == 0 && end_show() == -1 && Player_Active() == 0 && SDL_WasInit(0) == 0;
    std::system((std::string("rm -rf ") + dir).c_str());
    std::exit(ok ? 0 : 1);
}

TEST_F(main_loop, music_starts_plays_or_stays_silent_and_shuts_down)
{
    const music_case cases[] = {
        {"module in the working directory", module_file::copy, false, true},
        {"no module: a silent show", module_file::missing, false, false},
        // The library's loader crashes once its driver failed to start, so
        // the module is then not loaded at all.
        {"no output driver: silence, not a crash", module_file::copy, true, false},
        // The loader's open() would wait for a writer.
        {"a FIFO by the module's name: silence, not a wait", module_file::fifo, false, false},
        {"a directory by the module's name: silence", module_file::directory, false, false},
    };
    for (const auto& c : cases) EXPECT_EXIT(run_music_case(c), ::testing::ExitedWithCode(0), "") << c.what;
}

// The hand-over through a menu folder of the test's own. Runs in the child:
// a failed exec must come back to the directory it was called in.
struct menu_case {
    const char* what;
    bool folder_exists, program_exists;
};

[[noreturn]] void hand_over(const menu_case& c, const std::string& menu, const std::string& start)
{
    if (chdir(start.c_str()) != 0) std::exit(2);
    const std::string program = menu + "/gp2xmenu";
    menu_directory = c.folder_exists ? menu.c_str() : "/nonexistent/gp2x";
    menu_program = program.c_str();
    const int result = exit_to_menu();
    char here[4096];
    const bool back = getcwd(here, sizeof here) && start == here;
    std::exit(result == -1 && back ? 0 : 1);
}

TEST_F(main_loop, a_failed_hand_over_comes_back_to_the_working_directory)
{
    char base[] = "/tmp/demo_menu_XXXXXX";
    ASSERT_NE(mkdtemp(base), nullptr);
    const std::string start = std::string(base) + "/show", menu = std::string(base) + "/gp2x";
    ASSERT_EQ(mkdir(start.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(menu.c_str(), 0700), 0);
    const menu_case cases[] = {
        {"a menu folder without the program", true, false},
        {"no menu folder at all", false, false},
    };
    for (const auto& c : cases) EXPECT_EXIT(hand_over(c, menu, start), ::testing::ExitedWithCode(0), "") << c.what;

    // A menu program that is there takes over in its own folder, its path as
    // argument zero and nothing after it.
    const std::string program = menu + "/gp2xmenu";
    FILE* script = std::fopen(program.c_str(), "w");
    ASSERT_NE(script, nullptr);
    std::fputs("#!/bin/sh\n{ pwd; echo \"$0 $#\"; } > ran\nexit 7\n", script);
    std::fclose(script);
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    EXPECT_EXIT(hand_over({"the menu program", true, true}, menu, start), ::testing::ExitedWithCode(7), "");
    std::ifstream ran(menu + "/ran");
    std::string folder, argument_zero;
    int arguments = -1;
    ran >> folder >> argument_zero >> arguments;
    EXPECT_EQ(folder, menu);
    EXPECT_EQ(argument_zero, program);
    EXPECT_EQ(arguments, 0);
    std::system((std::string("rm -rf ") + base).c_str());
}

// A stop signal during set-up: the progress screen's first frame ends the
// process with the signal's status, unless the signal was ignored from the
// start, as for a background job.
struct stop_case {
    const char* what;
    int signal_number;
    bool ignored_at_start;
};

[[noreturn]] void set_up_after(const stop_case& c)
{
    if (c.ignored_at_start) std::signal(c.signal_number, SIG_IGN);
    else std::signal(c.signal_number, SIG_DFL);
    video_init();
    reset_render_buffers(16);
    build_font8();
    std::raise(c.signal_number);
    precalc_all();
    std::exit(0);
}

TEST_F(main_loop, stop_signals_end_the_set_up_at_its_next_frame)
{
    const stop_case cases[] = {
        {"SIGINT", SIGINT, false},
        {"SIGTERM", SIGTERM, false},
    };
    for (const auto& c : cases) EXPECT_EXIT(set_up_after(c), ::testing::KilledBySignal(c.signal_number), "") << c.what;
    EXPECT_EXIT(set_up_after({"SIGINT ignored from the start", SIGINT, true}), ::testing::ExitedWithCode(0), "");
}

// Ctrl-C as a key (a text-mode driver passes the terminal's ETX character on
// as the key; a window gives C with Control held) stops the show at the
// frame's presentation as SIGINT does, even where SIGINT itself is ignored.
struct key_case {
    const char* what;
    uint8_t type;
    int sym;
    int mod;
    bool stops;
};

[[noreturn]] void pass_after_key(const key_case& c)
{
    std::signal(SIGINT, SIG_IGN);   // as for a background job: the key does not depend on the signal
    SDL_Event e{};
    e.type = c.type;
    e.key.keysym.sym = static_cast<SDLKey>(c.sym);
    e.key.keysym.mod = static_cast<SDLMod>(c.mod);
    SDL_PushEvent(&e);
    main_loop_pass();
    std::exit(0);
}

TEST_F(main_loop, ctrl_c_as_a_key_stops_the_show_at_the_frame_as_sigint_does)
{
    const key_case cases[] = {
        {"ETX from a terminal", SDL_KEYDOWN, 3, KMOD_NONE, true},
        {"C with left Control", SDL_KEYDOWN, SDLK_c, KMOD_LCTRL, true},
        {"C with right Control and Shift", SDL_KEYDOWN, SDLK_c, KMOD_RCTRL | KMOD_LSHIFT, true},
        {"C alone", SDL_KEYDOWN, SDLK_c, KMOD_NONE, false},
        {"C with Alt", SDL_KEYDOWN, SDLK_c, KMOD_LALT, false},
        {"D with Control", SDL_KEYDOWN, SDLK_d, KMOD_LCTRL, false},
        {"C released with Control", SDL_KEYUP, SDLK_c, KMOD_LCTRL, false},
    };
    for (const auto& c : cases) {
        if (c.stops) EXPECT_EXIT(pass_after_key(c), ::testing::KilledBySignal(SIGINT), "") << c.what;
        else EXPECT_EXIT(pass_after_key(c), ::testing::ExitedWithCode(0), "") << c.what;
    }
}

}  // namespace
