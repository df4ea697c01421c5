#pragma once

#include "bosses/MeleeHunter.h"

// "Kuro Hadan", the hunter with two katanas: both blades strike together, it runs when far and dodges three
// attacks in ten.
class KuroHadan : public MeleeHunter {
public:
    engine::Ref<engine::GameObject> LeftHandKatanaDamageCollider;
    engine::Ref<engine::TrailRenderer> LeftHandKatanaTrail;
    engine::Ref<engine::HitBox> LeftKatanaWeaponDamageComponent;
    bool isRunning = false;

    KuroHadan();

    void OnOpponentFound() override;
    void SetAttackBool(bool active) override;
    void SetInterruptionBool(bool active) override;
    void onDead(engine::GameObject& self) override;
    void FollowOpponent(bool active) override;

    void Awake() override;
    void Start() override;
    void Update() override;
};
