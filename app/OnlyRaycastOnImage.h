#pragma once

#include "platform/core/Engine.h"

// Lets taps through the see-through parts of its image (alpha below one half).
class OnlyRaycastOnImage : public engine::Component {
public:
    static constexpr float kAlphaHitThreshold = 0.5f;
    void Start() override;
};
