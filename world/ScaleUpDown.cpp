/*
 * Drives a uniform scale from a sine of unscaled time, so the pulse goes on at a time scale of
 * zero.
 */
#include "world/ScaleUpDown.h"

#include <cmath>

void ScaleUpDown::Start() {
    if (OnStart) Play(true);
}

void ScaleUpDown::Play(bool play) {
    transform().SetLocalScale(engine::Vector3::One());
    Playbool = play;
}

void ScaleUpDown::Update() {
    if (!Playbool) return;
    minScale = maxScale;
    // With maxScale 1 the sine's -1 to 1 gives scales from 1 to 3.
    const float axis = 1 + maxScale + maxScale * float(std::sin(engine::Time::unscaledTime() * Speed));
    transform().SetLocalScale({axis, axis, axis});
}
