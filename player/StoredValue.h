#pragma once

#include <string>
#include <string_view>

// Typed reads of the settings store for values a save may hold in the wrong type: a missing key gives the
// fallback quietly, a key of another type gives the fallback with a warning naming its reader. Nothing is
// deleted or rewritten.
namespace stored_value {

int Int(std::string_view key, int fallback, std::string_view reader);
float Float(std::string_view key, float fallback, std::string_view reader);
std::string Text(std::string_view key, std::string_view fallback, std::string_view reader);

}  // namespace stored_value
