#pragma once

#include "platform/core/Engine.h"

namespace engine {
class MeleeManager;
}

// On each weapon model: hands the model to the melee manager while the model is active, and takes it back
// when the model goes.
class SetWeaponOnMeleeManager : public engine::Component {
public:
    // A right-hand weapon; false for a left-hand blade.
    bool rightHandler = true;
    // Found on the root of the model's hierarchy when not set in the scene.
    engine::Ref<engine::MeleeManager> meleeManager;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::MeleeManager* FindManager();
};
