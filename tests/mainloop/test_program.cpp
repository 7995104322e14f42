// The whole program as a process: it starts on the dummy drivers, presents
// frames from its loop and keeps running, with or without the music module
// and with or without an audio device for libmikmod.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct run_case {
    const char* what;
    bool with_module;
    bool dummy_audio;   // without it libmikmod finds no device and the show is silent
};

// Starts the demo in a fresh directory, lets it run for a while, and reports
// whether it was still running (not crashed, not ended) when it was stopped.
bool runs_for(const run_case& c, int milliseconds)
{
    const fs::path dir = fs::temp_directory_path() / ("demo_run_" + std::to_string(getpid()) + "_" + c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path module = fs::path(DEMO_SOURCE_DIR) / "assets" / "plomvastery.mod";
    if (c.with_module && fs::exists(module)) fs::copy_file(module, dir / "plomvastery.mod");

    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(100);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (c.dummy_audio) setenv("SDL_AUDIODRIVER", "dummy", 1);
        else unsetenv("SDL_AUDIODRIVER");
        execl(DEMO_EXECUTABLE, DEMO_EXECUTABLE, static_cast<char*>(nullptr));
        _exit(101);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    int status = 0;
    const bool still_running = waitpid(pid, &status, WNOHANG) == 0;
    // SIGTERM becomes a quit event that the show drops on purpose: stop it for good.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    fs::remove_all(dir);
    return still_running;
}

TEST(program, starts_and_keeps_running_on_the_dummy_drivers)
{
    const run_case cases[] = {
        {"module_dummy_audio", true, true},
        {"no_module", false, true},
        {"module_no_audio_device", true, false},
    };
    for (const auto& c : cases) EXPECT_TRUE(runs_for(c, 3000)) << c.what;
}

}  // namespace
