#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"
#include "player/WeaponManager.h"

namespace engine {
class Animator;
class Image;
class MeleeInput;
class Motor;
class Text;
}  // namespace engine
class PlayerEvents;

// The one special attack chosen per weapon class, played by the strong attack. It keeps the choices (stored per
// class), tells the animator which special attack the strong attack plays, puts its mana cost on the weapon,
// shows the special-attack button and an availability indicator, and gives the mana bar its red (spent) and
// green (gained) glow and the "-N" cost pop-up. Mana is the controller's stamina, in blocks of 30.
class SwordSpecialAttacks : public engine::Component {
    KIRUE_ENTRY_POINTS(SwordSpecialAttacks, engine::Component)
public:
    enum class SwordSpecialAttack { None = 0, ThrustAttack = 1, DragonWrath = 2, DimensionSlash = 3 };
    enum class GreatSwordSpecialAttack { None = 0, ThrustAttack = 1, DragonBreath = 2, FierySlices = 3 };
    enum class DualSwordSpecialAttack { None = 0, ThrustAttack = 1, DragonClaws = 2, PiercingDragon = 3 };
    static constexpr int kChoiceCount = 4;
    static constexpr int kStaminaPerManaBlock = 30;

    static constexpr std::string_view kSwordSpecialAttackIndex = "SwordSpecialAttackIndex";
    static constexpr std::string_view kGreatSwordSpecialAttackIndex = "GreatSwordSpecialAttackIndex";
    static constexpr std::string_view kTwinSwordsSpecialAttackIndex = "TwinSwordsSpecialAttackIndex";
    static constexpr std::string_view kStrongAttackType = "StrongAttackType";

    using Table = std::array<int, kChoiceCount>;
    // The player level from which the pause menu lets the player equip each choice.
    static constexpr Table SwordSpecialAttackLevelRequirement{0, 10, 18, 13};
    static constexpr Table GreatSwordSpecialAttackLevelRequirement{0, 11, 20, 14};
    static constexpr Table DualSwordSpecialAttackLevelRequirement{0, 12, 16, 14};
    // In mana blocks; no choice costs 100 blocks, which no mana bar holds.
    static constexpr Table SwordSpecialAttackManaCost{100, 1, 2, 2};
    static constexpr Table GreatSwordSpecialAttackManaCost{100, 1, 3, 2};
    static constexpr Table DualSwordSpecialAttackManaCost{100, 1, 3, 2};

    // The choice per class, for the process; reloaded from the store at every player's start.
    static inline SwordSpecialAttack swordSpecialAttack = SwordSpecialAttack::None;
    static inline GreatSwordSpecialAttack greatSwordSpecialAttack = GreatSwordSpecialAttack::None;
    static inline DualSwordSpecialAttack dualSwordSpecialAttack = DualSwordSpecialAttack::None;

    static std::string_view NameOf(SwordSpecialAttack choice);
    static std::string_view NameOf(GreatSwordSpecialAttack choice);
    static std::string_view NameOf(DualSwordSpecialAttack choice);
    // The chosen value of a class (0 for None) and its mana cost in blocks.
    static int ChoiceOf(WeaponManager::WeaponType type);
    static int ManaCostOf(WeaponManager::WeaponType type);

    // ---- scene values and references ----------------------------------------------------------------------
    std::vector<engine::SpriteRef> GameplayUIAbilitiesSprites;
    engine::Ref<engine::Animator> animator;
    engine::Ref<PlayerEvents> playerEvents;
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::Image> SwordSpecialAttackButtonImage;
    engine::Ref<engine::Image> SwordSpecialAttackGlowImage;
    engine::Ref<engine::Animator> OnClickEffectsAnim;
    engine::Ref<engine::Image> ManaBarGlow;
    engine::Ref<engine::Animator> ManaBarDecreasePopUpTextAnimator;
    engine::Ref<engine::GameObject> SwordSpecialAttackAvailableObject;
    engine::Ref<engine::Text> ManaBarDecreasePopUpText;

    // ---- operations ---------------------------------------------------------------------------------------
    // The choice of class weaponType from the matching argument (the other two are ignored): stored, applied and
    // shown, with the equip or unequip sound. Another class only re-applies and refreshes.
    void EquipAbility(WeaponManager::WeaponType weaponType, SwordSpecialAttack sword, DualSwordSpecialAttack dual,
                      GreatSwordSpecialAttack great);
    // The class in hand has a choice.
    static bool CheckIfAbilityIsEquipped();
    // "StrongAttackType" and the weapon's stamina cost from the choice of the class in hand.
    void SetSpecialAttack();
    void SetStaminaCost();
    // A special attack could be triggered now.
    bool CanUseSwordSpecialAttack() const;
    void OnStrongAttack();
    void EnableDecreasePopUpText();
    void DelayedStart();

    // Step routines. The button image runs in real time; the mana-bar glows in scaled time.
    engine::Routine UpdateCurrentAbilityImage();
    engine::Routine EnableAbilityBarRedGlow();
    engine::Routine EnableAbilityBarGreenGlow();

    void Start() override;
    void Update() override;

private:
    engine::Routine ManaBarGlowRoutine(engine::Color colour);
    static void StoreChoice(WeaponManager::WeaponType type, int value);
};

KIRUE_ENTRIES(SwordSpecialAttacks, KIRUE_ENTRY(SwordSpecialAttacks, SetSpecialAttack),
              KIRUE_ENTRY(SwordSpecialAttacks, SetStaminaCost), KIRUE_ENTRY(SwordSpecialAttacks, OnStrongAttack),
              KIRUE_ENTRY(SwordSpecialAttacks, EnableDecreasePopUpText), KIRUE_ENTRY(SwordSpecialAttacks, DelayedStart))
