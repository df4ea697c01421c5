#pragma once

#include <filesystem>

#include "platform/device/Png.h"

namespace engine {
class Camera;
}

// Screenshots with a transparent background, for the store pages: a camera rendered once to an off-screen
// target and written as a PNG file.
class CaptureScreenshot {
public:
    // One render on transparent black; what the scene does not cover stays transparent.
    static bool SimpleCaptureTransparentScreenshot(engine::Camera* camera, int width, int height,
                                                   const std::filesystem::path& path);
    // Two renders, on opaque black and on opaque white, from which each pixel's coverage is recovered: also
    // half-transparent effects come out right.
    static bool CaptureTransparentScreenshot(engine::Camera* camera, int width, int height,
                                             const std::filesystem::path& path);

    // alpha = black.red - white.red + 1; colour = the black render's colour / alpha (all 0 where alpha is 0).
    static engine::PixelBuffer CombineBackgrounds(const engine::PixelBuffer& onBlack, const engine::PixelBuffer& onWhite);
};
