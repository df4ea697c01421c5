/*
 * Builds a timestamped path and hands it, with the main camera and the screen size, to one of two
 * screenshot routines chosen by UseSimple. Capture runs from OnEnable and from the timer that
 * Start arms, and reads the clock, camera and size anew each time.
 */
#include "app/developer/TriggerCapture.h"

#include <cstdio>

#include "app/developer/CaptureScreenshot.h"
#include "platform/device/Device.h"
#include "platform/effects/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"

std::string TriggerCapture::FileName(const engine::DateTime& t) {
    // The division gives the ticks in a millisecond and the remainder drops whole seconds, so 1.25
    // s yields 250.
    const int millisecond = int((t.ticks / (engine::DateTime::kTicksPerSecond / 1000)) % 1000);
    char name[64];
    std::snprintf(name, sizeof name, "Screenshots/capture_%04d-%02d-%02d_%02d-%02d-%02d-%03d.png", t.Year(), t.Month(),
                  t.Day(), t.Hour(), t.Minute(), t.Second(), millisecond);
    return name;
}

std::filesystem::path TriggerCapture::SaveFolder() {
    std::error_code error;
    if (auto* file = dynamic_cast<engine::SqliteStore*>(engine::Prefs::Current().get())) {
        std::filesystem::path save = std::filesystem::absolute(file->Path(), error);
        // The error code replaces an exception; if the path cannot be made absolute, the stored
        // path's own parent is used.
        return (error ? std::filesystem::path(file->Path()) : save).parent_path();
    }
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path(".") : temporary;
}

void TriggerCapture::OnEnable() { Capture(); }

void TriggerCapture::Start() { InvokeRepeating("Capture", 0, kPeriod); }

void TriggerCapture::Capture() {
    const std::filesystem::path path = SaveFolder() / FileName(engine::Engine::Current().clock().Now());
    engine::Camera* camera = engine::Camera::main();
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (UseSimple) CaptureScreenshot::SimpleCaptureTransparentScreenshot(camera, width, height, path);
    else CaptureScreenshot::CaptureTransparentScreenshot(camera, width, height, path);
}
