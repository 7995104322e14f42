// review_sheet: draws every embedded picture asset as the show shows it, from
// the very arrays that the library links, into one PNG for review:
//   - the background as on the screen, its first column stretched (the
//     finale's backdrop) and half unfolded (the credits' start);
//   - the title logo and the caption over a checkerboard (transparent texels
//     let it through), the caption also at half its zoom;
//   - the tile font through the credits' fire ramp, and the two credit
//     lines over the picture at the smallest and largest wave scale;
//   - the vertex sprite's sixteen ramps and its dot in every ramp;
//   - the reflection map flat and on a sphere, the cylinder's side and caps
//     as seen from outside, and the side wrapped on a cylinder.
//
//   review_sheet <output .png>
#include "assets.h"
#include "png_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int sheet_w = 960, sheet_h = 760;
rgba_image sheet = make_image(sheet_w, sheet_h);

void put(int x, int y, uint16_t p)
{
    if (x < 0 || y < 0 || x >= sheet_w || y >= sheet_h)
        return;
    uint8_t* q = pixel_at(sheet, x, y);
    q[0] = static_cast<uint8_t>((p >> 11) * 255 / 31);
    q[1] = static_cast<uint8_t>(((p >> 6) & 31) * 255 / 31);
    q[2] = static_cast<uint8_t>(((p >> 1) & 31) * 255 / 31);
    q[3] = 255;
}

uint16_t pack(int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 6 | b << 1); }

void checkerboard(int x0, int y0, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(x0 + x, y0 + y, ((x >> 3) + (y >> 3)) & 1 ? pack(6, 3, 10) : pack(3, 1, 6));
}

// The background with screen column x showing picture column x >> shift.
void background_at(int x0, int y0, int shift)
{
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 240; ++y)
            put(x0 + x, y0 + y, background_picture[(x >> shift) * 240 + 239 - y]);
}

// A sideways sprite (row = screen column, texel k up the screen), scaled
// about its centre by s as the zoom does, skipping transparent texels.
void sprite_at(int x0, int y0, const uint16_t* texels, int rows, int per_row, float s)
{
    for (int x = 0; x < rows; ++x)
        for (int k = 0; k < per_row; ++k) {
            const int sr = std::clamp(static_cast<int>(std::floor(rows / 2 + (x - rows / 2) / s)), 0, rows - 1);
            const int sk = std::clamp(static_cast<int>(std::floor(per_row / 2 + (k - per_row / 2) / s)), 0, per_row - 1);
            const uint16_t t = texels[sr * per_row + sk];
            if (t != 0)
                put(x0 + x, y0 + per_row - 1 - k, t);
        }
}

// Row 16 of the palette bank: the fire ramp that colours the credits.
uint16_t fire(int entry)
{
    const struct { int first; float r, g, b; } keys[] = {{0, 0, 0, 15}, {128, 31, 0, 0}, {192, 31, 23, 0}, {256, 31, 31, 31}};
    int k = 0;
    while (entry >= keys[k + 1].first)
        ++k;
    const float t = static_cast<float>(entry - keys[k].first + 1) / (keys[k + 1].first - keys[k].first);
    const auto lerp = [t](float a, float b) { return static_cast<int>(a + (b - a) * t); };
    return pack(lerp(keys[k].r, keys[k + 1].r), lerp(keys[k].g, keys[k + 1].g), lerp(keys[k].b, keys[k + 1].b));
}

// One tile glyph centred on screen point (cx, cy), upright, at scale s.
void glyph_at(int cx, int cy, unsigned char ch, float s)
{
    const uint8_t* g = tile_font_source + 256 * (tile_font_source[ch] + 1);
    const int n = static_cast<int>(s * 16.0f - 1.0f);
    const int x0 = static_cast<int>(cx - 8.0f * s), y0 = static_cast<int>(cy - 8.0f * s);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const int t = g[16 * std::min(15, static_cast<int>(j / s)) + std::min(15, static_cast<int>(i / s))];
            if (t != 0)
                put(x0 + i, y0 + j, fire(16 * t));
        }
}

void credits_at(int x0, int y0)
{
    background_at(x0, y0, 0);
    const char* code = "Code:Brevant";
    const char* music = "Music:Gorvelmaskint";
    for (int i = 0; code[i]; ++i)
        glyph_at(x0 + 72 + 16 * i, y0 + 15, static_cast<unsigned char>(code[i]), i % 2 ? 0.9f : 1.95f);
    for (int i = 0; music[i]; ++i)
        glyph_at(x0 + 20 + 16 * i, y0 + 227, static_cast<unsigned char>(music[i]), i % 2 ? 1.95f : 0.9f);
}

void font_at(int x0, int y0)
{
    for (int g = 0; g < 86; ++g)
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                const int t = tile_font_source[256 * (g + 1) + 16 * r + c];
                put(x0 + (g % 22) * 17 + c, y0 + (g / 22) * 17 + r, t ? fire(16 * t) : pack(2, 2, 4));
            }
}

// The decoded sprite table: entry i is colour word i + 1 shifted left by one.
uint16_t sprite_colour(int entry)
{
    if (entry <= 0 || entry >= 255)
        return 0;
    const int w = entry + 1;
    return static_cast<uint16_t>((vertex_sprite_source[2 * w] | vertex_sprite_source[2 * w + 1] << 8) << 1);
}

void sprites_at(int x0, int y0)
{
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 552; ++x)
            put(x0 + x, y0 + y, 0);
    for (int k = 0; k < 16; ++k) {
        for (int t = 0; t < 16; ++t)
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x)
                    put(x0 + 4 + k * 34 + (t & 3) * 6 + x, y0 + 4 + (t >> 2) * 5 + y, sprite_colour(16 * k + t));
        for (const float s : {1.0f, 2.0f}) {
            const int size = static_cast<int>(16 * s);
            const int oy = s == 1.0f ? 34 : 60;
            for (int i = 0; i < size; ++i)
                for (int j = 0; j < size; ++j) {
                    const int t = std::min<int>(vertex_sprite_source[512 + 16 * static_cast<int>(i / s) + static_cast<int>(j / s)], 15);
                    if (t != 0)
                        put(x0 + 4 + k * 34 + i, y0 + oy + size - 1 - j, sprite_colour(16 * k + t));
                }
        }
    }
}

void texture_at(int x0, int y0, const uint16_t* texels, int n, bool rows_up, int zoom)
{
    for (int y = 0; y < n * zoom; ++y)
        for (int x = 0; x < n * zoom; ++x) {
            const int row = rows_up ? n - 1 - y / zoom : y / zoom;
            put(x0 + x, y0 + y, texels[row * n + x / zoom]);
        }
}

// The sphere as the env-mapped fill colours it: texel from the inward normal.
void envmap_sphere_at(int x0, int y0, int radius)
{
    for (int y = -radius; y < radius; ++y)
        for (int x = -radius; x < radius; ++x) {
            const float rx = (x + 0.5f) / radius, up = -(y + 0.5f) / radius;
            if (rx * rx + up * up >= 1.0f)
                continue;
            const int nx = static_cast<int>(-rx * 65536.0f), ny = static_cast<int>(-up * 65536.0f);
            const int u = std::abs((nx >> 9) + 127) & 255, v = std::abs((ny >> 9) + 127) & 255;
            put(x0 + radius + x, y0 + radius + y, envmap_texture[(v >> 2) * 64 + (u >> 2)]);
        }
}

// The cylinder seen from the side, its axis upright.
void cylinder_at(int x0, int y0, float turn)
{
    for (int y = 0; y < 128; ++y)
        for (int x = -64; x < 64; ++x) {
            const float a = std::asin((x + 0.5f) / 64.0f) + turn;
            const int col = static_cast<int>(std::floor((a / (2 * 3.14159265f) + 0.75f) * 128.0f)) & 127;
            put(x0 + 64 + x, y0 + y, cylinder_texture_0[(127 - y) * 128 + col]);
        }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: review_sheet <output .png>\n");
        return 2;
    }
    for (int y = 0; y < sheet_h; ++y)
        for (int x = 0; x < sheet_w; ++x)
            put(x, y, pack(4, 4, 6));
    background_at(0, 0, 0);
    background_at(320, 0, 31);
    background_at(640, 0, 4);
    checkerboard(0, 248, 200, 92);
    sprite_at(4, 252, wobble_image, 192, 84, 1.0f);
    checkerboard(208, 248, 136, 40);
    sprite_at(212, 252, zoom_sprite, 128, 32, 1.0f);
    checkerboard(208, 300, 136, 40);
    sprite_at(212, 304, zoom_sprite, 128, 32, 0.5f);
    font_at(352, 248);
    credits_at(0, 352);
    sprites_at(328, 352);
    texture_at(328, 480, envmap_texture, 64, false, 2);
    envmap_sphere_at(460, 480, 64);
    texture_at(600, 480, cylinder_texture_0, 128, true, 1);
    texture_at(600, 616, cylinder_texture_2, 128, true, 1);
    texture_at(736, 616, cylinder_texture_1, 128, false, 1);
    cylinder_at(736, 480, 0.0f);
    return write_png(argv[1], sheet) ? 0 : 1;
}
