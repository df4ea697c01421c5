#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "runner/RunnerOptions.h"

namespace runner {

// Exit statuses of kirue.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a command failed or an expectation did not hold (the line is printed)
inline constexpr int kExitUsage = 2;   // bad options, a script file that cannot be read, a save that is not a file

// Plays a script on the game as the options set it up and prints the timeline to `out` (failures too).
// What goes wrong with the save file goes to `err` as well, also when the options ask for quiet.
// Returns kExitOk when every command ran and every expectation held, kExitFailed otherwise.
int RunScript(const RunnerOptions& options, std::string_view scriptText, std::ostream& out, std::ostream& err);
// The same on another build list than the game's (tests of the runner itself).
int RunScript(const RunnerOptions& options, std::string_view scriptText, std::ostream& out, std::ostream& err,
              const engine::BuildList& buildList);

// The whole program: options, --help, reading the script, the run. Usage errors go to `err`.
int RunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The script played when --script is not given.
std::string_view DefaultScript();

}  // namespace runner
