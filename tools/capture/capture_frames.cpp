// capture_frames: plays the whole show on the manual clock at a fixed frame
// step, with the music left out, and writes chosen frames as the landscape
// screen shows them (PNG) and/or prints a hash of their render buffer.
//
//   capture_frames [--step MS] [--at LIST] [--out DIR] [--hashes] [--fps]
//
// LIST is comma-separated; an entry T picks the first frame at or after show
// time T (ms since scene 0 began), an entry S:T the first frame of scene S
// whose scene time is T or more. Without --at, --hashes prints every frame.
// Each printed line reads "scene S time T clock C hash H".
#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "png_file.h"
#include "show_capture.h"

namespace {

struct frame_pick {
    int32_t scene;   // -1: pick by show time
    int32_t time;
    bool done;
};

struct options {
    uint32_t step = 20;
    std::vector<frame_pick> picks;
    std::string out_dir;
    bool hashes = false;
    bool fps = false;
};

bool parse_picks(const char* list, std::vector<frame_pick>& picks)
{
    std::string rest = list;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string entry = rest.substr(0, comma);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        const size_t colon = entry.find(':');
        char* end = nullptr;
        frame_pick p{-1, 0, false};
        if (colon != std::string::npos) {
            p.scene = static_cast<int32_t>(std::strtol(entry.c_str(), &end, 10));
            if (end != entry.c_str() + colon) return false;
        }
        const char* time_text = entry.c_str() + (colon == std::string::npos ? 0 : colon + 1);
        p.time = static_cast<int32_t>(std::strtol(time_text, &end, 10));
        if (end == time_text || *end != '\0') return false;
        picks.push_back(p);
    }
    return true;
}

bool parse_options(int argc, char** argv, options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--step" && has_value) o.step = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--at" && has_value) { if (!parse_picks(argv[++i], o.picks)) return false; }
        else if (a == "--out" && has_value) o.out_dir = argv[++i];
        else if (a == "--hashes") o.hashes = true;
        else if (a == "--fps") o.fps = true;
        else return false;
    }
    return o.step > 0;
}

// The screen surface after present_frame, RGB565 widened to 8 bits a channel.
bool write_screen_png(const std::string& path)
{
    rgba_image image = make_image(screen_width, screen_height);
    const auto* base = static_cast<const uint8_t*>(screen_surface->pixels);
    for (int y = 0; y < screen_height; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(base + y * screen_surface->pitch);
        for (int x = 0; x < screen_width; ++x) {
            uint8_t* px = pixel_at(image, x, y);
            px[0] = static_cast<uint8_t>((row[x] >> 11) << 3);
            px[1] = static_cast<uint8_t>(((row[x] >> 5) & 0x3f) << 2);
            px[2] = static_cast<uint8_t>((row[x] & 0x1f) << 3);
            px[3] = 255;
        }
    }
    return write_png(path, image);
}

// Marks and reports whether this frame is the one an unfilled pick asks for.
bool picked(std::vector<frame_pick>& picks, int32_t scene, int32_t scene_ms, int32_t show_ms)
{
    bool any = false;
    for (frame_pick& p : picks) {
        if (p.done) continue;
        const bool hit = p.scene < 0 ? show_ms >= p.time : scene == p.scene && scene_ms >= p.time;
        if (hit) p.done = any = true;
    }
    return any;
}

bool all_done(const std::vector<frame_pick>& picks)
{
    for (const frame_pick& p : picks)
        if (!p.done) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    options o;
    if (!parse_options(argc, argv, o)) {
        std::fprintf(stderr, "usage: capture_frames [--step MS] [--at T|S:T,...] [--out DIR] [--hashes] [--fps]\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) return 1;
    screen_surface = SDL_SetVideoMode(screen_width, screen_height, 16, SDL_HWSURFACE);
    if (!screen_surface) return 1;

    constexpr uint32_t show_start = 0;
    show_prepare(show_start);
    fps_visible = o.fps ? 1 : 0;
    while (quit_requested == 0) {
        const int32_t scene = scene_index;
        const int32_t show_ms = wrap_sub(demo_clock_ms(), static_cast<int32_t>(show_start));
        frame_step();
        const int32_t scene_ms = scene_time;
        present_frame(&render_targets[draw_index]);
        const bool chosen = o.picks.empty() || picked(o.picks, scene, scene_ms, show_ms);
        if (chosen && o.hashes)
            std::printf("scene %d time %d clock %d hash 0x%016" PRIx64 "\n", scene, scene_ms, show_ms,
                        frame_hash(frame_pixels[draw_index]));
        if (chosen && !o.picks.empty() && !o.out_dir.empty()) {
            const std::string path = o.out_dir + "/frame_s" + std::to_string(scene) + "_t" + std::to_string(scene_ms) + ".png";
            if (!write_screen_png(path)) return 1;
        }
        draw_index = (draw_index + 1) & 1;
        if (!o.picks.empty() && all_done(o.picks)) break;
        clock_advance_manual(o.step);
    }
    return 0;
}
