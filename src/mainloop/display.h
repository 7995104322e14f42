// The main loop and display: start-up, render buffers and presentation, the
// clocks, the 8x8 text and shutdown; what the rest of the system may use.
//
// pixel16 is the internal colour: red in bits 11-15, green 6-10, blue 1-5,
// bit 0 spare. A render buffer is the 320 x 240 screen in portrait order:
// buffer row r is screen column r, buffer column c is screen row 239 - c.
#pragma once

#include <cstdint>

#include "mainloop/numeric.h"

struct SDL_Surface;
struct MODULE;

using pixel16 = uint16_t;

constexpr int screen_width = 320;
constexpr int screen_height = 240;
constexpr int buffer_pixels = screen_width * screen_height;   // 76800
constexpr int render_buffer_bytes = 307200;                   // room for 32 bits per pixel
constexpr pixel16 loading_colour = 0x80a0;                     // red 16, green 2, blue 16

struct render_target {
    void* pixels;       // buffer row 0, column 0
    int32_t depth;      // 16: pixel16 path; anything else: 8-bit path through screen_palette
    int32_t width;      // 320
    int32_t height;     // 240
    int32_t reserved0;  // 0
    int32_t reserved1;  // 0
};

// ---- Render buffers and presentation --------------------------------------
extern void* render_buffers[2];
extern int32_t render_depth;
extern int32_t render_buffers_allocated;
extern render_target render_targets[2];
extern pixel16* frame_pixels[2];     // always render_targets[i].pixels
extern int32_t draw_index;           // the target drawn and presented in this pass
extern SDL_Surface* screen_surface;
extern int32_t depth_change_pending; // 1 until the show's first frame
extern uint16_t screen_palette[256]; // RGB565, for the 8-bit path; stays zero

void alloc_render_buffers(int32_t depth);
void init_render_target(render_target* target, int32_t index);
void reset_render_buffers(int32_t depth);
void present_frame(const render_target* target);
int32_t* widen_u16_table(int32_t count, const uint16_t* values);
void blit_rotated(const void* pixels, int32_t depth, SDL_Surface* surface);
void build_screen_palette(const int32_t* values);
void fill_buffer16(pixel16* buffer, int32_t value);
void empty_stub();
void apply_pending_depth();

// ---- Scene clock -----------------------------------------------------------
// Milliseconds since the running scene began, written once at the top of each
// frame. Owned and defined by the timeline; read here by the effects, the
// object scenes and the renderer, which never receive it as an argument.
extern int32_t scene_time;

// ---- Demo clock ------------------------------------------------------------
// The tick source is SDL_GetTicks unless a test has switched on the manual
// clock, which then returns exactly what the test set.
extern const int32_t clock_divisor;   // 66
int32_t ticks_ms();
int32_t demo_clock_ms();
void clock_use_manual(bool on);
void clock_set_manual(uint32_t ms);
void clock_advance_manual(uint32_t ms);

// ---- 8x8 text and FPS overlay ----------------------------------------------
constexpr int font8_glyphs = 59;      // codes 32 ('space') to 90 ('Z')
extern const uint8_t font8_bits[font8_glyphs * 8];
extern uint8_t font8_masks[font8_glyphs * 64];
extern int32_t fps_last_time;
extern int32_t fps_last_frames;
extern int32_t fps_value;
extern char fps_text[64];

void build_font8();
void draw_text8(int32_t x, int32_t y, int32_t count, const char* text, int32_t depth, const render_target* target);
void update_fps_overlay(int32_t visible);

// ---- Start-up, main loop and shutdown --------------------------------------
extern MODULE* music_module;
extern int32_t fps_visible;
extern int32_t frame_count;
// The hand-over: "/usr/gp2x" and "/usr/gp2x/gp2xmenu"; a test names its own.
extern const char* menu_directory;
extern const char* menu_program;

void video_init();
// Returns only when the exec fails, back in the directory it was called in.
int exit_to_menu();
// SIGINT and SIGTERM end the process, on the next frame presented: the music
// stopped, SDL shut down, no hand-over, and the signal's own exit status.
// Ctrl-C as a key (a window's, or a text-mode driver's terminal) is SIGINT.
void stop_if_signalled();
void frame_step();
void poll_input();

// main is these three in order: set-up and precalculation up to the start of
// scene 0; one pass of the loop; and the shutdown with the hand-over, whose
// result (the failed exec's -1) main returns.
void start_show();
void start_music();      // libmikmod set-up and the module's start, within start_show
void main_loop_pass();
int end_show();
