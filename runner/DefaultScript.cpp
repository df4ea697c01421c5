#include "runner/Runner.h"
#include "scenes/FirstLaunchScript.h"

namespace runner {

// The game's first launch, written beside its scenes.
std::string_view DefaultScript() { return FirstLaunchScript(); }

}  // namespace runner
