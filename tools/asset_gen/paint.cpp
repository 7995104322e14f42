// Painting helpers of the asset generator (see paint.h).
#include "paint.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float smooth_step(float edge0, float edge1, float x)
{
    // When edge0 is above edge1 the step runs downwards; cap_shade's smooth_step(0.14, 0.1, rho)
    // gives 1 at the hub and 0 beyond 0.14.
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

colour mix(colour a, colour b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

colour scale(colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

colour add(colour a, colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

colour hex_colour(unsigned rgb)
{
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
}

colour ramp(const std::vector<colour>& keys, float t)
{
    // Scales t onto the gaps between keys, and i is capped at size-2 so that t = 1 lands on the
    // last key; with 6 keys, t = 0.5 gives p = 2.5 and mixes keys 2 and 3 half and half, while t =
    // 1 gives i = 4 and a fraction of 1, so the result is key 5. The keys must number at least
    // two.
    const float p = clamp01(t) * static_cast<float>(keys.size() - 1);
    const int i = std::min(static_cast<int>(p), static_cast<int>(keys.size()) - 2);
    return mix(keys[i], keys[i + 1], p - static_cast<float>(i));
}

float_map make_map(int width, int height)
{
    float_map m;
    m.width = width;
    m.height = height;
    m.v.assign(static_cast<size_t>(width) * height, 0.0f);
    return m;
}

float map_at(const float_map& m, int x, int y)
{
    // Reads outside the map count as 0, so sampling, dilating and shrinking all fade to empty at
    // the borders.
    if (x < 0 || y < 0 || x >= m.width || y >= m.height)
        return 0.0f;
    return m.v[static_cast<size_t>(y) * m.width + x];
}

float map_sample(const float_map& m, float x, float y)
{
    // Texel centres lie at half-integers, so x = 0.5 reads texel 0 exactly; x = 1.0 gives x0 = 0
    // and tx = 0.5, the mean of texels 0 and 1.
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float top = map_at(m, x0, y0) * (1 - tx) + map_at(m, x0 + 1, y0) * tx;
    const float bottom = map_at(m, x0, y0 + 1) * (1 - tx) + map_at(m, x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

float_map dilate(const float_map& m, float radius)
{
    float_map out = make_map(m.width, m.height);
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // Offsets up to radius - 0.5 count in full, and the weight falls to 0 at
                    // radius + 0.5; with radius 1.8, offset (2, 0) has d = 2 and weight 0.3.
                    const float w = clamp01(radius + 0.5f - d);
                    best = std::max(best, map_at(m, x + dx, y + dy) * w);
                }
            out.v[static_cast<size_t>(y) * m.width + x] = best;
        }
    return out;
}

float_map shrink(const float_map& m, int factor)
{
    // Integer division drops any rows or columns left over beyond a whole block.
    float_map out = make_map(m.width / factor, m.height / factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float sum = 0.0f;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    sum += map_at(m, x * factor + dx, y * factor + dy);
            out.v[static_cast<size_t>(y) * out.width + x] = sum / static_cast<float>(factor * factor);
        }
    return out;
}

namespace {

// Started by the first open_face and reused for every later face.
FT_Library library = nullptr;

FT_Face open_face(const std::string& font_file)
{
    if (!library && FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "asset_gen: FreeType does not start\n");
        std::exit(1);
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, font_file.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "asset_gen: cannot open %s\n", font_file.c_str());
        std::exit(1);
    }
    return face;
}

// Walks the text, rendering each glyph at its pen position when 'm' is given.
float run_text(float_map* m, const std::string& font_file, const std::string& text,
               float size, float squeeze, float tracking, float x, float y)
{
    FT_Face face = open_face(font_file);
    // At 72 dpi a point is a pixel, so 'size' is the em in pixels, in 26.6 fixed point.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72, 72);
    const long pen_y = std::lround(y * 64.0f);
    float pen = x;
    for (unsigned char ch : text) {
        // The pen's fractional 1/64 part goes into the transform delta and its whole pixels into
        // the bitmap position, so glyphs sit at sub-pixel offsets; the y part is negated because
        // FreeType's y runs upwards.
        const long pen_x = std::lround(pen * 64.0f);
        FT_Matrix matrix = {static_cast<FT_Fixed>(std::lround(squeeze * 65536.0f)), 0, 0, 0x10000};
        FT_Vector delta = {pen_x & 63, -(pen_y & 63)};
        FT_Set_Transform(face, &matrix, &delta);
        // A character that fails to load is skipped and does not move the pen.
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        if (m) {
            const int left = static_cast<int>(pen_x >> 6) + slot->bitmap_left;
            const int top = static_cast<int>(pen_y >> 6) - slot->bitmap_top;
            for (unsigned r = 0; r < slot->bitmap.rows; ++r)
                for (unsigned c = 0; c < slot->bitmap.width; ++c) {
                    const int px = left + static_cast<int>(c), py = top + static_cast<int>(r);
                    if (px < 0 || py < 0 || px >= m->width || py >= m->height)
                        continue;
                    float& v = m->v[static_cast<size_t>(py) * m->width + px];
                    // Overlapping glyphs take the larger coverage rather than the sum, so a shared
                    // pixel never goes over 1.
                    v = std::max(v, slot->bitmap.buffer[r * slot->bitmap.pitch + c] / 255.0f);
                }
        }
        pen += static_cast<float>(slot->advance.x) / 64.0f + tracking;
    }
    FT_Done_Face(face);
    return pen;
}

// 4 x 4 ordered dither thresholds, centred on 0.
constexpr float bayer4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

uint8_t level_byte(float v, float offset)
{
    // Rounds to one of 32 levels after the dither offset; v = 0.5 without dither gives floor(16.0)
    // = 16.
    const int level = std::clamp(static_cast<int>(std::floor(clamp01(v) * 31.0f + 0.5f + offset)), 0, 31);
    // Spreads levels 0..31 over 0..255: 16 becomes 132 and 31 becomes 255.
    return static_cast<uint8_t>((level * 255 + 15) / 31);
}

}  // namespace

float draw_text(float_map& m, const std::string& font_file, const std::string& text,
                float size, float squeeze, float tracking, float x, float y)
{
    return run_text(&m, font_file, text, size, squeeze, tracking, x, y);
}

float text_width(const std::string& font_file, const std::string& text, float size,
                 float squeeze, float tracking)
{
    // run_text adds tracking after the last glyph too, so that trailing gap is removed.
    return run_text(nullptr, font_file, text, size, squeeze, tracking, 0.0f, 0.0f) - tracking;
}

void put_colour(rgba_image& image, int x, int y, colour c, bool opaque, bool dither)
{
    // Turns the Bayer entry into an offset from -0.46875 (entry 0) to +0.46875 (entry 15),
    // repeating every 4 pixels in each direction.
    const float offset = dither ? (bayer4[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f - 0.5f : 0.0f;
    uint8_t* p = pixel_at(image, x, y);
    p[0] = level_byte(c.r, offset);
    p[1] = level_byte(c.g, offset);
    p[2] = level_byte(c.b, offset);
    p[3] = opaque ? 255 : 0;
}

std::string font_path(const char* name)
{
    return std::string("/usr/share/fonts/truetype/dejavu/") + name;
}
