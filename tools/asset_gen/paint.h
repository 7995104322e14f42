// Painting helpers of the asset generator: colours as floats in 0..1, float
// canvases with alpha, supersampled shading by function, and text rendered
// through FreeType into coverage maps. Everything is deterministic: the same
// program run gives the same pictures, byte for byte.
#pragma once

#include "png_file.h"

#include <string>
#include <vector>

struct colour {
    float r, g, b;
};

constexpr float pi_f = 3.14159265f;

float clamp01(float v);
float smooth_step(float edge0, float edge1, float x);
colour mix(colour a, colour b, float t);
colour scale(colour c, float k);
colour add(colour a, colour b);
colour hex_colour(unsigned rgb);
// A colour along evenly spaced keys, t from 0 to 1.
colour ramp(const std::vector<colour>& keys, float t);

// The mean of shade(px, py) over 4 x 4 points spread evenly over the pixel
// whose top left corner is (x, y).
template <typename Shade>
colour supersample(int x, int y, Shade shade)
{
    constexpr int n = 4;
    colour sum = {0, 0, 0};
    for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
            const colour c = shade(static_cast<float>(x) + (sx + 0.5f) / n, static_cast<float>(y) + (sy + 0.5f) / n);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
    return {sum.r / (n * n), sum.g / (n * n), sum.b / (n * n)};
}

// A grey map of floats (text coverage, masks), row after row.
struct float_map {
    int width = 0;
    int height = 0;
    std::vector<float> v;
};

float_map make_map(int width, int height);
float map_at(const float_map& m, int x, int y);  // 0 outside
float map_sample(const float_map& m, float x, float y);  // bilinear, 0 outside
// Each value becomes the largest value within 'radius' pixels, softly edged.
float_map dilate(const float_map& m, float radius);
// The mean of each factor x factor block.
float_map shrink(const float_map& m, int factor);

// Text coverage: 'size' is the pixel size of the em, 'squeeze' the horizontal
// scale, 'tracking' extra pixels between letters; the pen starts at x and the
// baseline lies at y. Draws into the map (max of coverages) and returns the
// pen position after the text.
float draw_text(float_map& m, const std::string& font_file, const std::string& text,
                float size, float squeeze, float tracking, float x, float y);
float text_width(const std::string& font_file, const std::string& text, float size,
                 float squeeze, float tracking);

// Converts to 8 bits with the value rounded to the nearest 5-bit level, so
// that the show's 5-bit channels keep exactly what the PNG shows; a 4 x 4
// ordered dither spreads the levels where 'dither' is set.
void put_colour(rgba_image& image, int x, int y, colour c, bool opaque, bool dither);

std::string font_path(const char* name);
