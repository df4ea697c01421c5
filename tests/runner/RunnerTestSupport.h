/*
 * Runs a runner script in-process and hands back its exit status with both output streams as
 * strings for tests to search. A second helper owns a fresh temporary directory for one scope and
 * removes it with its contents at the end.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "runner/Runner.h"
#include "scenes/DemoScenes.h"

namespace runnertest {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a script on the demo build list, which stays the same whatever the game's scenes become.
inline RunResult RunText(std::string_view script, runner::RunnerOptions options = {}) {
    std::ostringstream out, err;
    RunResult result;
    result.status = runner::RunScript(options, script, out, err, DemoBuildList());
    result.out = out.str();
    result.err = err.str();
    return result;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kirue-runner-test-XXXXXX").string();
        // mkdtemp rewrites the X's in place, so it needs the string's writable buffer. If it
        // fails, path stays empty and the destructor removes nothing.
        if (char* made = ::mkdtemp(pattern.data())) path = made;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path;
};

}  // namespace runnertest
