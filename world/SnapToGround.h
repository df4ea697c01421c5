#pragma once

#include "platform/core/Engine.h"

// At its start drops its object onto the ground below (the "Default" layer within 50 units) and goes; above a
// deeper gap it stays where it is.
class SnapToGround : public engine::Component {
public:
    static constexpr float kReach = 50;

    void Start() override;
};
