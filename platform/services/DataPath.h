#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The game's data folder: the KIRUE_DATA_DIR environment variable when set and not empty, else the folder the
// build was configured with.
std::filesystem::path DataFolder();

// A file of the data folder; `relative` is a path of the code's own choosing, never outside input.
std::filesystem::path DataPath(std::string_view relative);

}  // namespace engine
