// Start-up, the main loop's pass and the shutdown with the hand-over to the
// handheld's menu program. main (src/main.cpp) runs start_show, then
// main_loop_pass until the timeline asks to stop, then end_show.
#include <SDL.h>
#include <mikmod.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "mainloop/display.h"
#include "tables/tables.h"
#include "timeline/timeline.h"

MODULE* music_module;
int32_t fps_visible;
int32_t frame_count;

namespace {

SDL_Joystick* joystick_handle;  // stored, never read: buttons come as events
SDL_Event input_event;

constexpr int fps_button = 13;
// A keyboard stands in for the button pad where there is none.
constexpr SDLKey fps_key = SDLK_f;

constexpr char menu_directory[] = "/usr/gp2x";
constexpr char menu_program[] = "/usr/gp2x/gp2xmenu";

bool toggles_fps(const SDL_Event& event)
{
    if (event.type == SDL_JOYBUTTONDOWN) return event.jbutton.button == fps_button;
    if (event.type == SDL_KEYDOWN) return event.key.keysym.sym == fps_key;
    return false;
}

void fill_both_buffers(pixel16 value)
{
    fill_buffer16(frame_pixels[0], value);
    fill_buffer16(frame_pixels[1], value);
}

}  // namespace

int exit_to_menu()
{
    // A failed chdir does not matter: the program's path is absolute.
    [[maybe_unused]] const int ignored = chdir(menu_directory);
    return execl(menu_program, menu_program, static_cast<char*>(nullptr));
}

void video_init()
{
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) exit_to_menu();
    screen_surface = SDL_SetVideoMode(screen_width, screen_height, 16, SDL_HWSURFACE);
    if (!screen_surface) {
        exit_to_menu();
        // No menu to hand over to either: there is nothing to present into.
        std::fprintf(stderr, "demo: cannot open the display: %s\n", SDL_GetError());
        std::exit(1);
    }
    joystick_handle = SDL_JoystickOpen(0);
    if (!joystick_handle) exit_to_menu();
    SDL_ShowCursor(SDL_DISABLE);
}

void poll_input()
{
    while (SDL_PollEvent(&input_event))
        if (toggles_fps(input_event)) fps_visible = (fps_visible + 1) & 1;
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
    // The library picks its own output driver. Without one it crashes in
    // Player_Load, so a failed start means a silent show.
    if (MikMod_Init("") != 0) return;
    music_module = Player_Load("plomvastery.mod", 64, 0);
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
    Player_Stop();
    Player_Free(music_module);
    MikMod_Exit();
    return exit_to_menu();
}
