#pragma once

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/Color.h"

namespace engine {
class Text;
}

// The frame-rate overlay: once an interval, the frames counted since the last one, coloured by how they
// compare with what the platform should hold. Tapping it shows the target frame rate as a toast.
class FPS : public engine::Component {
    KIRUE_ENTRY_POINTS(FPS, engine::Component)
public:
    static constexpr std::string_view kAndroid = "Android";

    float UpdateInterval = 1;
    engine::Ref<engine::Text> text;  // its own text
    int frames = 0;

    // Android phones hold 30 frames; elsewhere 50 and more is smooth.
    static engine::Color ColourFor(int framesPerInterval, std::string_view platform);

    void UpdateFPS();
    void DisplayFrames();

    void Start() override;
    void Update() override;
};

KIRUE_ENTRIES(FPS, KIRUE_ENTRY(FPS, UpdateFPS), KIRUE_ENTRY(FPS, DisplayFrames))
