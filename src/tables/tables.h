// The lookup tables, as the rest of the system may use them: every table built
// once at start-up, the operations that build them, and the palette bank.
//
// table                  element             size          meaning
// recip_table            int32_t  (16.16)    4096          65536 / d at index 2048 + d, d = -2048..2047; d = 0 gives 65536
// sine_t1                uint32_t            2048          sin(j / 13.58155f) * 96 + 96,   0..191 (tunnel)
// sine_t2                uint32_t            2048          sin(j / 10.186162f) * 112 + 112, 0..223 (tunnel)
// sine_t3                uint32_t            2048          sin(j / 8.14893f) * 128 + 128,  0..255 (tunnel)
// sine_t4                uint32_t            2048          sin(j / 30.0) * 96 + 96,        0..191 (plasmas, plasma fill)
// sine_t5                uint32_t            2048          sin(j / 40.0) * 112 + 112,      0..223 (plasma fill)
// sine_t6                uint32_t            2048          sin(j / 70.0) * 128 + 128,      0..255 (plasmas, plasma fill)
// sine_u1                uint32_t            2048          sin(j / 20.372324f) * 48 + 64,  16..111 (plasmas, tunnel)
// sine_u2                uint32_t            2048          sin(j / 10.186162f) * 40 + 48,  8..87 (tunnel)
// tunnel_table           tunnel_entry        76800         per buffer element: 8192 / distance and half-turn angle
// clamp_table            uint8_t             512           max(k - 256, 0): the ripple's clamp of h + 256
// light_blob             uint8_t             32 x 32       glow spot, entry 32i + j, 255 at the centre (16, 16)
// row_remap              uint8_t             256           k - 32 on 32..223, else 0
// column_remap           uint8_t             128           k - 22 on 22..105, else 0
// wave_table_a           int32_t             1024          (int)(sin(i / 12.0) * 4.0), -3..3
// wave_table_b           int32_t             1024          (int)(sin(i * 0.0625) * 6.0), -5..5
// intro_row_mask         uint8_t             92            logo lines shown (nonzero), all 0 as built
// intro_column_mask      uint8_t             192           logo columns shown (nonzero), all 1 as built
// particle_x, _y, _z     float               512 each      particle positions, whole numbers -2048..2047 as built
// particle_speed         float               512           64 + (rand() % 65536) / 256 as built
// tile_font              uint8_t             128 x 256     tile_font_source blocks turned a quarter for the portrait buffer
// vertex_sprite_colours  pixel16             256           the sprite's colour ramps, entries 0 and 255 black
// vertex_sprite_shape    uint8_t             16 x 16       sprite intensities 0..15, entry 16i + j
// grey_ramp_ints         int32_t*            -> 256        the grey ramp widened to 32 bits; read by nothing
// palette_bank           palette_row         64            gradient rows 0-11, 16, 32-34 (row 12 from entry 128); rest black
// palette_backup         palette_row         64            the bank as built, source of every cross-fade
// white_palette          palette_row         1             every entry 0xfffe
// black_palette          palette_row         1             every entry 0
//
// After start-up only the particles' state, the two reveal masks and the bank
// rows change; everything else stays as built.
#pragma once

#include <cstdint>

#include "mainloop/display.h"

// ---- Reciprocals -------------------------------------------------------------
constexpr int recip_entries = 4096;
constexpr int recip_centre = 2048;
extern int32_t recip_table[recip_entries];   // 16.16

// 65536 / d truncated, as 16.16, for d = -2048..2047; d = 0 gives 65536.
inline int32_t recip(int32_t d) { return recip_table[recip_centre + d]; }

void build_reciprocal_table();

// ---- Sine tables -------------------------------------------------------------
constexpr int sine_entries = 2048;
constexpr int sine_mask = sine_entries - 1;
extern uint32_t sine_t1[sine_entries];
extern uint32_t sine_t2[sine_entries];
extern uint32_t sine_t3[sine_entries];
extern uint32_t sine_t4[sine_entries];
extern uint32_t sine_t5[sine_entries];
extern uint32_t sine_t6[sine_entries];
extern uint32_t sine_u1[sine_entries];
extern uint32_t sine_u2[sine_entries];

// Entry j of sine_t1..sine_t6, in that order (the first reported step).
void build_sine_t_entries(int32_t j);
// Entry j of sine_u1 and sine_u2 (the second reported step).
void build_sine_u_entries(int32_t j);

// ---- Radius and angle per pixel ---------------------------------------------
struct tunnel_entry {
    uint16_t inv_dist;   // 8192 / distance from (160, 120), low 16 bits; 0xffff at the centre
    uint16_t angle;      // 0..255 over half a turn
};
constexpr int tunnel_entries = buffer_pixels;   // 76800, one per buffer element
extern tunnel_entry tunnel_table[tunnel_entries];

// The entry of buffer row r (0..319), column c (0..239), at index r*240 + c.
void build_tunnel_entry(int32_t r, int32_t c);

// ---- Ripple clamp --------------------------------------------------------------
constexpr int clamp_entries = 512;
extern uint8_t clamp_table[clamp_entries];

// Entry k (0..511); the progress reports around it belong to the precalculation.
void build_clamp_entry(int32_t k);

// ---- Light blob -----------------------------------------------------------------
constexpr int light_blob_size = 32;
extern uint8_t light_blob[light_blob_size * light_blob_size];

void build_light_blob();

// ---- Remaps, wave tables and the logo's reveal masks ------------------------
constexpr int row_remap_entries = 256;
constexpr int column_remap_entries = 128;
constexpr int wave_entries = 1024;
constexpr int wave_mask = wave_entries - 1;
constexpr int intro_row_mask_entries = 92;
constexpr int intro_column_mask_entries = 192;
extern uint8_t row_remap[row_remap_entries];
extern uint8_t column_remap[column_remap_entries];
extern int32_t wave_table_a[wave_entries];
extern int32_t wave_table_b[wave_entries];
extern uint8_t intro_row_mask[intro_row_mask_entries];
extern uint8_t intro_column_mask[intro_column_mask_entries];

// row_remap, column_remap, wave_table_a, wave_table_b, then both masks.
void build_remap_and_wave_tables();

// ---- Particles' start state -----------------------------------------------------
constexpr int particle_count = 512;
extern const int32_t particle_spread;   // 4096: lateral range of a particle
extern float particle_x[particle_count];
extern float particle_y[particle_count];
extern float particle_z[particle_count];
extern float particle_speed[particle_count];

// Four rand() values per particle, x, y, z, speed, particle 0 first.
void init_particles();

// ---- Decoded assets ---------------------------------------------------------------
constexpr int tile_block_bytes = 256;          // one 16 x 16 block
constexpr int tile_font_blocks = 128;          // room; 87 are filled
constexpr int tile_font_source_blocks = 87;    // character map + 86 glyphs
extern uint8_t tile_font[tile_font_blocks * tile_block_bytes];

// Turns the 87 blocks of source (tile_font_source in the show) into tile_font:
// line k of a turned block is column k of the source block read bottom-up.
void rotate_tile_font(const uint8_t* source);

constexpr int vertex_sprite_size = 16;
constexpr int vertex_sprite_colour_count = 256;
extern pixel16 vertex_sprite_colours[vertex_sprite_colour_count];
extern uint8_t vertex_sprite_shape[vertex_sprite_size * vertex_sprite_size];

// Decodes 768 bytes laid out as vertex_sprite_source (the show passes that
// asset) into vertex_sprite_colours and vertex_sprite_shape; called by
// build_objects_and_vertex_sprite after the objects are built.
void decode_vertex_sprite(const uint8_t* source);

// ---- Grey ramp ---------------------------------------------------------------------
extern int32_t* grey_ramp_ints;

// The 256-entry grey ramp widened by widen_u16_table into grey_ramp_ints.
void build_grey_ramp();

// ---- Palette bank -------------------------------------------------------------------
constexpr int palette_entries = 256;
constexpr int palette_bank_rows = 64;
using palette_row = pixel16[palette_entries];

// A colour key 0x00BBGGRR: red in byte 0, green in byte 1, blue in byte 2,
// each a 5-bit channel 0..31.
using gradient_key = uint32_t;

extern palette_row palette_bank[palette_bank_rows];
extern palette_row palette_backup[palette_bank_rows];
extern palette_row white_palette;
extern palette_row black_palette;

// Ramps row[first..last] from one step past a to exactly b, per channel in
// single precision; writes nothing when last < first.
void palette_gradient(pixel16* row, gradient_key a, gradient_key b, int32_t first, int32_t last);
// Every gradient row of palette_bank.
void build_palette_bank();
// palette_backup = palette_bank, all 64 rows.
void backup_palette_bank();
// black_palette all 0, white_palette all 0xfffe.
void init_black_white_palettes();

// ---- Precalculation and progress screen -----------------------------------------------
// precalc_all builds every table above in a fixed order and has the 3D objects
// built on the way; five of its steps report on the progress screen, each in
// its own 12-row band from the top, 18 presented updates per step.
constexpr int progress_text_bytes = 40;
constexpr int progress_bands = 20;                // bands that fit on the screen
extern int32_t progress_step;                     // reported steps done, 0..5
extern int32_t progress_index;                    // render target of the next update
extern pixel16* progress_buffers[2];              // the two targets' pixels
extern char progress_text[progress_text_bytes];
extern const int32_t progress_steps_total;        // 6, the second number of every label
extern const int32_t progress_bar_height;         // 12, the pitch of the bands

void precalc_all();
// Draws and presents an update when i is a multiple of n / 16 or i >= n - 2:
// a black bar growing from the screen's centre and the label
// "message (step/6)". n below 16 draws nothing.
void show_progress(const char* message, int32_t i, int32_t n);
// The objects, then the vertex sprite, then the step's 4096 reports.
void build_objects_and_vertex_sprite();
// clamp_table with its 512 reports.
void build_clamp_table();
