#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

// Sets its object's animator to play at `Speed` from its start.
class SetAnimatorSpeed : public engine::Component {
public:
    float Speed = 1;

    void Start() override {
        if (auto* animator = GetComponent<engine::Animator>()) animator->speed = Speed;
    }
};
