// png2asset: turns the editable pictures in assets/ into the arrays that the
// show embeds, in the layouts its readers expect, and writes them as one C++
// source file. Every picture is checked against its format (size, opacity,
// transparent borders) and a violation stops the build with a message.
//
//   png2asset <assets folder> <output .cpp>
//
// Pictures are drawn as they appear on the screen; the show's render buffer
// is portrait (buffer row = screen column, buffer column = 239 - screen row),
// so the screen pictures are turned here. Textures are stored with their
// first row at the bottom of the object (v grows upwards on the cylinder and
// its top cap), so those are flipped here.
#include "png_file.h"
#include "tile_font_order.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool failed = false;

void fail(const std::string& what)
{
    std::fprintf(stderr, "png2asset: %s\n", what.c_str());
    failed = true;
}

uint32_t channel5(uint8_t v) { return (v * 31u + 127u) / 255u; }

// R<<11 | G<<6 | B<<1, bit 0 clear.
uint16_t to_pixel16(const uint8_t* p)
{
    return static_cast<uint16_t>(channel5(p[0]) << 11 | channel5(p[1]) << 6 | channel5(p[2]) << 1);
}

// 15-bit colour word of the vertex sprite: red 10-14, green 5-9, blue 0-4.
uint16_t to_colour15(const uint8_t* p)
{
    return static_cast<uint16_t>(channel5(p[0]) << 10 | channel5(p[1]) << 5 | channel5(p[2]));
}

bool visible(const uint8_t* p) { return p[3] >= 128; }

// Texel 0 is transparent, so a visible black becomes the darkest blue.
uint16_t to_texel(const uint8_t* p)
{
    if (!visible(p))
        return 0;
    const uint16_t c = to_pixel16(p);
    return c != 0 ? c : 0x0002;
}

bool load(const std::string& path, int width, int height, rgba_image& image)
{
    if (!read_png(path, image)) {
        fail("cannot read " + path);
        return false;
    }
    if (image.width != width || image.height != height) {
        fail(path + ": must be " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    return true;
}

void require_opaque(const std::string& path, const rgba_image& image)
{
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) {
            fail(path + ": every pixel must be opaque");
            return;
        }
    }
}

// A texture, 'flip' when the PNG's top row is the texture's last row.
std::vector<uint16_t> convert_texture(const std::string& path, int size, bool flip)
{
    rgba_image image;
    std::vector<uint16_t> texels(static_cast<size_t>(size) * size, 0);
    if (!load(path, size, size, image))
        return texels;
    require_opaque(path, image);
    for (int row = 0; row < size; ++row) {
        const int y = flip ? size - 1 - row : row;
        for (int col = 0; col < size; ++col)
            texels[static_cast<size_t>(row) * size + col] = to_pixel16(pixel_at(image, col, y));
    }
    return texels;
}

// The background in render-buffer order: element x*240 + (239 - y).
std::vector<uint16_t> convert_background(const std::string& path)
{
    constexpr int width = 320, height = 240;
    rgba_image image;
    std::vector<uint16_t> pixels(width * height, 0);
    if (!load(path, width, height, image))
        return pixels;
    require_opaque(path, image);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            pixels[x * height + (height - 1 - y)] = to_pixel16(pixel_at(image, x, y));
    return pixels;
}

// A sprite of 'rows' screen columns by 'texels' screen rows, texel k going up
// the screen; visible pixels must lie in columns x0..x1 and texels k0..k1.
std::vector<uint16_t> convert_sprite(const std::string& path, int rows, int texels,
                                     int x0, int x1, int k0, int k1)
{
    rgba_image image;
    std::vector<uint16_t> out(static_cast<size_t>(rows) * texels, 0);
    if (!load(path, rows, texels, image))
        return out;
    bool outside = false;
    for (int x = 0; x < rows; ++x) {
        for (int k = 0; k < texels; ++k) {
            const uint8_t* p = pixel_at(image, x, texels - 1 - k);
            const bool inside = x >= x0 && x <= x1 && k >= k0 && k <= k1;
            if (visible(p) && !inside)
                outside = true;
            out[static_cast<size_t>(x) * texels + k] = inside ? to_texel(p) : 0;
        }
    }
    if (outside)
        fail(path + ": visible pixels must stay inside columns " + std::to_string(x0) + ".." +
             std::to_string(x1) + " and rows " + std::to_string(texels - 1 - k1) + ".." +
             std::to_string(texels - 1 - k0));
    return out;
}

// 256 colour words (ramp k in PNG row k, intensity t in column t; entry i is
// read from word i + 1, entries 0 and 255 are forced black) and the 16 x 16
// shape (grey level 255 is intensity 16), sprite row i along screen x and
// column j up the screen.
std::vector<uint8_t> convert_vertex_sprite(const std::string& ramps_path,
                                           const std::string& shape_path)
{
    std::vector<uint8_t> out(768, 0);
    rgba_image ramps, shape;
    if (load(ramps_path, 16, 16, ramps)) {
        require_opaque(ramps_path, ramps);
        for (int entry = 1; entry <= 254; ++entry) {
            const uint16_t word = to_colour15(pixel_at(ramps, entry & 15, entry >> 4));
            out[2 * (entry + 1)] = static_cast<uint8_t>(word & 0xff);
            out[2 * (entry + 1) + 1] = static_cast<uint8_t>(word >> 8);
        }
    }
    if (load(shape_path, 16, 16, shape)) {
        require_opaque(shape_path, shape);
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j)
                out[512 + 16 * i + j] =
                    static_cast<uint8_t>((pixel_at(shape, i, 15 - j)[0] * 16 + 127) / 255);
    }
    return out;
}

// The character map block, then the 86 glyphs of the sheet (16 cells a row,
// glyph g in cell g), grey 255 being intensity 15.
std::vector<uint8_t> convert_tile_font(const std::string& path)
{
    constexpr int cell = 16, per_row = 16;
    std::vector<uint8_t> out(87 * 256, 0);
    for (int g = 0; g < tile_font_glyphs; ++g) {
        const int code = tile_font_glyph_code(g);
        if (code >= 0)
            out[code] = static_cast<uint8_t>(g);
    }
    rgba_image sheet;
    const int sheet_rows = (tile_font_glyphs + per_row - 1) / per_row;
    if (!load(path, per_row * cell, sheet_rows * cell, sheet))
        return out;
    require_opaque(path, sheet);
    for (int g = 1; g < tile_font_glyphs; ++g) {
        const int cx = (g % per_row) * cell, cy = (g / per_row) * cell;
        for (int r = 0; r < cell; ++r)
            for (int c = 0; c < cell; ++c)
                out[256 * (g + 1) + 16 * r + c] =
                    static_cast<uint8_t>((pixel_at(sheet, cx + c, cy + r)[0] * 15 + 127) / 255);
    }
    return out;
}

template <typename T>
void write_array(FILE* f, const char* type, const char* name, const char* size,
                 const std::vector<T>& values, int per_line, int digits)
{
    std::fprintf(f, "\nconst %s %s[%s] = {\n", type, name, size);
    for (size_t i = 0; i < values.size(); ++i) {
        const bool first = i % per_line == 0;
        std::fprintf(f, "%s0x%0*x,", first ? "    " : " ", digits, static_cast<unsigned>(values[i]));
        if (i % per_line == static_cast<size_t>(per_line - 1) || i + 1 == values.size())
            std::fputc('\n', f);
    }
    std::fprintf(f, "};\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: png2asset <assets folder> <output .cpp>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    const auto background = convert_background(dir + "pictures/background.png");
    const auto logo = convert_sprite(dir + "pictures/logo.png", 192, 84, 3, 188, 2, 82);
    const auto caption = convert_sprite(dir + "pictures/caption.png", 128, 32, 1, 126, 1, 30);
    const auto envmap = convert_texture(dir + "textures/envmap.png", 64, false);
    const auto side = convert_texture(dir + "textures/cylinder_side.png", 128, true);
    const auto bottom = convert_texture(dir + "textures/cylinder_bottom.png", 128, false);
    const auto top = convert_texture(dir + "textures/cylinder_top.png", 128, true);
    const auto sprite = convert_vertex_sprite(dir + "sprite/vertex_sprite_ramps.png",
                                              dir + "sprite/vertex_sprite_shape.png");
    const auto font = convert_tile_font(dir + "font/tile_font.png");
    if (failed)
        return 1;

    // Written aside and renamed, so a failed run leaves no stale output.
    const std::string out_path = argv[2];
    const std::string tmp_path = out_path + ".tmp";
    FILE* f = std::fopen(tmp_path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "png2asset: cannot write %s\n", tmp_path.c_str());
        return 1;
    }
    std::fprintf(f, "// Generated by tools/png2asset from the pictures in assets/; edit those.\n");
    std::fprintf(f, "#include \"assets.h\"\n");
    write_array(f, "uint8_t", "vertex_sprite_source", "vertex_sprite_source_bytes", sprite, 16, 2);
    write_array(f, "uint8_t", "tile_font_source", "tile_font_source_bytes", font, 16, 2);
    write_array(f, "uint16_t", "envmap_texture", "envmap_texels", envmap, 12, 4);
    write_array(f, "uint16_t", "cylinder_texture_0", "cylinder_texels", side, 12, 4);
    write_array(f, "uint16_t", "cylinder_texture_1", "cylinder_texels", bottom, 12, 4);
    write_array(f, "uint16_t", "cylinder_texture_2", "cylinder_texels", top, 12, 4);
    write_array(f, "uint16_t", "zoom_sprite", "zoom_sprite_texels", caption, 12, 4);
    write_array(f, "uint16_t", "wobble_image", "wobble_image_texels", logo, 12, 4);
    write_array(f, "uint16_t", "background_picture", "background_picture_pixels", background, 12, 4);
    const bool ok = std::fclose(f) == 0 && std::rename(tmp_path.c_str(), out_path.c_str()) == 0;
    if (!ok)
        std::fprintf(stderr, "png2asset: cannot write %s\n", out_path.c_str());
    return ok ? 0 : 1;
}
