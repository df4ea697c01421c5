/*
 * Bounces a blend factor between 0 and 1 each frame, so at speed 1 a full there-and-back colour
 * cycle takes 2 s.
 */
#include "app/AnimateColorsLoop.h"

#include "platform/math/Mathf.h"

void AnimateColorsLoop::Awake() {
    if (!colorToChange) colorToChange = GetComponent<engine::Image>();
}

void AnimateColorsLoop::Update() {
    if (!colorToChange) return;
    const float p = engine::Mathf::PingPong(float(engine::Time::unscaledTime()) * speed, 1);
    colorToChange->color = engine::Color::Lerp(Color1, Color2, p);
}
