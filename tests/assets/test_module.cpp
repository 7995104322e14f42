// The music module: it loads in libmikmod, plays to its end in about the
// show's length, changes section near every scene change, stays below full
// scale, is what its generator writes from the score, and never asks the
// player for a random waveform (which would draw from the rand() sequence
// that the show shares with the player).
#include <gtest/gtest.h>

#include <mikmod.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string module_path = std::string(DEMO_SOURCE_DIR) + "/assets/plomvastery.mod";

// The player mixes this many frames per MikMod_Update with the file drivers.
constexpr double frames_per_update = 8192.0;
// A song that never stopped would be caught here, well past the show.
constexpr double give_up_seconds = 400.0;

// Starts libmikmod on the named driver ("nosound" or "wav") as the show
// does, and loads the module; the caller frees it with stop_player.
MODULE* start_player(const char* driver)
{
    static bool registered = false;
    if (!registered) {
        MikMod_RegisterDriver(&drv_nos);
        MikMod_RegisterDriver(&drv_wav);
        MikMod_RegisterAllLoaders();
        registered = true;
    }
    md_device = static_cast<UWORD>(MikMod_DriverFromAlias(driver));
    md_mode |= DMODE_SOFT_MUSIC;
    if (MikMod_Init("") != 0)
        return nullptr;
    return Player_Load(module_path.c_str(), 64, 0);
}

void stop_player(MODULE* module)
{
    Player_Stop();
    Player_Free(module);
    MikMod_Exit();
}

// Where each order position starts, in seconds of mixed audio, estimated
// from the row and tick at which the player stands after each update.
struct song_run {
    double seconds = 0;
    std::vector<double> position_start;
};

song_run play_to_end(MODULE* module)
{
    song_run run;
    Player_Start(module);
    long updates = 0;
    while (Player_Active() && updates * frames_per_update < give_up_seconds * md_mixfreq) {
        MikMod_Update();
        ++updates;
        const auto position = static_cast<size_t>(module->sngpos);
        if (position >= run.position_start.size() && module->bpm > 0) {
            const double tick = (md_mixfreq * 125 / (module->bpm * 50)) / double(md_mixfreq);
            const double now = updates * frames_per_update / md_mixfreq;
            run.position_start.resize(position + 1, -1.0);
            run.position_start[position] =
                now - (module->patpos * module->sngspd + module->vbtick) * tick;
        }
    }
    run.seconds = updates * frames_per_update / md_mixfreq;
    return run;
}

std::vector<uint8_t> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch directory for the wav driver's music.wav, left on destruction.
struct scratch_dir {
    std::string old_dir;
    std::string path;
    scratch_dir()
    {
        char here[4096];
        old_dir = getcwd(here, sizeof here) ? here : ".";
        char name[] = "/tmp/test_module_XXXXXX";
        path = mkdtemp(name) ? name : "";
        if (!path.empty() && chdir(path.c_str()) != 0)
            path.clear();
    }
    ~scratch_dir()
    {
        if (path.empty())
            return;
        std::remove((path + "/music.wav").c_str());
        if (chdir(old_dir.c_str()) == 0)
            rmdir(path.c_str());
    }
};

}  // namespace

TEST(music_module, loads_with_four_channels)
{
    MODULE* module = start_player("nosound");
    ASSERT_NE(module, nullptr) << MikMod_strerror(MikMod_errno);
    EXPECT_GE(module->numchn, 4);
    stop_player(module);
}

TEST(music_module, plays_the_show_length_and_changes_section_at_each_scene)
{
    MODULE* module = start_player("nosound");
    ASSERT_NE(module, nullptr);
    const song_run run = play_to_end(module);
    stop_player(module);

    EXPECT_GE(run.seconds, 220.0);
    EXPECT_LE(run.seconds, 235.0);

    // Scene changes of the show, in ms from its start; some order position
    // must begin within a few ticks of each.
    const int scene_changes_ms[] = {12928, 53376, 80000, 106816, 133440, 186689, 198978};
    for (int change : scene_changes_ms) {
        double nearest = 1e9;
        for (double start : run.position_start)
            if (start >= 0 && std::abs(start - change / 1000.0) < std::abs(nearest))
                nearest = start - change / 1000.0;
        EXPECT_LT(std::abs(nearest), 0.1) << "scene change at " << change << " ms";
    }
}

TEST(music_module, mixes_below_full_scale)
{
    scratch_dir dir;
    ASSERT_FALSE(dir.path.empty());
    MODULE* module = start_player("wav");
    ASSERT_NE(module, nullptr);
    play_to_end(module);
    stop_player(module);  // closes music.wav

    const std::vector<uint8_t> wav = read_file(dir.path + "/music.wav");
    ASSERT_GT(wav.size(), 44u);
    size_t data = 12;  // skip to the "data" chunk past "RIFF" size "WAVE"
    while (data + 8 <= wav.size() && std::string(wav.begin() + data, wav.begin() + data + 4) != "data")
        data += 8 + (wav[data + 4] | wav[data + 5] << 8 | wav[data + 6] << 16 | wav[data + 7] << 24);
    ASSERT_LT(data + 8, wav.size());

    int peak = 0;
    for (size_t i = data + 8; i + 1 < wav.size(); i += 2) {
        const int v = static_cast<int16_t>(wav[i] | wav[i + 1] << 8);
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_LT(peak, 32767) << "the mix reaches full scale";
    EXPECT_GT(peak, 32767 / 8) << "the mix is nearly silent";
}

TEST(music_module, is_what_its_generator_writes_from_the_score)
{
    if (std::system("command -v python3 > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    const std::string check =
        "python3 " + std::string(DEMO_SOURCE_DIR) + "/tools/music/make_module.py --check > /dev/null";
    EXPECT_EQ(std::system(check.c_str()), 0) << "assets/plomvastery.mod is stale: rerun the generator";
}

TEST(music_module, pattern_data_has_no_random_waveform)
{
    // M.K. layout: 20-byte title, 31 sample headers of 30 bytes, song length,
    // restart, 128 orders, the signature, then 1024-byte patterns.
    const std::vector<uint8_t> mod = read_file(module_path);
    constexpr size_t orders_at = 20 + 31 * 30 + 2;
    constexpr size_t patterns_at = orders_at + 128 + 4;
    ASSERT_GT(mod.size(), patterns_at);
    ASSERT_EQ(std::string(mod.begin() + orders_at + 128, mod.begin() + patterns_at), "M.K.");

    int patterns = 0;
    for (size_t i = 0; i < 128; ++i)
        patterns = std::max(patterns, mod[orders_at + i] + 1);
    ASSERT_GE(mod.size(), patterns_at + patterns * 1024u);

    for (int p = 0; p < patterns; ++p)
        for (int cell = 0; cell < 64 * 4; ++cell) {
            const uint8_t* c = &mod[patterns_at + p * 1024 + cell * 4];
            const int effect = c[2] & 0x0f;
            const int command = c[3] >> 4;
            const int waveform = c[3] & 0x03;
            const bool sets_waveform = effect == 0xe && (command == 0x4 || command == 0x7);
            EXPECT_FALSE(sets_waveform && waveform == 3)
                << "pattern " << p << " row " << cell / 4 << " channel " << cell % 4;
        }
}
