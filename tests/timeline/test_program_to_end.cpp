// The built demo as a process, played to its end on the dummy drivers: it
// runs the show's real 228 seconds, then fails to hand over to the menu
// program, which does not exist here, and exits with main's -1 (status 255).
// Slow by nature: skip it with ctest -E slow or --gtest_filter=-*slow*.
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

constexpr int show_seconds = 228;
constexpr int timeout_seconds = show_seconds + 120;   // start-up and a slow machine

TEST(program_slow, plays_the_whole_show_and_ends_by_itself_after_the_credits)
{
    const fs::path dir = fs::temp_directory_path() / ("demo_to_end_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path module = fs::path(DEMO_SOURCE_DIR) / "assets" / "plomvastery.mod";
    if (fs::exists(module)) fs::copy_file(module, dir / "plomvastery.mod");

    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(100);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(DEMO_EXECUTABLE, DEMO_EXECUTABLE, static_cast<char*>(nullptr));
        _exit(101);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() - started < std::chrono::seconds(timeout_seconds)) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    fs::remove_all(dir);

    ASSERT_TRUE(ended) << "still running after " << timeout_seconds << " s";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    // The scenes change on the clock, so the show cannot end much sooner.
    EXPECT_GE(seconds, show_seconds - 1);
}

}  // namespace
