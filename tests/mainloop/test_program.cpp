// The whole program as a process: it starts on the dummy drivers, presents
// frames from its loop and keeps running, with or without the music module
// and with or without an audio device for libmikmod; SIGINT and SIGTERM stop
// it at once, and a terminal it took over is given back.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "child_process.h"

namespace fs = std::filesystem;

namespace {

struct run_case {
    const char* what;
    bool with_module;
    bool dummy_audio;   // without it libmikmod finds no device and the show is silent
};

// A fresh working directory for one run, with the music module or without.
fs::path run_directory(const char* what, bool with_module)
{
    const fs::path dir = fs::temp_directory_path() / ("demo_run_" + std::to_string(getpid()) + "_" + what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path module = fs::path(DEMO_SOURCE_DIR) / "assets" / "plomvastery.mod";
    if (with_module && fs::exists(module)) fs::copy_file(module, dir / "plomvastery.mod");
    return dir;
}

// In the child: the demo in dir with the stop signals at their defaults, as
// in a shell's foreground job, or with SIGINT ignored, as in a background one.
[[noreturn]] void exec_demo(const fs::path& dir, bool sigint_ignored = false)
{
    if (chdir(dir.c_str()) != 0) _exit(100);
    std::signal(SIGINT, sigint_ignored ? SIG_IGN : SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    execl(DEMO_EXECUTABLE, DEMO_EXECUTABLE, static_cast<char*>(nullptr));
    _exit(101);
}

pid_t start_demo(const fs::path& dir, bool dummy_audio)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (dummy_audio) setenv("SDL_AUDIODRIVER", "dummy", 1);
        else unsetenv("SDL_AUDIODRIVER");
        exec_demo(dir);
    }
    return pid;
}

// Starts the demo in a fresh directory, lets it run for a while, and reports
// whether it was still running (not crashed, not ended) when it was stopped.
bool runs_for(const run_case& c, int milliseconds)
{
    const fs::path dir = run_directory(c.what, c.with_module);
    const pid_t pid = start_demo(dir, c.dummy_audio);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    int status = 0;
    const bool still_running = waitpid(pid, &status, WNOHANG) == 0;
    end_for_good(pid);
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

TEST(program, without_a_display_or_a_menu_it_says_so_and_exits_with_status_1)
{
    const fs::path dir = run_directory("no_display", false);
    const std::string command = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=no_such_driver '" DEMO_EXECUTABLE "' 2> errors";
    const int status = std::system(command.c_str());
    std::ifstream errors(dir / "errors");
    std::string first_line;
    std::getline(errors, first_line);
    fs::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(first_line.rfind("demo: cannot open the display: ", 0), 0u) << first_line;
}

constexpr auto stop_limit = std::chrono::seconds(1);

TEST(program, sigint_and_sigterm_end_a_running_show_with_their_own_status)
{
    const struct {
        const char* what;
        int signal_number;
    } cases[] = {{"sigint", SIGINT}, {"sigterm", SIGTERM}};
    for (const auto& c : cases) {
        const fs::path dir = run_directory(c.what, true);
        const pid_t pid = start_demo(dir, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(pid, c.signal_number);
        int status = 0;
        const bool ended = ends_within(pid, stop_limit, status);
        if (!ended) end_for_good(pid);
        fs::remove_all(dir);
        ASSERT_TRUE(ended) << c.what << ": still running a second after the signal";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << c.what << ": status " << status;
    }
}

// SDL's text-mode driver (no display, a terminal) takes the terminal over:
// alternate screen, hidden cursor, mouse reporting, and raw mode, in which
// Ctrl-C arrives as a key. A show stopped either way gives all three back.
enum class stop_by { signal, key };

struct terminal_run {
    int start_error = 0;    // errno of forkpty where the machine gives no pseudo-terminal
    bool ended = false;
    int status = 0;
    std::string screen;     // everything the demo wrote to the terminal
};

terminal_run run_on_the_text_driver(const char* what, stop_by how)
{
    terminal_run run;
    const fs::path dir = run_directory(what, false);
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TERM", "xterm", 1);
        // With SIGINT ignored, only the key itself can stop the show.
        exec_demo(dir, how == stop_by::key);
    }
    if (pid < 0) {
        run.start_error = errno;
        fs::remove_all(dir);
        return run;
    }

    // The terminal's output is read all along, or the show would stall on it.
    const auto started = std::chrono::steady_clock::now();
    bool stopped = false;
    for (;;) {
        if (!stopped && std::chrono::steady_clock::now() - started > std::chrono::milliseconds(1500)) {
            if (how == stop_by::signal) kill(pid, SIGINT);
            else [[maybe_unused]] ssize_t sent = write(terminal, "\x03", 1);
            stopped = true;
        }
        pollfd readable = {terminal, POLLIN, 0};
        if (poll(&readable, 1, 20) > 0) {
            char chunk[65536];
            const ssize_t n = read(terminal, chunk, sizeof chunk);
            if (n <= 0) break;   // the demo has ended and closed its side
            run.screen.append(chunk, static_cast<size_t>(n));
        }
        if (stopped && std::chrono::steady_clock::now() - started > std::chrono::seconds(10)) break;
    }
    close(terminal);
    run.ended = ends_within(pid, stop_limit, run.status);
    if (!run.ended) end_for_good(pid);
    fs::remove_all(dir);
    return run;
}

TEST(program, a_show_stopped_on_the_text_driver_gives_the_terminal_back)
{
    const struct {
        const char* what;
        stop_by how;
    } cases[] = {{"text_driver_sigint", stop_by::signal}, {"text_driver_ctrl_c_key", stop_by::key}};
    for (const auto& c : cases) {
        const terminal_run run = run_on_the_text_driver(c.what, c.how);
        if (run.start_error != 0) GTEST_SKIP() << "no pseudo-terminal on this machine: " << std::strerror(run.start_error);
        ASSERT_TRUE(run.ended) << c.what << ": still running after Ctrl-C";
        EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGINT) << c.what << ": status " << run.status;
        const size_t taken = run.screen.rfind("\x1b[?1049h");
        if (taken == std::string::npos) GTEST_SKIP() << "SDL's text-mode driver did not take the terminal here";
        // Each setting given back after the last time it was taken.
        const struct {
            const char *taken, *given_back;
        } settings[] = {{"\x1b[?1049h", "\x1b[?1049l"}, {"\x1b[?25l", "\x1b[?25h"}, {"1000h", "1000l"}};
        for (const auto& s : settings) {
            const size_t at = run.screen.rfind(s.taken);
            ASSERT_NE(at, std::string::npos) << c.what << ": " << s.taken;
            EXPECT_NE(run.screen.find(s.given_back, at), std::string::npos) << c.what << ": " << s.given_back;
        }
    }
}

}  // namespace
