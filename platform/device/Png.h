#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/ui/Color.h"

namespace engine {

// 8-bit red, green, blue, alpha pixels, rows from the top.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, Color fill = Color::Clear());
    void Set(int x, int y, Color c);
    Color Get(int x, int y) const;
};

// The bytes of a compressed 8-bit RGBA PNG file of the pixels, written by libpng; empty (and an error in the
// log) when libpng refuses them, as it does an image without pixels.
std::vector<std::uint8_t> EncodePng(const PixelBuffer& pixels);
// Writes the file, making its folder; false (and an error in the log) when it cannot.
bool WritePng(const std::filesystem::path& path, const PixelBuffer& pixels);

// What the screen shows, as far as a headless engine draws it: the main camera's background colour (or the one
// given) over the screen's size (or the one given).
class ScreenCapture {
public:
    static PixelBuffer Capture(int width = 0, int height = 0, std::optional<Color> clear = std::nullopt);
    static bool CaptureScreenshot(const std::filesystem::path& path);
};

}  // namespace engine
