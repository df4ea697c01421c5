/*
 * Places the camera behind its target each frame. RotateCamera and a smooth ChangeState only set
 * goals; LateUpdate eases towards them and writes the transform.
 */
#include "platform/controller/ControllerCamera.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace engine {

void ControllerCamera::ChangeState(std::string_view name, bool smooth) {
    if (name.empty()) return;
    if (states.empty()) {
        m_stateName = std::string(name);
        return;
    }
    const CameraState* found = nullptr;
    // With no early exit, the last state of a repeated name wins.
    for (const CameraState& s : states)
        if (s.name == name) found = &s;
    if (!found) {
        Log::Warning("Camera state ", name, " is not in the camera's list; using ", states.front().name, ".");
        found = &states.front();
    }
    m_stateName = found->name;
    m_goal = *found;
    m_blending = smooth;
    if (!smooth) m_current = *found;
}

void ControllerCamera::RotateCamera(float x, float y) {
    if (lockCamera) return;
    m_yaw += x * xSensitivity;
    // Positive y lowers the pitch: from 10, y 2 at sensitivity 3 gives 4, if the limits allow it.
    m_pitch = Mathf::Clamp(m_pitch - y * ySensitivity, yMinLimit, yMaxLimit);
}

void ControllerCamera::LateUpdate() {
    float dt = Engine::Current().clocks().deltaTime;
    if (m_blending) {
        // A share of what is left, not a fixed step: at smoothing 10 and a 0.02 s frame, a
        // distance going from 5 to 3 becomes 4.6.
        float t = Mathf::Clamp01(smoothBetweenState * dt);
        m_current.distance = Mathf::Lerp(m_current.distance, m_goal.distance, t);
        m_current.height = Mathf::Lerp(m_current.height, m_goal.height, t);
        m_current.rightOffset = Mathf::Lerp(m_current.rightOffset, m_goal.rightOffset, t);
        m_current.fov = Mathf::Lerp(m_current.fov, m_goal.fov, t);
        m_current.name = m_goal.name;
        if (std::fabs(m_current.distance - m_goal.distance) < 1e-3f && std::fabs(m_current.height - m_goal.height) < 1e-3f)
            m_blending = false;
    }
    Transform* t = target.get();
    if (!t) return;
    Quaternion wanted = Quaternion::Euler(m_pitch, m_yaw, 0);
    Quaternion turned = Quaternion::Slerp(transform().rotation(), wanted, Mathf::Clamp01(smoothCameraRotation * dt));
    Vector3 pivot = t->position() + Vector3::Up() * m_current.height;
    // Position uses the eased rotation, so with no right offset the pivot stays in the centre of
    // view during a turn.
    transform().SetPositionAndRotation(
        pivot - turned * Vector3::Forward() * m_current.distance + turned * Vector3::Right() * m_current.rightOffset,
        turned);
}

}  // namespace engine
