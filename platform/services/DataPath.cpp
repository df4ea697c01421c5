/*
 * Builds paths under the data folder, reading the environment on every call, so a changed variable
 * applies from the next path.
 */
#include "platform/services/DataPath.h"

#include <cstdlib>

#ifndef KIRUE_DATA_DIR
#define KIRUE_DATA_DIR "data"
#endif

namespace engine {

std::filesystem::path DataFolder() {
    if (const char* folder = std::getenv("KIRUE_DATA_DIR"); folder && *folder) return folder;
    return KIRUE_DATA_DIR;
}

std::filesystem::path DataPath(std::string_view relative) { return DataFolder() / std::filesystem::path(relative); }

}  // namespace engine
