// The object textures: the sphere's reflection map and the cylinder's side
// and caps.
//
// The reflection map is indexed by the inward vertex normal, texel column
// from its x and row from its y, so its centre faces the viewer, row 0 is
// the top of the sphere and column 0 its right-hand side: it is painted as
// the mirror image that a chrome ball over a sunset plain would show.
//
// The side wraps once round the cylinder (128 texel columns for a round of
// about 201 model units against 128 units of height), so it is painted in
// model units and squeezed. The caps hold their picture in the circle of
// radius 61.5 texels about texel (63, 63).
#include "asset_gen.h"
#include "paint.h"

#include <cmath>
#include <string>

namespace {

colour environment(float right, float up, float toward)
{
    // The sun low on the left behind the viewer, a sky above and a red
    // checker plain below a white-hot horizon.
    const float sun_len = std::sqrt(0.55f * 0.55f + 0.35f * 0.35f + 0.76f * 0.76f);
    const float sun = (-0.55f * right + 0.35f * up + 0.76f * toward) / sun_len;
    colour c;
    if (up >= 0) {
        c = ramp({hex_colour(0xfff0e0), hex_colour(0x8ad8ff), hex_colour(0x3a5ad8), hex_colour(0x1a1060)},
                 std::pow(up, 0.6f));
    } else {
        const float d = 1.0f / std::max(-up, 0.05f);
        const float u = right * d, v = toward * d;
        const bool odd = (static_cast<int>(std::floor(u * 1.5f)) + static_cast<int>(std::floor(v * 1.5f))) & 1;
        const colour plain = odd ? hex_colour(0xe0402a) : hex_colour(0x3a0a30);
        c = mix(plain, hex_colour(0xff9a6a), std::exp(up * 6.0f));
    }
    c = add(c, scale(hex_colour(0xffffff), 0.7f * std::exp(-std::fabs(up) * 30.0f)));
    return add(c, scale(hex_colour(0xffffc0), std::pow(clamp01(sun), 40.0f) * 1.5f));
}

colour envmap_shade(float u, float v)
{
    // u, v in 0..256 as the renderer forms them from the inward normal.
    float nx = (u - 127.0f) / 128.0f, ny = (v - 127.0f) / 128.0f;
    const float len = std::sqrt(nx * nx + ny * ny);
    if (len > 0.999f) {
        nx *= 0.999f / len;
        ny *= 0.999f / len;
    }
    // The outward normal, in screen terms.
    const float right = -nx, up = -ny, toward = std::sqrt(1.0f - nx * nx - ny * ny);
    // The view ray (0, 0, -1) mirrored about the normal.
    const float k = 2.0f * toward;
    return environment(k * right, k * up, k * toward - 1.0f);
}

// Side: painted at (around, height) in model units, height 0 at the top.
constexpr float round_units = 201.06f;

colour side_shade(const float_map& words, float around, float down)
{
    const float t = down / 128.0f;
    colour c = ramp({hex_colour(0x2a0a4a), hex_colour(0x6a1a7a), hex_colour(0x1a0a3a)}, t);
    // A glowing sine wave behind the words, three periods round.
    const float wave = 64.0f + 26.0f * std::sin(around / round_units * 6.0f * pi_f);
    c = add(c, scale(hex_colour(0x40d0ff), 0.8f * std::exp(-std::fabs(down - wave) / 2.5f)));
    // Metal bands top and bottom with a row of rivets.
    for (const float band : {9.0f, 119.0f}) {
        const float d = std::fabs(down - band);
        if (d < 9.0f) {
            const float shine = 1.0f - d / 9.0f;
            c = mix(hex_colour(0x303048), hex_colour(0xd8e0f0), shine * shine);
            const float cell = std::fmod(around, round_units / 24.0f) - round_units / 48.0f;
            const float rivet = std::sqrt(cell * cell + d * d);
            if (rivet < 2.6f)
                c = mix(hex_colour(0xfff0c0), hex_colour(0x806040), rivet / 2.6f);
        } else if (d < 10.5f) {
            c = hex_colour(0x0a0414);
        }
    }
    const float f = map_sample(words, around * 2.0f, down * 2.0f);
    const float rim = map_sample(words, around * 2.0f + 2.0f, down * 2.0f + 2.0f);
    c = mix(c, hex_colour(0x080210), 0.8f * rim * (1 - f));
    const colour gold = ramp({hex_colour(0xfffae0), hex_colour(0xffd04a), hex_colour(0xe0602a)},
                             (down - 44.0f) / 40.0f);
    return mix(c, gold, f);
}

// The text that runs round: drawn at twice the model resolution, repeated so
// that it joins seamlessly at the seam.
float_map side_words()
{
    const int w = static_cast<int>(std::ceil(round_units * 2.0f)), h = 256;
    float_map m = make_map(w, h);
    const std::string font = font_path("DejaVuSans-Bold.ttf");
    const std::string text = "PLOMVASTERY \xb7 ";  // the middle dot of Latin-1
    const float size = 36.0f / 0.729f * 2.0f;
    const float natural = text_width(font, text, size, 1.0f, 0.0f);
    const float squeeze = static_cast<float>(w) / natural;
    for (int copy = -1; copy <= 1; ++copy)
        draw_text(m, font, text, size, squeeze, 0.0f, static_cast<float>(copy * w), 82.0f * 2.0f);
    return m;
}

// A cap in polar terms: rho 0 at the centre, 1 at the rim; angle clockwise
// from the top of the picture as it is seen.
colour cap_shade(bool top, const float_map& ring_words, float rho, float angle)
{
    if (rho > 0.93f) {  // a bevelled rim with notches
        const float notch = std::fabs(std::sin(angle * 16.0f));
        return mix(hex_colour(0x40405a), hex_colour(0xe8ecff), (1.0f - (rho - 0.93f) / 0.07f) * (0.5f + 0.5f * notch));
    }
    if (rho > 0.66f) {  // the ring of words
        const float s = angle / (2.0f * pi_f) * static_cast<float>(ring_words.width);
        const float t = (0.92f - rho) / 0.26f * static_cast<float>(ring_words.height);
        const float f = map_sample(ring_words, s, t);
        const colour ground = top ? hex_colour(0x2a0848) : hex_colour(0x08203a);
        const colour ink = top ? hex_colour(0xffd86a) : hex_colour(0x7af0ff);
        const float edge = std::exp(-std::fabs(rho - 0.66f) * 90.0f) + std::exp(-std::fabs(rho - 0.93f) * 90.0f);
        return add(mix(ground, ink, f), scale(hex_colour(0xff60c0), edge));
    }
    // The centre: a star of rays about a hub.
    const int points = top ? 12 : 8;
    const float ray = std::pow(std::fabs(std::cos(angle * static_cast<float>(points) / 2.0f)), 8.0f);
    const float reach = 0.25f + 0.4f * ray;
    colour c = top ? mix(hex_colour(0x1a0a40), hex_colour(0x6a1a8a), rho / 0.66f)
                   : mix(hex_colour(0x041830), hex_colour(0x1a5a7a), rho / 0.66f);
    if (rho < reach)
        c = mix(top ? hex_colour(0xfff6d0) : hex_colour(0xe0ffff), top ? hex_colour(0xff5aa0) : hex_colour(0x3a9aff),
                rho / reach);
    const float hub = smooth_step(0.14f, 0.1f, rho);
    return mix(c, hex_colour(0xffffff), hub);
}

float_map ring_words(bool top)
{
    const int w = 1200, h = 64;  // about four times the ring's length and width
    float_map m = make_map(w, h);
    const std::string font = font_path("DejaVuSans-Bold.ttf");
    const std::string text = top ? "PLOMVASTERY \xb7 BREVANT \xb7 GORVELMASKINT \xb7 "
                                 : "CODE BREVANT \xb7 MUSIC GORVELMASKINT \xb7 ";
    const float size = 40.0f / 0.729f;
    const float squeeze = static_cast<float>(w) / text_width(font, text, size, 1.0f, 0.0f);
    draw_text(m, font, text, size, squeeze, 0.0f, 0.0f, 52.0f);
    return m;
}

}  // namespace

rgba_image make_envmap()
{
    constexpr int n = 64;
    rgba_image image = make_image(n, n);
    const auto shade = [](float col, float row) { return envmap_shade(col * 4.0f, row * 4.0f); };
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            put_colour(image, col, row, supersample(col, row, shade), true, false);
    return image;
}

rgba_image make_cylinder_side()
{
    constexpr int n = 128;
    const float_map words = side_words();
    rgba_image image = make_image(n, n);
    const auto shade = [&](float x, float y) { return side_shade(words, x * round_units / n, y); };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            put_colour(image, x, y, supersample(x, y, shade), true, false);
    return image;
}

rgba_image make_cylinder_cap(bool top)
{
    constexpr int n = 128;
    const float_map words = ring_words(top);
    rgba_image image = make_image(n, n);
    // The top cap is seen with its texture rows running upwards, so its
    // circle's centre lies one row lower in the picture as seen.
    const float cx = 63.0f, cy = top ? 65.0f : 63.0f, radius = 61.5f;
    const auto shade = [&](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        const float rho = std::min(std::sqrt(dx * dx + dy * dy) / radius, 0.999f);
        float angle = std::atan2(dx, -dy);
        if (angle < 0)
            angle += 2.0f * pi_f;
        return cap_shade(top, words, rho, angle);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            put_colour(image, x, y, supersample(x, y, shade), true, false);
    return image;
}
