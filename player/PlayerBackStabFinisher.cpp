/*
 * Watches the locked enemy every frame and turns a release of the weak attack button into a back
 * stab when the player stands close behind it. Prey settles who may be stabbed, Behind settles the
 * angle, and Update adds the distance, the events and the input. A stab switches both attack
 * inputs off, and a timed EnableAttackInput brings them back.
 */
#include "player/PlayerBackStabFinisher.h"

#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "player/AutoLockOn.h"
#include "player/WeaponManager.h"

using Type = WeaponManager::WeaponType;

namespace {

// Pairs an animation state with the seconds until the attack inputs return, so a change of
// animation calls for a look at its time too.
struct BackStab {
    std::string_view state;
    double inputBackAfter;
};

// The sword and the twin swords share the twin-swords animation. None without a weapon class.
const BackStab* BackStabOf(Type type) {
    // Static storage keeps the returned pointers valid after the call.
    static constexpr BackStab kTwin{"TwinSwordsBackStabFinisher", 3};
    static constexpr BackStab kGreat{"GreatSwordBackStabFinisher", 2};
    switch (type) {
        case Type::Sword:
        case Type::TwinSwords: return &kTwin;
        case Type::GreatSword: return &kGreat;
        default: return nullptr;
    }
}

}  // namespace

void PlayerBackStabFinisher::Start() {
    animator = GetComponent<engine::Animator>();
    tpController = GetComponent<engine::Motor>();
    tpInput = GetComponent<engine::MeleeInput>();
}

engine::GameObject* PlayerBackStabFinisher::Prey() const {
    engine::GameObject* enemy = AutoLockOn::currentEnemy.get();
    const engine::Motor* motor = tpController.get();
    if (!enemy || !motor || motor->isAttacking() || motor->isImmortal) return nullptr;
    const auto* enemyAnimator = enemy->GetComponent<engine::Animator>();
    const auto* preferences = enemy->GetComponent<EnemyPreferences>();
    if (!enemyAnimator || !enemyAnimator->isHuman() || !preferences) return nullptr;
    // Both flags are needed: an enemy that relaxes but has found its opponent is not unaware.
    // Paralysis qualifies an enemy whatever these flags say.
    const bool unaware = preferences->isRelaxing && !preferences->OpponentFound;
    return preferences->isParalyzed || unaware ? enemy : nullptr;
}

// Measured at the enemy, from its back: 0 degrees is straight behind it.
bool PlayerBackStabFinisher::Behind(const engine::GameObject& enemy) const {
    const engine::Vector3 toPlayer = transform().position() - enemy.transform().position();
    // With the enemy at the origin facing +z, a player at z = -2 measures 0 degrees and one
    // directly at its side measures 90. At 55 degrees a paralysed enemy can be stabbed, an unaware
    // one cannot.
    const float angle = engine::Vector3::Angle(-enemy.transform().forward(), toPlayer);
    const auto* preferences = enemy.GetComponent<EnemyPreferences>();
    return angle < (preferences && preferences->isParalyzed ? kParalysedBehindAngle : kBehindAngle);
}

bool PlayerBackStabFinisher::StabsOnRelease() const {
    // These are the position and weapon tests of Update without its events or state changes. The
    // two must stay in step, or the answer here will differ from what a release does.
    engine::GameObject* enemy = Prey();
    if (!enemy || !BackStabOf(WeaponManager::weaponType)) return false;
    const float distance = engine::Vector3::Distance(enemy->transform().position(), transform().position());
    return distance < kBackStabDistance && Behind(*enemy);
}

void PlayerBackStabFinisher::NotBehind(engine::GameObject& enemy) {
    if (auto* preferences = enemy.GetComponent<EnemyPreferences>()) preferences->OnPlayerNotBehind.Raise();
    OnNotBehindEnemy.Raise();
}

void PlayerBackStabFinisher::Update() {
    engine::GameObject* enemy = Prey();
    if (!enemy) return;
    auto* preferences = enemy->GetComponent<EnemyPreferences>();
    const float distance = engine::Vector3::Distance(enemy->transform().position(), transform().position());
    // The flag remembers that the player was inside, so stepping out of range reports "not behind"
    // once and not on every later frame.
    if (distance >= kBackStabDistance) {
        if (InsideBackStabDistance) {
            InsideBackStabDistance = false;
            NotBehind(*enemy);
        }
        return;
    }
    InsideBackStabDistance = true;
    if (!Behind(*enemy)) {
        NotBehind(*enemy);
        return;
    }
    // Raised on each frame spent behind the enemy, so listeners must cope with repeats. Prey has
    // already checked that preferences is not null.
    preferences->OnPlayerBehind.Raise();
    OnBehindEnemy.Raise();

    engine::MeleeInput* input = tpInput.get();
    const BackStab* stab = BackStabOf(WeaponManager::weaponType);
    if (!input || !stab || !input->weakAttackInput.GetButtonUp()) return;
    // The inputs go off before the animation starts, so further taps cannot cut into it. They
    // return after 3 s with the sword or twin swords and after 2 s with the great sword.
    DisableAttackInput();
    InsideBackStabDistance = false;
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime(stab->state, kCrossFade);
    Invoke("EnableAttackInput", stab->inputBackAfter);
}

void PlayerBackStabFinisher::ResetAttacks() {
    if (engine::MeleeInput* input = tpInput.get()) input->ResetAttackTriggers();
}

void PlayerBackStabFinisher::EnableAttackInput() {
    // Pending attack triggers are dropped first, so an attack queued during the finisher does not
    // fire as control returns.
    ResetAttacks();
    if (engine::MeleeInput* input = tpInput.get()) {
        input->weakAttackInput.enabled = true;
        input->strongAttackInput.enabled = true;
    }
}

void PlayerBackStabFinisher::DisableAttackInput() {
    ResetAttacks();
    if (engine::MeleeInput* input = tpInput.get()) {
        input->weakAttackInput.enabled = false;
        input->strongAttackInput.enabled = false;
    }
}
