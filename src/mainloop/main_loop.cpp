// Start-up, the main loop's pass and the shutdown with the hand-over to the
// handheld's menu program. main (src/main.cpp) runs start_show, then
// main_loop_pass until the timeline asks to stop, then end_show.
#include <SDL.h>
#include <fcntl.h>
#include <mikmod.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "mainloop/display.h"
#include "tables/tables.h"
#include "timeline/timeline.h"

MODULE* music_module;
int32_t fps_visible;
int32_t frame_count;
const char* menu_directory = "/usr/gp2x";
const char* menu_program = "/usr/gp2x/gp2xmenu";

namespace {

SDL_Joystick* joystick_handle;  // read once, to see that the pad opened: buttons come as events
SDL_Event input_event;

constexpr int fps_button = 13;
// A keyboard stands in for the button pad where there is none.
constexpr SDLKey fps_key = SDLK_f;
// A text-mode video driver puts the terminal in raw mode, so Ctrl-C reaches
// the program as a key carrying the terminal's ETX character, not as SIGINT.
constexpr int ctrl_c_character = 3;

constexpr char module_file[] = "plomvastery.mod";

bool music_started;   // MikMod_Init called: the shutdown is owed
volatile std::sig_atomic_t stop_signal;   // the SIGINT or SIGTERM that asked to stop, or 0

void note_stop_signal(int signal_number) { stop_signal = signal_number; }

// Once per signal: a second one of the same kind ends the process at once.
void watch_stop_signal(int signal_number)
{
    struct sigaction action {};
    // A signal ignored from the start (a background job) stays ignored.
    if (sigaction(signal_number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) return;
    action = {};
    action.sa_handler = note_stop_signal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

// A FIFO or a device would block the loader's open() until a writer came.
bool is_regular_file(const char* name)
{
    struct stat info;
    return stat(name, &info) == 0 && S_ISREG(info.st_mode);
}

// Player_Free accepts the null handle of a module that never loaded.
void stop_music()
{
    if (!music_started) return;
    Player_Stop();
    Player_Free(music_module);
    music_module = nullptr;
    MikMod_Exit();
    music_started = false;
}

bool toggles_fps(const SDL_Event& event)
{
    if (event.type == SDL_JOYBUTTONDOWN) return event.jbutton.button == fps_button;
    if (event.type == SDL_KEYDOWN) return event.key.keysym.sym == fps_key;
    return false;
}

// Ctrl-C, where the keys arrive as key events: it stops the show as SIGINT does.
bool asks_to_stop(const SDL_Event& event)
{
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_keysym& key = event.key.keysym;
    return (key.sym == SDLK_c && (key.mod & KMOD_CTRL) != 0) || key.sym == ctrl_c_character;
}

void fill_both_buffers(pixel16 value)
{
    fill_buffer16(frame_pixels[0], value);
    fill_buffer16(frame_pixels[1], value);
}

}  // namespace

int exit_to_menu()
{
    // Where the exec fails, the show goes on (or main returns) in the
    // directory it was started in, where its module lies.
    const int started_in = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failed chdir does not matter: the program's path is absolute.
    [[maybe_unused]] int ignored = chdir(menu_directory);
    const int result = execl(menu_program, menu_program, static_cast<char*>(nullptr));
    if (started_in >= 0) {
        ignored = fchdir(started_in);
        close(started_in);
    }
    return result;
}

void stop_if_signalled()
{
    const int signal_number = stop_signal;
    if (signal_number == 0) return;
    // A person asked to stop: no hand-over, and the terminal and display
    // are left as they were found.
    stop_music();
    SDL_Quit();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    _exit(128 + signal_number);   // not reached: the default action ends the process
}

void video_init()
{
    // Before SDL_Init, which otherwise turns both signals into quit events.
    watch_stop_signal(SIGINT);
    watch_stop_signal(SIGTERM);
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) exit_to_menu();
    screen_surface = SDL_SetVideoMode(screen_width, screen_height, 16, SDL_HWSURFACE);
    if (!screen_surface) {
        exit_to_menu();
        // No menu to hand over to either: there is nothing to present into.
        std::fprintf(stderr, "demo: cannot open the display: %s\n", SDL_GetError());
        SDL_Quit();
        std::exit(1);
    }
    joystick_handle = SDL_JoystickOpen(0);
    if (!joystick_handle) exit_to_menu();
    SDL_ShowCursor(SDL_DISABLE);
}

void poll_input()
{
    while (SDL_PollEvent(&input_event)) {
        if (toggles_fps(input_event)) fps_visible = (fps_visible + 1) & 1;
        else if (asks_to_stop(input_event)) stop_signal = SIGINT;   // acted on when the frame is presented
    }
}

void frame_step()
{
    run_scene();
    poll_input();
    update_fps_overlay(fps_visible);
    frame_count += 1;
}

void start_music()
{
    MikMod_RegisterAllDrivers();
    MikMod_RegisterAllLoaders();
    md_mode |= DMODE_SOFT_MUSIC;
    music_started = true;   // from here on the shutdown's three calls are owed
    // The library picks its own output driver. Without one it crashes in
    // Player_Load, so a failed start means a silent show.
    if (MikMod_Init("") != 0) return;
    if (is_regular_file(module_file)) music_module = Player_Load(module_file, 64, 0);
    if (music_module) Player_Start(music_module);
}

void start_show()
{
    video_init();
    reset_render_buffers(16);   // both buffers, both targets, frame_pixels
    fill_both_buffers(loading_colour);
    build_font8();
    precalc_all();
    fill_both_buffers(0);

    start_music();
    scene_start_time = demo_clock_ms();
}

void main_loop_pass()
{
    frame_step();
    if (Player_Active()) MikMod_Update();
    present_frame(&render_targets[draw_index]);
    if (Player_Active()) MikMod_Update();
    draw_index = (draw_index + 1) & 1;
}

int end_show()
{
    stop_if_signalled();
    stop_music();
    const int result = exit_to_menu();
    // No menu took over: leave the terminal and display as they were found.
    SDL_Quit();
    return result;
}
