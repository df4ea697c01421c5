#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Color.h"

namespace engine {

// A perspective camera looking along its forward axis. The main camera is the first enabled one tagged
// "MainCamera".
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};

    void OnEnable() override;
    void OnDisable() override;

    static Camera* main();

    float aspect() const;
    // Screen pixels from the bottom left, and in z the depth along the camera's forward axis (negative behind
    // it). A point in the camera's own plane (depth 0) is projected as if a hair in front, so the result is
    // always a finite number.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Whether a sphere reaches into what the camera sees.
    bool SeesSphere(const Vector3& centre, float radius) const;

private:
    friend class EffectsSystem;
    Vector3 ToCameraSpace(const Vector3& world) const;
};

}  // namespace engine
