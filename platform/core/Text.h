#pragma once

#include <string_view>

namespace engine {

// The text without the spaces, tabs and carriage returns around it (config lines, option values).
inline std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace engine
