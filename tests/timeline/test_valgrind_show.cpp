// The whole show under Valgrind's memcheck: this program runs itself again
// under valgrind with only the disabled show test selected, which plays every
// scene and every switch from the start-up state on the manual clock at a
// coarse frame step. Any invalid access, uninitialised value reaching a
// branch or definitely lost block fails it; the tables and buffers that are
// allocated once and kept to the end are "still reachable" and do not count.
// Skipped where valgrind is missing and in sanitizer builds, whose shadow
// memory valgrind cannot run beside.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../tools/capture/show_capture.h"
#include "sdl_screen.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized_build = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized_build = true;
#else
constexpr bool sanitized_build = false;
#endif
#else
constexpr bool sanitized_build = false;
#endif

constexpr uint32_t frame_ms = 40;
// Well past the show's 228 s: a show that never asks to quit fails, not hangs.
constexpr int32_t max_frames = 240000 / static_cast<int32_t>(frame_ms);
constexpr char child_test[] = "valgrind_show.DISABLED_whole_show_at_a_coarse_step";

std::string own_path()
{
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), static_cast<size_t>(n)) : std::string();
}

bool valgrind_installed()
{
    return std::system("command -v valgrind >/dev/null 2>&1") == 0;
}

// Runs command through the shell; returns its exit status and, in output,
// what it wrote to standard output and standard error.
int run_capturing(const std::string& command, std::string& output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Run only inside valgrind, by the test below.
TEST(valgrind_show, DISABLED_whole_show_at_a_coarse_step)
{
    ASSERT_NE(open_dummy_screen(), nullptr);
    show_prepare(0);
    fps_visible = 1;
    std::vector<int32_t> order;
    int32_t frame = 0;
    for (; quit_requested == 0 && frame < max_frames; ++frame) {
        if (order.empty() || order.back() != scene_index) order.push_back(scene_index);
        frame_step();
        present_frame(&render_targets[draw_index]);
        draw_index = (draw_index + 1) & 1;
        clock_advance_manual(frame_ms);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 8}));
    EXPECT_EQ(quit_requested, 1);
}

TEST(valgrind_show, the_whole_show_runs_clean_under_memcheck)
{
    if (sanitized_build) GTEST_SKIP() << "valgrind does not run beside AddressSanitizer";
    if (!valgrind_installed()) GTEST_SKIP() << "valgrind is not installed";
    const std::string self = own_path();
    ASSERT_FALSE(self.empty());

    const std::string command = "valgrind --error-exitcode=1 --leak-check=full --track-origins=yes '" + self +
                                "' --gtest_also_run_disabled_tests --gtest_filter=" + child_test;
    std::string output;
    const int status = run_capturing(command, output);
    EXPECT_EQ(status, 0);
    // A filter that matched nothing would also exit 0.
    EXPECT_NE(output.find(std::string("[       OK ] ") + child_test), std::string::npos);
    EXPECT_NE(output.find("ERROR SUMMARY: 0 errors"), std::string::npos);
    if (HasFailure()) std::fputs(output.c_str(), stderr);
}

}  // namespace
