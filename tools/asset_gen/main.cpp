// asset_gen: draws every generated asset source and writes it as a PNG into
// the assets folder given as its argument. The output depends on nothing but
// this program and the DejaVu fonts, so a re-run gives the same files.
//
//   asset_gen <assets folder>
#include "asset_gen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: asset_gen <assets folder>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    const struct {
        const char* path;
        rgba_image image;
    } outputs[] = {
        {"pictures/background.png", make_background()},
        {"pictures/logo.png", make_logo()},
        {"pictures/caption.png", make_caption()},
        {"textures/envmap.png", make_envmap()},
        {"textures/cylinder_side.png", make_cylinder_side()},
        {"textures/cylinder_bottom.png", make_cylinder_cap(false)},
        {"textures/cylinder_top.png", make_cylinder_cap(true)},
        {"sprite/vertex_sprite_ramps.png", make_sprite_ramps()},
        {"sprite/vertex_sprite_shape.png", make_sprite_shape()},
        {"font/tile_font.png", make_tile_font_sheet()},
    };
    bool ok = true;
    for (const auto& out : outputs)
        ok = write_png(dir + out.path, out.image) && ok;
    return ok ? 0 : 1;
}
