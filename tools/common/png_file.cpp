// PNG input and output through libpng's simplified interface, which writes
// no time stamps, so the same picture always gives the same file.
#include "png_file.h"

#include <png.h>

#include <cstdio>

rgba_image make_image(int width, int height)
{
    rgba_image image;
    image.width = width;
    image.height = height;
    // The size is computed in size_t so that width * height * 4 does not overflow int; every byte
    // starts at 0, giving transparent black.
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return image;
}

uint8_t* pixel_at(rgba_image& image, int x, int y)
{
    // x must be below width and y below height; for example (2, 1) in a 4-wide image starts at
    // byte (1 * 4 + 2) * 4 = 24.
    return &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
}

const uint8_t* pixel_at(const rgba_image& image, int x, int y)
{
    return &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
}

bool read_png(const std::string& path, rgba_image& image)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), png.message);
        return false;
    }
    // The format is set after the header is read, so finish_read converts whatever the file holds
    // into RGBA.
    png.format = PNG_FORMAT_RGBA;
    image = make_image(static_cast<int>(png.width), static_cast<int>(png.height));
    // A row stride of 0 lets libpng derive the stride from width and format.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    return true;
}

static bool is_opaque_grey(const rgba_image& image)
{
    // An empty image counts as grey.
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const uint8_t* p = &image.pixels[i];
        if (p[3] != 255 || p[0] != p[1] || p[1] != p[2])
            return false;
    }
    return true;
}

bool write_png(const std::string& path, const rgba_image& image)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    std::vector<uint8_t> grey;
    const void* data = image.pixels.data();
    // A grey picture is stored one byte a pixel, taken from red; read_png turns it back into RGBA
    // with alpha 255.
    if (is_opaque_grey(image)) {
        png.format = PNG_FORMAT_GRAY;
        grey.resize(image.pixels.size() / 4);
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = image.pixels[i * 4];
        data = grey.data();
    } else {
        png.format = PNG_FORMAT_RGBA;
    }
    if (!png_image_write_to_file(&png, path.c_str(), 0, data, 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), png.message);
        return false;
    }
    return true;
}
