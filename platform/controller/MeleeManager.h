#pragma once

#include <functional>
#include <string>

#include "platform/controller/DamageRecord.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace engine {

class AnimatorStateInfo;
class Collider;
class HitBox;
class MeleeWeapon;

enum class AttackHands { Right, Left, Both };

// The attack data an attack state carries in the animator's per-state data record (AnimatorState::data holds
// one of these). The manager copies it when the state is entered; the weapon hit boxes of the named hands are
// live only while the state's normalised time is inside [startDamage, endDamage].
struct MeleeAttackData {
    AttackHands hands = AttackHands::Right;
    float startDamage = 0.05f;
    float endDamage = 0.9f;
    std::string attackName;   // becomes the damage type of the attack's hits when not empty
    int damageMultiplier = 1;
    int reactionID = 0;
    int recoilID = 0;
    bool activeRagdoll = false;
    bool ignoreDefense = false;
};

// The melee manager of a character (the game's melee manager): the weapons in its hands and the values of the
// current attack, and the hit pipeline that turns a weapon hit box's contact into a hit:
//   1. copy the weapon's record; sender = the weapon, sender parent = this character; the attack's ids and
//      flags; a non-empty attack name becomes the damage type;
//   2. the game's outgoing-hit hook may change the value (its durability penalty);
//   3. value = (value + attack power) x max(1, damage multiplier) x max(1, custom damage multiplier);
//   4. the record goes to the target's health component, then damage-hit and give-damage are raised;
//   5. the game's hit-given hook runs (its lock-on, freeze and camera-shake rules).
// The frozen target, the freeze reset and the two camera-shake templates are kept here for the game's hook.
class MeleeManager : public Component {
public:
    int attackPower = 0;
    int damageMultiplier = 1;        // of the current attack
    int customDamageMultiplier = 1;  // set by the game (elixirs)
    std::string attackName;
    int reactionID = 0;
    int recoilID = 0;
    bool activeRagdoll = false;
    bool ignoreDefense = false;
    bool isBalancing = false;
    Ref<GameObject> frozenTarget;
    Template giveHitCameraShake;
    Template perfectDodgeHitCameraShake;

    MeleeWeapon* rightWeapon() const { return m_right.get(); }
    MeleeWeapon* leftWeapon() const { return m_left.get(); }
    // The weapon (or the object carrying one) goes to that hand; none clears the hand.
    void SetRightWeapon(MeleeWeapon* weapon);
    void SetLeftWeapon(MeleeWeapon* weapon);
    void SetRightWeapon(GameObject* weaponObject);
    void SetLeftWeapon(GameObject* weaponObject);
    // The weapon an attack uses: the right hand's, else the left's.
    MeleeWeapon* CurrentActiveAttackWeapon() const;
    float GetAttackStaminaCost() const;

    // Inside an attack state's damage window now.
    bool attackWindowOpen() const { return m_windowOpen; }

    // The freeze reset the game's hit-given hook arms: one pending at a time, in scaled seconds.
    void ScheduleFreezeReset(double seconds, std::function<void()> reset);
    void CancelFreezeReset();
    bool freezeResetPending() const { return m_freezeReset.running(); }

    Event<const DamageRecord&, Collider&> onDamageHit;
    Event<const DamageRecord&> onGiveDamage;

    void Start() override;
    void LateUpdate() override;

private:
    friend class MeleeWeapon;
    void OnDamageHit(MeleeWeapon& weapon, HitBox& hitBox, Collider& target);
    void OnStateEntered(const AnimatorStateInfo& info);
    void SetWindow(bool open);
    void Hold(Ref<MeleeWeapon>& hand, MeleeWeapon* weapon);
    Routine FreezeResetAfter(double seconds, std::function<void()> reset);

    Ref<MeleeWeapon> m_right, m_left;
    bool m_inAttack = false;
    int m_attackLayer = 0;
    std::string m_attackState;
    MeleeAttackData m_attack;
    bool m_windowOpen = false;
    Routine m_freezeReset;
};

}  // namespace engine
