#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace engine {
class Animator;
class Image;
class MeleeInput;
class Motor;
}  // namespace engine
class PlayerBackStabFinisher;

// The put-away copies of the weapon in hand: a sword in its sheath at the hip, a great sword or twin swords on
// the back. Holding the attack button for a second sheathes; pressing it empty-handed draws. Drawing and
// sheathing play their animations, whose clips hand the weapon over (`EquipWeapon`) and move the sword and its
// sheath between the poses below. The shared flags say whether the hand is empty and whether a draw or sheath
// is running; the weapon manager and the controller's hooks read them.
class WeaponSocketSystem : public engine::Component {
    KIRUE_ENTRY_POINTS(WeaponSocketSystem, engine::Component)
public:
    static constexpr double kSheathHoldSeconds = 1;
    // A held attack button sheathes only this long after the last attack.
    static constexpr double kSheathAfterAttack = 1;
    static constexpr int kSheathLayer = 3;
    // The layer whose transitions hold a sheath back.
    static constexpr int kSheathTestLayer = 5;

    // ---- shared state --------------------------------------------------------------------------------------
    // The weapon of the class in hand is put away; it stays so across equips and switches until a draw.
    static inline bool IsEmptyHanded = false;
    // A draw or sheath animation is running; weapon switches are refused meanwhile.
    static inline bool IsEquiping = false;
    // No back-carried copy is recorded.
    static inline bool SecondWeaponEmpty = true;

    // ---- scene values --------------------------------------------------------------------------------------
    // Children: one sheath per sword, named the sword followed by "Sheath", the sheathed model its first child.
    engine::Ref<engine::GameObject> SheathWeaponSocketObject;
    // Children: one copy per great sword and twin swords, named the weapon followed by "Back".
    engine::Ref<engine::GameObject> BackWeaponSocketObject;

    // ---- found and recorded --------------------------------------------------------------------------------
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<::PlayerBackStabFinisher> PlayerBackStabFinisher;
    engine::Ref<engine::Image> onAttackButtonHoldFillImage;
    engine::Ref<engine::GameObject> CurrentSheath;
    engine::Ref<engine::GameObject> CurrentSheathSword;
    engine::Ref<engine::GameObject> CurrentBackWeapon;
    std::vector<engine::Ref<engine::GameObject>> AllWeaponSheaths;
    std::vector<engine::Ref<engine::GameObject>> AllWeaponsBackSockets;

    // ---- poses (sword class) ---------------------------------------------------------------------------------
    engine::Quaternion SwordAttackRotation;
    engine::Quaternion SwordSheathRotation = engine::Quaternion::Euler(15, -190, -20);
    engine::Quaternion SheathDefaultRotation;
    engine::Quaternion SheathSheathingRotation = engine::Quaternion::Euler(0, 0, 0);
    engine::Quaternion SheathSpecialAttackRotation = engine::Quaternion::Euler(-26.816f, -63.613f, 109.539f);
    engine::Vector3 SheathDefaultPosition;
    engine::Vector3 SheathSheathingPosition{0, 0, 0};
    engine::Vector3 SheathSpecialAttackPosition{0.0426f, 0.1503f, -0.0421f};

    // Scaled seconds since the melee input last reported an attack.
    double hasNotAttackedSince = 0;

    // ---- operations ----------------------------------------------------------------------------------------
    // Rebuilds the sockets for the weapon in hand; called after every equip and switch.
    void Initialize();
    // The hand-over: puts the weapon away when in hand, takes it into the hand when put away.
    void EquipWeapon();
    // Plays the draw animation.
    void TakeOutSword();
    // Plays the sheath animation.
    void PutBackSword();
    // Shows the hand model or the put-away copy as the hand is, without changing it.
    void SetEquippedWeapon();
    void OnEnterLadder();

    // Poses the draw, sheath and special-attack clips ask for (sword class, except the special-attack pose,
    // which any current sheath takes).
    void SetSwordPositonAccordingToAttack();
    void SetSwordPositonAccordingToSheath();
    void SetSheathPositonAccordingToSheathing();
    void SetSheathPositonAccordingToDefault();
    void SetSheathPositonAccordingToSpecialAttack();
    void MakeIsEquipingFalse();

    void Start() override;
    void Update() override;

private:
    void FindReferences();
    void ShowHandModel(bool shown);
    void ShowPutAwayCopy(bool shown);
    bool m_ladderWired = false;
};

KIRUE_ENTRIES(WeaponSocketSystem, KIRUE_ENTRY(WeaponSocketSystem, Initialize),
              KIRUE_ENTRY(WeaponSocketSystem, EquipWeapon), KIRUE_ENTRY(WeaponSocketSystem, TakeOutSword),
              KIRUE_ENTRY(WeaponSocketSystem, PutBackSword), KIRUE_ENTRY(WeaponSocketSystem, SetEquippedWeapon),
              KIRUE_ENTRY(WeaponSocketSystem, OnEnterLadder),
              KIRUE_ENTRY(WeaponSocketSystem, SetSwordPositonAccordingToAttack),
              KIRUE_ENTRY(WeaponSocketSystem, SetSwordPositonAccordingToSheath),
              KIRUE_ENTRY(WeaponSocketSystem, SetSheathPositonAccordingToSheathing),
              KIRUE_ENTRY(WeaponSocketSystem, SetSheathPositonAccordingToDefault),
              KIRUE_ENTRY(WeaponSocketSystem, SetSheathPositonAccordingToSpecialAttack),
              KIRUE_ENTRY(WeaponSocketSystem, MakeIsEquipingFalse))
