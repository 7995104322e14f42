// The background picture: a sunset over a glowing grid plain, drawn so that
// the water ripple has crisp lines to bend (grid, stars, the striped sun,
// ridges) and so that its first screen column alone, stretched across the
// screen, still reads as sky, hills, horizon glow and grid.
#include "asset_gen.h"
#include "paint.h"

#include <cmath>

namespace {

constexpr int width = 320, height = 240;
constexpr float horizon = 142.0f;
constexpr float sun_x = 198.0f, sun_y = 94.0f, sun_r = 44.0f;

float ridge(float x, float base, float a, float b, float phase)
{
    return base - a * std::fabs(std::sin(x * 0.021f + phase)) -
           b * std::fabs(std::sin(x * 0.057f + 2.1f * phase)) -
           0.35f * b * std::sin(x * 0.17f + phase);
}

// The hills leave a valley below the sun.
float valley(float x) { return std::exp(-((x - sun_x) * (x - sun_x)) / (2.0f * 50.0f * 50.0f)); }

float far_ridge(float x)
{
    return ridge(x, horizon - 6.0f, 22.0f * (1 - 0.8f * valley(x)), 8.0f * (1 - 0.6f * valley(x)), 0.7f);
}

float near_ridge(float x)
{
    return ridge(x, horizon - 2.0f + 22.0f * valley(x), 26.0f * (1 - valley(x)), 8.0f, 2.3f);
}

colour sky(float y)
{
    static const std::vector<colour> keys = {hex_colour(0x0a0420), hex_colour(0x1c0840),
                                             hex_colour(0x4a1466), hex_colour(0x9c2a78),
                                             hex_colour(0xe8566a), hex_colour(0xffb060)};
    return ramp(keys, y / horizon);
}

uint32_t hash(uint32_t n)
{
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    return n ^ (n >> 15);
}

// Stars in the upper sky, none near the left edge (its column is stretched).
float stars(float x, float y)
{
    float light = 0.0f;
    for (int i = 0; i < 90; ++i) {
        const uint32_t h = hash(static_cast<uint32_t>(i) * 7919u + 17u);
        const float sx = 14.0f + static_cast<float>(h % 300);
        const float sy = 2.0f + static_cast<float>((h >> 9) % 88);
        const float big = ((h >> 20) % 7 == 0) ? 1.0f : 0.0f;
        if ((sx - sun_x) * (sx - sun_x) + (sy - sun_y) * (sy - sun_y) < (sun_r + 6) * (sun_r + 6))
            continue;
        const float d2 = (x - sx) * (x - sx) + (y - sy) * (y - sy);
        light += (0.5f + 0.5f * big) * std::exp(-d2 / (0.35f + 0.5f * big));
        if (big > 0)  // a faint cross on the bright ones
            light += 0.25f * std::exp(-std::fabs(x - sx) / 0.5f - std::fabs(y - sy) / 3.0f) +
                     0.25f * std::exp(-std::fabs(y - sy) / 0.5f - std::fabs(x - sx) / 3.0f);
    }
    return clamp01(light) * (1.0f - smooth_step(60.0f, 100.0f, y));
}

// The sun disc with its stripes cut ever wider towards the horizon; -1 off it.
float sun_cover(float x, float y)
{
    const float d = std::sqrt((x - sun_x) * (x - sun_x) + (y - sun_y) * (y - sun_y));
    if (d > sun_r)
        return -1.0f;
    const float below = y - (sun_y - 6.0f);
    if (below > 0) {
        const float period = 9.0f;
        const float gap = 1.0f + below * 0.12f;
        if (std::fmod(below, period) < gap)
            return -1.0f;
    }
    return (y - (sun_y - sun_r)) / (2.0f * sun_r);
}

// Bright grid lines on the plain: rows spaced by depth, columns meeting at
// the vanishing point and fading out towards both screen edges.
float grid(float x, float y)
{
    const float depth = 900.0f / (y - horizon);  // camera height over distance
    const float row = std::fabs(depth - std::round(depth / 6.0f) * 6.0f) * (y - horizon) / depth;
    const float row_line = std::exp(-row * row / 0.45f) * smooth_step(0.0f, 14.0f, y - horizon);
    const float lateral = (x - 160.0f) * depth / 900.0f * 4.0f;
    const float col = std::fabs(lateral - std::round(lateral)) * 900.0f / depth / 4.0f;
    const float col_fade = smooth_step(6.0f, 70.0f, x) * smooth_step(6.0f, 70.0f, width - x);
    const float col_line = std::exp(-col * col / 0.4f) * col_fade * smooth_step(3.0f, 45.0f, y - horizon);
    return clamp01(row_line + col_line);
}

colour shade(float x, float y)
{
    if (y < horizon) {
        const float far = far_ridge(x), near = near_ridge(x);
        if (y > near) {
            const colour hill = mix(hex_colour(0x1a0a2c), hex_colour(0x2e1242), clamp01((y - near) / 30.0f));
            return mix(hex_colour(0x7a3a8a), hill, smooth_step(near, near + 2.0f, y));
        }
        if (y > far) {
            const colour hill = mix(hex_colour(0x5c2a7a), hex_colour(0x3a1856), clamp01((y - far) / 25.0f));
            return mix(hex_colour(0xc85a98), hill, smooth_step(far, far + 2.5f, y));
        }
        colour c = sky(y);
        const float s = sun_cover(x, y);
        if (s >= 0)
            c = mix(hex_colour(0xfff07a), hex_colour(0xff3a8c), s);
        else {
            const float d = std::sqrt((x - sun_x) * (x - sun_x) + (y - sun_y) * (y - sun_y));
            c = add(c, scale(hex_colour(0xff6a9a), 0.35f * std::exp(-(d - sun_r) / 22.0f)));
        }
        return add(c, scale(hex_colour(0xe8e0ff), stars(x, y)));
    }
    const float below = y - horizon;
    colour c = mix(hex_colour(0x240838), hex_colour(0x08020f), clamp01(below / 98.0f));
    c = add(c, scale(hex_colour(0xff5a8a), 0.9f * std::exp(-below / 7.0f)));
    const float dx = (x - sun_x) / 26.0f;
    c = add(c, scale(hex_colour(0xff70a0), 0.30f * std::exp(-dx * dx) * std::exp(-below / 40.0f)));
    const float g = grid(x, y);
    return mix(c, mix(hex_colour(0xff3ad0), hex_colour(0xffd0f6), g * g), g);
}

}  // namespace

rgba_image make_background()
{
    rgba_image image = make_image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            put_colour(image, x, y, supersample(x, y, shade), true, true);
    return image;
}
