#include "runner/Runner.h"
#include "scenes/DemoScenes.h"

namespace runner {

// The demo's script stands in until the game's first-launch script replaces it.
std::string_view DefaultScript() { return DemoScript(); }

}  // namespace runner
