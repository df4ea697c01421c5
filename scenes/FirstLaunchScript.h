#pragma once

#include <string_view>

// The runner's built-in script: a first launch on a fresh save with no network, from the start scene through
// the first-run panel and the loading screen into the first level.
std::string_view FirstLaunchScript();
