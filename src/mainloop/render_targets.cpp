// The two render buffers, their descriptors, and present_frame: the one
// place that touches the screen, turning the portrait buffer into the
// landscape RGB565 surface.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mainloop/display.h"
#include "timeline/timeline.h"

void* render_buffers[2];
int32_t render_depth;
int32_t render_buffers_allocated;
render_target render_targets[2];
pixel16* frame_pixels[2];
int32_t draw_index;
SDL_Surface* screen_surface;
int32_t depth_change_pending = 1;
uint16_t screen_palette[256];

namespace {

constexpr int surface_pitch_words = 320;  // 640-byte rows, assumed, not read from the surface

// pixel16 to RGB565 for two pixels at once: blue moves down one bit, the
// spare bit drops out, blue's top bit lands on green's lowest.
inline uint32_t to_rgb565_pair(uint32_t p)
{
    return (p & 0xffe0ffe0u) | ((p >> 1) & 0x001f001fu);
}

void blit_16(const pixel16* src, uint16_t* dst)
{
    // 2 x 2 blocks: buffer rows r, r + 1 and columns c, c + 1 land on screen
    // rows 239 - c and 238 - c, columns r and r + 1.
    for (int r = 0; r < screen_width; r += 2) {
        const pixel16* row_a = src + r * screen_height;
        const pixel16* row_b = row_a + screen_height;
        for (int c = 0; c < screen_height; c += 2) {
            uint32_t a, b;
            std::memcpy(&a, row_a + c, 4);
            std::memcpy(&b, row_b + c, 4);
            a = to_rgb565_pair(a);
            b = to_rgb565_pair(b);
            const uint32_t lower = (a & 0xffffu) | (b << 16);
            const uint32_t upper = (a >> 16) | (b & 0xffff0000u);
            std::memcpy(dst + (239 - c) * surface_pitch_words + r, &lower, 4);
            std::memcpy(dst + (238 - c) * surface_pitch_words + r, &upper, 4);
        }
    }
}

void blit_8(const uint8_t* src, uint16_t* dst)
{
    for (int r = 0; r < screen_width; ++r)
        for (int c = 0; c < screen_height; ++c)
            dst[(239 - c) * surface_pitch_words + r] = screen_palette[src[r * screen_height + c]];
}

}  // namespace

void alloc_render_buffers(int32_t depth)
{
    if (render_buffers_allocated) {
        std::free(render_buffers[0]);
        std::free(render_buffers[1]);
    }
    // Zero-filled, so the show's first frame starts from black.
    render_buffers[0] = std::calloc(1, render_buffer_bytes);
    render_buffers[1] = std::calloc(1, render_buffer_bytes);
    if (!render_buffers[0] || !render_buffers[1]) {
        // Every later frame would write through a null pointer.
        std::fprintf(stderr, "demo: cannot allocate the render buffers\n");
        std::exit(1);
    }
    render_depth = depth;
    render_buffers_allocated = 1;
}

void init_render_target(render_target* target, int32_t index)
{
    if (index != 0 && index != 1) return;   // no such buffer: the target stays as it was
    target->pixels = render_buffers[index];
    target->depth = render_depth;
    target->width = screen_width;
    target->height = screen_height;
    target->reserved0 = 0;
    target->reserved1 = 0;
}

void reset_render_buffers(int32_t depth)
{
    alloc_render_buffers(depth);
    init_render_target(&render_targets[0], 0);
    init_render_target(&render_targets[1], 1);
    frame_pixels[0] = static_cast<pixel16*>(render_targets[0].pixels);
    frame_pixels[1] = static_cast<pixel16*>(render_targets[1].pixels);
}

void blit_rotated(const void* pixels, int32_t depth, SDL_Surface* surface)
{
    auto* dst = static_cast<uint16_t*>(surface->pixels);
    if (depth == 16)
        blit_16(static_cast<const pixel16*>(pixels), dst);
    else
        blit_8(static_cast<const uint8_t*>(pixels), dst);
}

void present_frame(const render_target* target)
{
    SDL_LockSurface(screen_surface);
    blit_rotated(target->pixels, target->depth, screen_surface);
    SDL_UnlockSurface(screen_surface);
    SDL_Flip(screen_surface);
    // Set-up and the show both present often: each frame is a point to stop at.
    stop_if_signalled();
}

int32_t* widen_u16_table(int32_t count, const uint16_t* values)
{
    auto* block = static_cast<int32_t*>(std::malloc(256 * sizeof(int32_t)));
    const int32_t n = count < 0 ? 0 : (count > 256 ? 256 : count);
    for (int32_t i = 0; i < n; ++i) block[i] = values[i];
    return block;
}

void build_screen_palette(const int32_t* values)
{
    for (int i = 0; i < 256; ++i) {
        const uint32_t p = static_cast<uint32_t>(values[i]) & 0xffffu;
        const uint32_t red = (p >> 11) & 31, green = (p >> 6) & 31, blue = (p >> 1) & 31;
        screen_palette[i] = static_cast<uint16_t>(red << 11 | green << 6 | blue);
    }
}

void fill_buffer16(pixel16* buffer, int32_t value)
{
    const auto v = static_cast<pixel16>(value);
    for (int i = 0; i < buffer_pixels; ++i) buffer[i] = v;
}

void empty_stub() {}

void apply_pending_depth()
{
    if (depth_change_pending && static_cast<uint32_t>(scene_index) < scene_count) {
        depth_change_pending = 0;
        reset_render_buffers(scene_depth[scene_index]);
    }
}
