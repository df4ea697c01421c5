#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// Cycles its image between two colours on unscaled time, so it keeps going while the game is paused.
class AnimateColorsLoop : public engine::Component {
public:
    engine::Color Color1 = engine::Color::White();
    engine::Color Color2{0, 0, 1, 1};
    float speed = 1;
    engine::Ref<engine::Image> colorToChange;  // its own image

    void Awake() override;
    void Update() override;
};
