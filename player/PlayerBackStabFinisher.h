#pragma once

#include <string_view>

#include "platform/core/Engine.h"

namespace engine {
class Animator;
class MeleeInput;
class Motor;
}  // namespace engine

// The stealth finisher: close behind the locked enemy while it is unaware (relaxing, the player not found) or
// paralysed, the enemy and the HUD are told that the player is behind, and a release of the attack button
// starts the back-stab animation of the weapon class. The finisher itself runs in the animation events.
class PlayerBackStabFinisher : public engine::Component {
    KIRUE_ENTRY_POINTS(PlayerBackStabFinisher, engine::Component)
public:
    // Strictly closer than this.
    static constexpr float kBackStabDistance = 2.5f;
    static constexpr float kBehindAngle = 50;
    static constexpr float kParalysedBehindAngle = 60;
    static constexpr float kCrossFade = 0.25f;

    bool InsideBackStabDistance = false;
    engine::Event<> OnBehindEnemy;
    engine::Event<> OnNotBehindEnemy;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::MeleeInput> tpInput;

    // After a back stab: the attack inputs come back.
    void EnableAttackInput();
    // During a back stab: both attack inputs are off.
    void DisableAttackInput();

    // A release of the attack button now starts a back stab (behind an unaware enemy, with a weapon class).
    bool StabsOnRelease() const;

    void Start() override;
    void Update() override;

private:
    // The locked enemy that may be stabbed now, distance aside; none when it may not.
    engine::GameObject* Prey() const;
    bool Behind(const engine::GameObject& enemy) const;
    void ResetAttacks();
    void NotBehind(engine::GameObject& enemy);
};

KIRUE_ENTRIES(PlayerBackStabFinisher, KIRUE_ENTRY(PlayerBackStabFinisher, EnableAttackInput),
              KIRUE_ENTRY(PlayerBackStabFinisher, DisableAttackInput))
