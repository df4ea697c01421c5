#pragma once

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"

namespace engine {
class Animator;
}

// The keyboard animation preview's character, seen from the side: D and A walk right and left, the left mouse
// button runs a three-hit combo, Left Shift dodges and Space jumps.
class PlayerController_Platform : public engine::Component {
    KIRUE_ENTRY_POINTS(PlayerController_Platform, engine::Component)
public:
    engine::Ref<engine::Animator> anim;
    float speed_rot = 10;
    float speed_move = 3;
    float term = 0.5f;  // seconds within which a press continues the combo
    bool isJump = false;
    engine::Quaternion rot = engine::Quaternion::Identity();
    int clickCount = 0;
    float timer = 0;
    bool isTimer = false;

    // The jump clip's landing.
    void JumpEnd();

    void Start() override;
    void Update() override;

private:
    void Walk();
    void Attack();
};

KIRUE_ENTRIES(PlayerController_Platform, KIRUE_ENTRY(PlayerController_Platform, JumpEnd))
