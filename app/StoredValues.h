#pragma once

#include <string>
#include <string_view>

// Reads of stored integers that a bad save cannot break: a key that holds another type, or a value outside what
// its owner can use, gives the owner's default with a warning naming the owner and the key. Nothing is deleted
// or rewritten, so the save stays as it was.
namespace stored_values {

// A missing key gives the fallback silently; a key of another type gives it with a warning.
int Int(std::string_view owner, std::string_view key, int fallback);
// As Int, and a value outside min..max also gives the fallback with a warning.
int IntInRange(std::string_view owner, std::string_view key, int fallback, int min, int max);
// A missing key gives the fallback silently; a float stored as an integer is read as its value.
float Float(std::string_view owner, std::string_view key, float fallback);
// A missing key gives the fallback silently; a key of another type gives it with a warning.
std::string Text(std::string_view owner, std::string_view key, std::string_view fallback);

}  // namespace stored_values
