#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {

// One named camera state; the values are scene data.
struct CameraState {
    std::string name;
    float distance = 3;   // behind the target
    float height = 1.6f;  // above the target
    float rightOffset = 0;
    float fov = 60;
};

// The third-person camera of the template: follows its target from the values of its current state, turns with
// the camera input while unlocked, and changes state when asked by name. The template asks for "Default",
// "Strafing" and "Crouch" itself; the game asks for its own states. A smooth change blends the values over
// time, an immediate one takes them at once. With no states set (a scene that has none) a requested name is
// simply taken as the current one; a name missing from a set list falls back to the first state, with a warning.
class ControllerCamera : public Component {
public:
    Ref<Transform> target;
    std::vector<CameraState> states;
    bool lockCamera = false;
    // How fast the camera turns toward where the input points (the game's rotation smoothing).
    float smoothCameraRotation = 6;
    // How fast a smooth state change blends, per second.
    float smoothBetweenState = 6;
    // Degrees of turn per unit of camera input.
    float xSensitivity = 3, ySensitivity = 3;
    float yMinLimit = -40, yMaxLimit = 80;

    const std::string& currentStateName() const { return m_stateName; }
    bool IsState(std::string_view name) const { return m_stateName == name; }
    void ChangeState(std::string_view name, bool smooth);
    // The values in use now (between two states during a smooth change).
    const CameraState& current() const { return m_current; }

    void RotateCamera(float x, float y);
    float yaw() const { return m_yaw; }
    float pitch() const { return m_pitch; }

    void LateUpdate() override;

private:
    std::string m_stateName = "Default";
    CameraState m_current;
    CameraState m_goal;
    bool m_blending = false;
    float m_yaw = 0, m_pitch = 0;
};

}  // namespace engine
