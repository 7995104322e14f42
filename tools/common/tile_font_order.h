// The order of the tile font's glyphs: which character each glyph number
// draws. The generator renders the glyphs in this order and the converter
// builds the font's character map from it.
#pragma once

constexpr int tile_font_glyphs = 86;
constexpr int tile_font_spare_glyph = 76;  // stored, reached by no code

// Glyphs 1..75 and 77..85 in order; glyph 0 is the blank.
constexpr char tile_font_mapped_chars[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz"
    "1234567890"
    "!&()-:.,=+/\\'"
    "?*$@~%<>^";

// The character code that glyph g draws, or -1 for the blank and the spare.
constexpr int tile_font_glyph_code(int g)
{
    if (g <= 0 || g == tile_font_spare_glyph || g >= tile_font_glyphs)
        return -1;
    const int k = g < tile_font_spare_glyph ? g - 1 : g - 2;
    return static_cast<unsigned char>(tile_font_mapped_chars[k]);
}

static_assert(sizeof(tile_font_mapped_chars) - 1 == tile_font_glyphs - 2);
static_assert(tile_font_glyph_code(1) == 'A' && tile_font_glyph_code(62) == '0');
static_assert(tile_font_glyph_code(75) == '\'' && tile_font_glyph_code(77) == '?');
static_assert(tile_font_glyph_code(85) == '^');
