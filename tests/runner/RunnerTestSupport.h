#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "runner/Runner.h"

namespace runnertest {

struct RunResult {
    int status = -1;
    std::string out;
};

inline RunResult RunText(const std::string& script, runner::RunnerOptions options = {}) {
    std::ostringstream out;
    RunResult result;
    result.status = runner::RunScript(options, script, out);
    result.out = out.str();
    return result;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kirue-runner-test-XXXXXX").string();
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
