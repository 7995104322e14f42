// PNG reading and writing for the asset tools: every picture is held as
// 8-bit RGBA, row after row, top row first, as a PNG viewer shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct rgba_image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes: r, g, b, a
};

rgba_image make_image(int width, int height);
uint8_t* pixel_at(rgba_image& image, int x, int y);
const uint8_t* pixel_at(const rgba_image& image, int x, int y);

// Reads any PNG as RGBA; false (with a message on stderr) on failure.
bool read_png(const std::string& path, rgba_image& image);
// Writes RGBA, or grey when every pixel is an opaque grey; false on failure.
bool write_png(const std::string& path, const rgba_image& image);
