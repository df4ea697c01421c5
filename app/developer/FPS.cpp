/*
 * Counts frames in Update and, on a repeating timer armed by Start, turns the count into a
 * coloured label before starting over. DisplayFrames reads the target rate from the device and
 * does not use that count.
 */
#include "app/developer/FPS.h"

#include <string>

#include "app/NotificationCentre.h"
#include "platform/device/Device.h"
#include "platform/ui/Graphic.h"

namespace {

const engine::Color kRed(1, 0, 0, 1);
const engine::Color kYellow(1, 0.92156863f, 0.015686275f, 1);
const engine::Color kGreen(0, 1, 0, 1);

}  // namespace

// At 27 frames Android gives yellow, any other platform red.
engine::Color FPS::ColourFor(int framesPerInterval, std::string_view platform) {
    if (platform == kAndroid) return framesPerInterval < 25 ? kRed : framesPerInterval < 30 ? kYellow : kGreen;
    return framesPerInterval < 30 ? kRed : framesPerInterval <= 50 ? kYellow : kGreen;
}

void FPS::Start() {
    if (!text) text = GetComponent<engine::Text>();
    InvokeRepeating("UpdateFPS", UpdateInterval, UpdateInterval);
}

void FPS::Update() { ++frames; }

void FPS::UpdateFPS() {
    if (text) {
        text->text = "FPS: " + std::to_string(frames);
        text->color = ColourFor(frames, engine::Device::platformName());
    }
    // Cleared even without a text, so a count never spans two intervals.
    frames = 0;
}

void FPS::DisplayFrames() { NotificationCentre::ShowMessage(std::to_string(engine::Device::targetFrameRate())); }
