// Test support: SDL's dummy video driver gives a real 320 x 240 RGB565
// software surface, so presented frames can be read back pixel by pixel.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "mainloop/display.h"

inline SDL_Surface* open_dummy_screen()
{
    if (!screen_surface) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
        screen_surface = SDL_SetVideoMode(screen_width, screen_height, 16, SDL_HWSURFACE);
    }
    return screen_surface;
}

// The screen pixel at column x, row y, as RGB565.
inline uint16_t screen_pixel(int x, int y)
{
    const auto* row = static_cast<const uint8_t*>(screen_surface->pixels) + y * 640;
    return reinterpret_cast<const uint16_t*>(row)[x];
}
