// The script that plays the built show (tools/play_show.sh, which the run
// command ends in): without a display it says how long the show lasts and how
// to stop it, it says so when the music module is missing, and whatever stops
// the script stops the show it started, before the script ends with the
// signal's own status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "child_process.h"

namespace fs = std::filesystem;

namespace {

const std::string script = std::string(DEMO_SOURCE_DIR) + "/tools/play_show.sh";

// A build directory of its own: the demo, and the module or not.
fs::path play_directory(const char* what, bool with_module)
{
    const fs::path dir = fs::temp_directory_path() / ("demo_play_" + std::to_string(getpid()) + "_" + what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_symlink(DEMO_EXECUTABLE, dir / "demo");
    if (with_module) fs::copy_file(fs::path(DEMO_SOURCE_DIR) / "assets" / "plomvastery.mod", dir / "plomvastery.mod");
    return dir;
}

// The script in a process group of its own, as a shell's foreground job with
// no display; what it prints goes to dir/said.
pid_t start_script(const fs::path& dir)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
        const int said = open((dir / "said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (said < 0 || dup2(said, STDOUT_FILENO) < 0) _exit(100);
        execl("/bin/bash", "bash", script.c_str(), dir.c_str(), static_cast<char*>(nullptr));
        _exit(101);
    }
    setpgid(pid, pid);   // either side may get there first
    return pid;
}

std::string read_all(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(play_script, a_stop_of_the_script_stops_its_show_and_ends_with_the_signal)
{
    const struct {
        const char* what;
        int signal_number;
        bool to_group;   // as a Ctrl-C in the terminal sends it
        bool with_module;
    } cases[] = {
        {"sigterm", SIGTERM, false, true},
        {"sighup", SIGHUP, false, true},
        {"sigint", SIGINT, false, true},
        {"ctrl_c_without_module", SIGINT, true, false},
    };
    for (const auto& c : cases) {
        const fs::path dir = play_directory(c.what, c.with_module);
        const pid_t pid = start_script(dir);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(c.to_group ? -pid : pid, c.signal_number);
        int status = 0;
        const bool ended = ends_within(pid, std::chrono::seconds(2), status);
        // The script waits for its show, so nothing of its group is left.
        const bool group_left = kill(-pid, 0) == 0;
        kill(-pid, SIGKILL);
        if (!ended) waitpid(pid, &status, 0);
        const std::string said = read_all(dir / "said");
        fs::remove_all(dir);

        ASSERT_TRUE(ended) << c.what << ": the script still runs";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << c.what << ": status " << status;
        EXPECT_FALSE(group_left) << c.what << ": the show plays on without the script";
        EXPECT_NE(said.find("228 seconds; press Ctrl-C to stop it"), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(said.find("No music module plomvastery.mod") != std::string::npos, !c.with_module) << c.what << ": " << said;
    }
}

}  // namespace
