// The title logo and the zooming caption: chrome-like lettering with a dark
// rim and a drop shadow, so that it stands out over the glowing particles.
// Their edges are hard (a texel is either drawn or transparent), so every
// soft edge is blended into the dark rim rather than into the unknown
// background.
#include "asset_gen.h"
#include "paint.h"

#include <cmath>
#include <string>

namespace {

constexpr int ss = 4;  // text is drawn at four times the size, then shrunk

struct lettering {
    float_map fill;     // letter coverage
    float_map rim;      // coverage of the dark rim around the letters
    float top, bottom;  // screen rows of the capital height
};

// Text fitted to 'width' pixels, centred on column 'centre', baseline at 'y'.
lettering letter(int w, int h, const char* font, const std::string& text, float cap_height,
                 float width, float centre, float y, float tracking, float rim_radius)
{
    const std::string file = font_path(font);
    const float size = cap_height / 0.729f;
    const float natural = text_width(file, text, size * ss, 1.0f, tracking * ss) / ss;
    const float squeeze = width / natural;
    float_map big = make_map(w * ss, h * ss);
    draw_text(big, file, text, size * ss, squeeze, tracking * ss * squeeze,
              (centre - width / 2) * ss, y * ss);
    lettering l;
    l.fill = shrink(big, ss);
    l.rim = dilate(l.fill, rim_radius);
    l.top = y - cap_height;
    l.bottom = y;
    return l;
}

void draw_lettering(rgba_image& image, const lettering& l, const std::vector<colour>& fill_keys,
                    colour rim, colour shadow, int shadow_dx, int shadow_dy)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float f = map_at(l.fill, x, y);
            const float r = map_at(l.rim, x, y);
            const float s = map_at(l.rim, x - shadow_dx, y - shadow_dy);
            uint8_t* p = pixel_at(image, x, y);
            if (r >= 0.5f) {
                const float t = (static_cast<float>(y) + 0.5f - l.top) / (l.bottom - l.top);
                colour c = ramp(fill_keys, t);
                // A lit upper edge: fill above which the letter ends.
                const float edge = clamp01(f - map_at(l.fill, x, y - 1));
                c = mix(c, hex_colour(0xffffff), 0.6f * edge);
                put_colour(image, x, y, mix(rim, c, f), true, false);
            } else if (s >= 0.5f && p[3] == 0) {
                put_colour(image, x, y, shadow, true, false);
            }
        }
}

// Keeps the picture's transparent border where the show requires it.
void clear_outside(rgba_image& image, int x0, int x1, int y0, int y1)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (x < x0 || x > x1 || y < y0 || y > y1)
                pixel_at(image, x, y)[3] = 0;
}

}  // namespace

rgba_image make_logo()
{
    constexpr int w = 192, h = 84;
    rgba_image image = make_image(w, h);
    const std::vector<colour> chrome = {hex_colour(0xffffff), hex_colour(0xa8f0ff), hex_colour(0x4a8cf0),
                                        hex_colour(0x1c1a70), hex_colour(0x9a2a8a), hex_colour(0xff7a4a),
                                        hex_colour(0xffe888)};
    const std::vector<colour> gold = {hex_colour(0xfff4c0), hex_colour(0xffc04a), hex_colour(0xe07a2a)};
    const lettering title = letter(w, h, "DejaVuSansCondensed-Bold.ttf", "PLOMVASTERY", 36.0f,
                                   176.0f, 96.0f, 48.0f, 0.5f, 1.8f);
    draw_lettering(image, title, chrome, hex_colour(0x120826), hex_colour(0x040108), 2, 2);

    // A thin glowing bar between the title and the names.
    for (int x = 12; x <= 180; ++x) {
        const float t = static_cast<float>(x - 12) / 168.0f;
        const float fade = smooth_step(0.0f, 0.12f, t) * smooth_step(0.0f, 0.12f, 1.0f - t);
        const colour glow = mix(hex_colour(0x40e8ff), hex_colour(0xff4ad0), t);
        put_colour(image, x, 55, mix(hex_colour(0x120826), glow, fade), true, false);
        put_colour(image, x, 56, mix(hex_colour(0x120826), mix(glow, hex_colour(0xffffff), 0.5f), fade), true, false);
        put_colour(image, x, 57, hex_colour(0x120826), true, false);
    }

    rgba_image names = make_image(w, h);
    const lettering credit = letter(w, h, "DejaVuSans-Bold.ttf", "BREVANT  &  GORVELMASKINT", 9.0f,
                                    168.0f, 96.0f, 72.0f, 1.2f, 1.2f);
    draw_lettering(names, credit, gold, hex_colour(0x120826), hex_colour(0x040108), 1, 1);
    for (size_t i = 0; i < names.pixels.size(); i += 4)
        if (names.pixels[i + 3] != 0)
            for (int k = 0; k < 4; ++k)
                image.pixels[i + k] = names.pixels[i + k];

    clear_outside(image, 3, 188, 1, 81);
    return image;
}

rgba_image make_caption()
{
    constexpr int w = 128, h = 32;
    rgba_image image = make_image(w, h);
    const std::vector<colour> candy = {hex_colour(0xfffae0), hex_colour(0xffe46a), hex_colour(0xff8a4a),
                                       hex_colour(0xff3a9a)};
    const lettering words = letter(w, h, "DejaVuSans-BoldOblique.ttf", "made for GP2X", 15.0f, 116.0f,
                                   63.0f, 23.0f, 0.5f, 1.5f);
    draw_lettering(image, words, candy, hex_colour(0x1a0830), hex_colour(0x040108), 2, 2);
    clear_outside(image, 1, 126, 1, 30);
    return image;
}
