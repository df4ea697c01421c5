#pragma once

#include "platform/core/Engine.h"

// The player's automatic lock-on. Its search, ranges and strafing come with combat; what exists here is the
// locked enemy that combat code reads and the switch of target that hits ask for.
class AutoLockOn : public engine::Component {
public:
    // The enemy the controller's lock-on holds; none while nothing is locked.
    static inline engine::Ref<engine::GameObject> currentEnemy;
    // The dodge button is held to run through the strafing range.
    static inline bool IsRunningInStrafingRange = false;

    // Strafing around the locked enemy begins and ends: the HUD keeps the movement stick shown meanwhile.
    engine::Event<> OnEnableStrafing;
    engine::Event<> OnDisableStrafing;

    // While the lock-on is locking, switches its target to that enemy; otherwise nothing.
    void SetTargetEnemy(engine::GameObject& enemy);
};
