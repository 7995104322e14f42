// capture_frames: plays the whole show on the manual clock at a fixed frame
// step, with the music left out, and writes chosen frames as the landscape
// screen shows them (PNG) and/or prints a hash of their render buffer.
// "capture_frames --help" lists the flags. A pick the show never reaches is
// named on stderr and makes the exit status 1; a wrong use gives the usage
// on stderr and status 2.
#include <SDL.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "png_file.h"
#include "show_capture.h"

namespace {

// A pick is filled by the first frame that reaches it and then marked done, so it matches one
// frame at most; scene -1 compares time with the show clock, any other scene compares it with that
// scene's own time.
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

constexpr int32_t max_step = 1000000;

constexpr const char* usage_text =
    "usage: capture_frames [--step MS] [--at LIST] [--out DIR] [--hashes] [--fps]\n"
    "  --step MS   advance the clock MS ms a frame, 1 to 1000000 (default 20)\n"
    "  --at LIST   frames to pick, comma-separated: T is the first frame at or after\n"
    "              show time T ms, S:T the first frame of scene S at or after its\n"
    "              scene time T ms\n"
    "  --out DIR   write each picked frame as DIR/frame_sS_tT.png (needs --at)\n"
    "  --hashes    print \"scene S time T clock C hash H\" for each picked frame,\n"
    "              or for every frame without --at\n"
    "  --fps       draw the frame-rate counter into the frames\n"
    "  --help, -h  print this\n"
    "--hashes or --out is needed.\n";

// Decimal digits only, no sign or spaces, at most max.
bool parse_number(const std::string& text, int32_t max, int32_t& value)
{
    // More than ten digits already exceeds any int32 limit, and capping the length at ten keeps v
    // within int64 (at most 9999999999), so the loop cannot overflow.
    if (text.empty() || text.size() > 10) return false;
    int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // The check comes before the narrowing cast, so the cast is exact.
    if (v > max) return false;
    value = static_cast<int32_t>(v);
    return true;
}

// Appends to picks, so several --at flags add up; "3:500,1200" adds {3, 500} and {-1, 1200}, while
// an empty entry such as ",5", "1,,2", "3:" or ":5" fails in parse_number.
bool parse_picks(const std::string& list, std::vector<frame_pick>& picks)
{
    size_t begin = 0;
    while (true) {
        const size_t comma = list.find(',', begin);
        const std::string entry = list.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        const size_t colon = entry.find(':');
        frame_pick p{-1, 0, false};
        if (colon != std::string::npos && !parse_number(entry.substr(0, colon), INT32_MAX, p.scene)) return false;
        const std::string time_text = colon == std::string::npos ? entry : entry.substr(colon + 1);
        if (!parse_number(time_text, INT32_MAX, p.time)) return false;
        picks.push_back(p);
        if (comma == std::string::npos) return true;
        begin = comma + 1;
    }
}

enum class parse_result { run, help, wrong };

parse_result parse_options(int argc, char** argv, options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A value flag given as the last argument falls through to the final else and is a wrong
        // use.
        const bool has_value = i + 1 < argc;
        if (a == "--help" || a == "-h") return parse_result::help;
        if (a == "--step" && has_value) {
            int32_t step = 0;
            // A step of 0 passes parse_number but is refused here, so the clock always moves.
            if (!parse_number(argv[++i], max_step, step) || step < 1) return parse_result::wrong;
            o.step = static_cast<uint32_t>(step);
        } else if (a == "--at" && has_value) {
            if (!parse_picks(argv[++i], o.picks)) return parse_result::wrong;
        } else if (a == "--out" && has_value && argv[i + 1][0] != '\0') o.out_dir = argv[++i];
        else if (a == "--hashes") o.hashes = true;
        else if (a == "--fps") o.fps = true;
        else return parse_result::wrong;
    }
    // Refuse a run that could write nothing: every PNG comes from a pick.
    if (!o.out_dir.empty() && o.picks.empty()) return parse_result::wrong;
    // --fps alone, or no flags at all, is a wrong use.
    return o.hashes || !o.out_dir.empty() ? parse_result::run : parse_result::wrong;
}

// The screen surface after present_frame, RGB565 widened to 8 bits a channel.
bool write_screen_png(const std::string& path)
{
    // Assumes the 16-bit surface that main opens, read row by row through pitch because rows can
    // be wider than screen_width pixels.
    rgba_image image = make_image(screen_width, screen_height);
    const auto* base = static_cast<const uint8_t*>(screen_surface->pixels);
    for (int y = 0; y < screen_height; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(base + y * screen_surface->pitch);
        for (int x = 0; x < screen_width; ++x) {
            uint8_t* px = pixel_at(image, x, y);
            // The low bits of each widened channel stay zero: white 0xFFFF becomes 248, 252, 248,
            // and pure red 0xF800 becomes 248, 0, 0.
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
    // Every open pick that this frame reaches is marked, so two picks can share one frame.
    bool any = false;
    for (frame_pick& p : picks) {
        if (p.done) continue;
        // Example with --step 300: frames come at show times 0, 300, 600, 900 and 1200, so pick
        // 1000 is filled at 1200; a scene pick whose scene ends before its time is never filled.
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
    const parse_result parsed = parse_options(argc, argv, o);
    if (parsed != parse_result::run) {
        // Help goes to stdout with status 0, a wrong use to stderr with status 2.
        std::fputs(usage_text, parsed == parse_result::help ? stdout : stderr);
        return parsed == parse_result::help ? 0 : 2;
    }
    // The last argument 0 keeps an SDL_VIDEODRIVER already set in the environment; otherwise the
    // dummy driver runs without a window.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 ||
        !(screen_surface = SDL_SetVideoMode(screen_width, screen_height, 16, SDL_HWSURFACE))) {
        std::fprintf(stderr, "capture_frames: no display: %s\n", SDL_GetError());
        return 1;
    }

    constexpr uint32_t show_start = 0;
    // show_prepare presents progress frames, so it must follow the SDL_SetVideoMode above.
    show_prepare(show_start);
    fps_visible = o.fps ? 1 : 0;
    while (quit_requested == 0) {
        // The scene index and the clock are read before frame_step and the scene time after it,
        // and these three values are what each report and file name shows.
        const int32_t scene = scene_index;
        const int32_t show_ms = wrap_sub(demo_clock_ms(), static_cast<int32_t>(show_start));
        frame_step();
        const int32_t scene_ms = scene_time;
        present_frame(&render_targets[draw_index]);
        // Without picks every frame is chosen, which only prints hashes, since --out needs picks.
        const bool chosen = o.picks.empty() || picked(o.picks, scene, scene_ms, show_ms);
        if (chosen && o.hashes)
            std::printf("scene %d time %d clock %d hash 0x%016" PRIx64 "\n", scene, scene_ms, show_ms,
                        frame_hash(frame_pixels[draw_index]));
        // The file name holds only the scene and scene time.
        if (chosen && !o.picks.empty() && !o.out_dir.empty()) {
            const std::string path = o.out_dir + "/frame_s" + std::to_string(scene) + "_t" + std::to_string(scene_ms) + ".png";
            // The run stops at the first failed write, and any later picks go unreported.
            if (!write_screen_png(path)) return 1;   // write_png has said why
        }
        // Alternates between render targets 0 and 1.
        draw_index = (draw_index + 1) & 1;
        // Without picks the loop runs until quit_requested is set.
        if (!o.picks.empty() && all_done(o.picks)) break;
        // The clock advances only after a frame, so the first frame is at show_start.
        clock_advance_manual(o.step);
    }
    bool missed = false;
    for (const frame_pick& p : o.picks) {
        if (p.done) continue;
        missed = true;
        if (p.scene < 0) std::fprintf(stderr, "capture_frames: no frame at %d\n", p.time);
        else std::fprintf(stderr, "capture_frames: no frame at %d:%d\n", p.scene, p.time);
    }
    // Status 1 when any pick was never reached, after each one is named.
    return missed ? 1 : 0;
}
