/*
 * Captures the screen as PNG files with transparency. Both public captures check their input,
 * render, and pass the pixels to Write, and they return false if the check or the writing fails.
 * The simple one renders once on a clear background, while the other renders on black and on white
 * and lets CombineBackgrounds work out the alpha.
 */
#include "app/developer/CaptureScreenshot.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/effects/Camera.h"

namespace {

// The headless engine draws only the camera's background, so a render is the capture of the screen with the
// clear colour given.
engine::PixelBuffer Render(int width, int height, engine::Color clear) {
    return engine::ScreenCapture::Capture(width, height, clear);
}

// The camera is tested for presence only; Render does not take it.
bool Usable(const engine::Camera* camera, int width, int height) {
    if (!camera) {
        engine::Log::Warning("CaptureScreenshot: no camera to render.");
        return false;
    }
    if (width <= 0 || height <= 0) {
        engine::Log::Warning("CaptureScreenshot: a capture of ", width, "x", height, " pixels has no pixels.");
        return false;
    }
    return true;
}

bool Write(const std::filesystem::path& path, const engine::PixelBuffer& pixels) {
    if (engine::WritePng(path, pixels)) return true;
    engine::Log::Error("CaptureScreenshot: the screenshot ", path.string(), " could not be written.");
    return false;
}

}  // namespace

bool CaptureScreenshot::SimpleCaptureTransparentScreenshot(engine::Camera* camera, int width, int height,
                                                           const std::filesystem::path& path) {
    if (!Usable(camera, width, height)) return false;
    return Write(path, Render(width, height, engine::Color::Clear()));
}

bool CaptureScreenshot::CaptureTransparentScreenshot(engine::Camera* camera, int width, int height,
                                                     const std::filesystem::path& path) {
    if (!Usable(camera, width, height)) return false;
    return Write(path, CombineBackgrounds(Render(width, height, engine::Color::Black()),
                                          Render(width, height, engine::Color::White())));
}

engine::PixelBuffer CaptureScreenshot::CombineBackgrounds(const engine::PixelBuffer& onBlack,
                                                          const engine::PixelBuffer& onWhite) {
    // The common size keeps every read inside both buffers when they differ.
    const int width = std::min(onBlack.width, onWhite.width);
    const int height = std::min(onBlack.height, onWhite.height);
    engine::PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Color black = onBlack.Get(x, y);
            // Over black a pixel shows colour x alpha, and over white it shows that plus 1 -
            // alpha, so the difference yields alpha. Red 0.25 on black and 0.75 on white give 0.25
            // - 0.75 + 1 = 0.5, and the true red is 0.25 / 0.5 = 0.5. One channel is enough, since
            // both backgrounds are grey tones.
            const float alpha = std::clamp(black.r - onWhite.Get(x, y).r + 1, 0.f, 1.f);
            // An alpha of 0 is handled apart because the colour is divided by it.
            out.Set(x, y, alpha <= 0 ? engine::Color::Clear()
                                     : engine::Color(black.r / alpha, black.g / alpha, black.b / alpha, alpha));
        }
    return out;
}
