#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "runner/Runner.h"
#include "scenes/DemoScenes.h"

namespace {

// Runs a script in a child process; returns its timeline and its status. Without a script text, the demo's or the
// built-in one.
std::string TimelineOfChild(std::uint64_t seed, bool demo = true, const std::string* script = nullptr) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "pipe failed";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        runner::RunnerOptions options;
        options.seed = seed;
        std::ostringstream out, err;
        int status = script  ? runner::RunScript(options, *script, out, err)
                     : demo ? runner::RunScript(options, DemoScript(), out, err, DemoBuildList())
                            : runner::RunScript(options, runner::DefaultScript(), out, err);
        out << "status " << status << "\n";
        const std::string text = out.str();
        std::size_t written = 0;
        while (written < text.size()) {
            ssize_t n = ::write(pipeFds[1], text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += std::size_t(n);
        }
        ::close(pipeFds[1]);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

// The demo's scenes draw from the seeded random source, so a seed shows in its timeline.
TEST(Determinism, SameSeedSameTimelineOtherSeedAnother) {
    const std::string first = TimelineOfChild(7);
    const std::string second = TimelineOfChild(7);
    const std::string other = TimelineOfChild(8);
    ASSERT_NE(first.find("status 0"), std::string::npos) << first;
    ASSERT_NE(first.find("spawn 3 at"), std::string::npos) << first;
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

// The game's own first launch, as kirue plays it with no arguments, is the same run twice.
TEST(Determinism, TheBuiltInScriptRunsTheSameTwice) {
    const std::string first = TimelineOfChild(3, false);
    ASSERT_NE(first.find("status 0"), std::string::npos) << first;
    EXPECT_EQ(first, TimelineOfChild(3, false));
}

// The whole tutorial course, from the first launch to the first shrine, plays the same on one seed.
TEST(Determinism, TheTutorialCourseRunsTheSameTwiceOnOneSeed) {
    std::ifstream file(std::string(KIRUE_DATA_DIR) + "/scripts/tutorial-course.kirue");
    ASSERT_TRUE(file) << "tutorial-course.kirue is missing";
    std::stringstream text;
    text << file.rdbuf();
    const std::string script = text.str();
    const std::string first = TimelineOfChild(5, false, &script);
    ASSERT_NE(first.find("status 0"), std::string::npos) << first;
    EXPECT_EQ(first, TimelineOfChild(5, false, &script));
}

}  // namespace
