/*
 * Projects world points to the screen and tests spheres against the view, both by way of
 * ToCameraSpace. Enabled cameras stand in the EffectsSystem list, where main() looks for the tag
 * and the visibility step asks SeesSphere.
 */
#include "platform/effects/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/effects/Effects.h"
#include "platform/math/Mathf.h"

namespace engine {

void Camera::OnEnable() {
    auto& list = EffectsSystem::Get().cameras;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    // FindSystem may give null, and then there is no list to leave.
    if (auto* fx = Engine::Current().FindSystem<EffectsSystem>()) std::erase(fx->cameras, this);
}

Camera* Camera::main() {
    auto* fx = Engine::Current().FindSystem<EffectsSystem>();
    if (!fx) return nullptr;
    for (Camera* c : fx->cameras)
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::aspect() const {
    int h = Screen::height();
    return h > 0 ? float(Screen::width()) / float(h) : 1.f;
}

Vector3 Camera::ToCameraSpace(const Vector3& world) const {
    // Undoes position and rotation but not scale, so scaling the camera's object changes neither
    // projection nor visibility.
    return Quaternion::Inverse(transform().rotation()) * (world - transform().position());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 local = ToCameraSpace(world);
    constexpr float kHair = 1e-6f;
    float depth = std::fabs(local.z) < kHair ? (local.z < 0 ? -kHair : kHair) : local.z;
    float halfHeight = float(Screen::height()) / 2;
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    // Pixels per world unit at this depth: a 1080 high screen, 60 degrees and depth 10 give 540 /
    // (10 * 0.577), about 93.5.
    float scale = halfHeight / (depth * tanHalf);
    return {float(Screen::width()) / 2 + local.x * scale, halfHeight + local.y * scale, local.z};
}

bool Camera::SeesSphere(const Vector3& centre, float radius) const {
    Vector3 p = ToCameraSpace(centre);
    if (p.z < nearClipPlane - radius || p.z > farClipPlane + radius) return false;
    float a = fieldOfView * Mathf::Deg2Rad / 2;
    // The horizontal half angle follows from the vertical one: 30 degrees on 2400 x 1080 becomes
    // about 52.
    float b = std::atan(std::tan(a) * aspect());
    // Inward normals of the four side planes through the eye.
    const Vector3 planes[] = {{0, -std::cos(a), std::sin(a)}, {0, std::cos(a), std::sin(a)},
                              {-std::cos(b), 0, std::sin(b)}, {std::cos(b), 0, std::sin(b)}};
    // The normals have length 1, so the dot product is a distance and can be compared with the
    // radius.
    for (const Vector3& n : planes)
        if (Vector3::Dot(n, p) < -radius) return false;
    return true;
}

}  // namespace engine
