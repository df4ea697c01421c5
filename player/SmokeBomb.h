#pragma once

#include "platform/core/Engine.h"

// The smoke cloud thrown at the player's feet: every enemy whose body enters it is smoked (what that does is
// the enemy's). The cloud's size and lifetime are its template's.
class SmokeBomb : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
