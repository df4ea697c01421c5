#include "runner/Runner.h"

namespace runner {

namespace {

// Plays the demo build list until the game's first-launch script replaces it.
constexpr std::string_view kDefaultScript = R"(# The demo: a start scene with a panel, then a level at half speed, and back.
expect key DemoStartVisits missing
until scene DemoStart
expect key DemoStartVisits 1
expect active StartPanel false
wait 1
expect active StartPanel true
until scene DemoLevel 5
expect analytics demo_begin
expect timescale 0.5
wait 4
expect log "spawn limit reached"
call Exit LoadScene
until scene DemoStart
expect timescale 1
expect key DemoStartVisits 2
)";

}  // namespace

std::string_view DefaultScript() { return kDefaultScript; }

}  // namespace runner
