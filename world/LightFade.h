#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Light;
}

// A light that fades out by itself once it is switched on, then removes its object: the glow an effect leaves
// behind when the effect itself goes.
class LightFade : public engine::Component {
public:
    float duration = 0.5f;

    void OnEnable() override;

private:
    engine::Routine FadeOut();
};
