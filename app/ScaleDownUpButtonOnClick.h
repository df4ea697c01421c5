#pragma once

#include <string>

#include "platform/core/Engine.h"

// Press feedback of an on-screen control button: shrinks while its virtual button is held, back on release.
class ScaleDownUpButtonOnClick : public engine::Component {
public:
    static constexpr float kScaleDown = 1.5f;
    static constexpr float kDuration = 0.1f;  // scaled seconds each way

    std::string buttonName;
    engine::Vector3 defaultScale{1, 1, 1};

    void Start() override;
    void Update() override;

private:
    engine::Routine ScaleTo(engine::Vector3 target);
    engine::Routine m_down;
    engine::Routine m_up;
};
