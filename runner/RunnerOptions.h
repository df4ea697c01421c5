#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "runner/Layers.h"

namespace runner {

// What a run of kirue is set up with. The defaults are a phone fresh out of the box on 2026-01-01.
struct RunnerOptions {
    std::optional<std::string> savePath;    // none: a fresh temporary save, removed at exit
    std::optional<std::string> scriptPath;  // none: the built-in default script
    std::uint64_t seed = 0;
    int fps = 60;
    int memoryMb = 4096;
    int screenWidth = 2400;
    int screenHeight = 1080;
    bool systemClock = false;
    bool debugBuild = false;  // the device reports a debug build: the developer aids are in the scenes
    engine::DateTime clockStart = engine::DateTime::FromParts(2026, 1, 1, 0, 0, 0, engine::DateKind::Utc).value();
    bool quiet = false;
    bool help = false;
    ServiceChoices services;
};

struct ParsedOptions {
    RunnerOptions options;
    std::string error;  // empty when the arguments were good
    bool ok() const { return error.empty(); }
};

// The arguments after the program name. An unknown option, a missing value or a bad value gives an error
// that names the option.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The --help text: the options and the script language.
std::string HelpText();

}  // namespace runner
