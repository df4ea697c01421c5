#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Sprite.h"
#include "player/ItemKindNames.h"

namespace engine {
class Animator;
class Image;
class MeleeInput;
class Motor;
class Text;
}  // namespace engine
class PlayerEvents;

// The eight special-attack items, on the player object: the gun, the thrown bomb, the befriender, the smoke
// and paralytic bombs and three shuriken. It keeps their carried and stored counts (the satchel rule), the two
// quick slots of the HUD's special-attack button with the current one, fires the gun with the loaded bullet or
// uses the current item when the button is let go, switches slots, and shows an item's introduction the first
// time one is picked up. Using an item only plays its clip: the clip's event spawns what does the work.
class Abilities : public engine::Component {
    KIRUE_ENTRY_POINTS(Abilities, engine::Component)
public:
    enum class AllSpecialAttacks {
        None = 0,
        Gun = 1,
        FlyingBomb = 2,
        FlyingBefriender = 3,
        SmokeBomb = 4,
        ParalyticBomb = 5,
        Shuriken = 6,
        LeapingShuriken = 7,
        ExpandingShuriken = 8,
    };
    static constexpr std::array<std::string_view, 9> kNames{
        "None",          "Gun",      "FlyingBomb",      "FlyingBefriender",  "SmokeBomb",
        "ParalyticBomb", "Shuriken", "LeapingShuriken", "ExpandingShuriken",
    };
    static constexpr std::string_view Name(AllSpecialAttacks kind) { return item_kinds::NameOf(kNames, kind); }

    static constexpr std::string_view kAbilityAIndex = "AbilityAIndex";
    static constexpr std::string_view kAbilityBIndex = "AbilityBIndex";
    static constexpr std::string_view kLastEquippedAbility = "LastEquippedAbility";
    static constexpr std::string_view kTutorialShowed = "TutorialShowed";
    // The first-time flag of a kind with an introduction: "Got" + kind + this.
    static constexpr std::string_view kFirstTimeSuffix = "FirstTime";
    // The virtual button of the HUD's special-attack switch; the use is the template's ability input.
    static constexpr std::string_view kAbilitySwitchInput = "AbilitySwitch";
    static constexpr std::string_view kClickEffectState = "GameplayUIOnClickVFX";
    // The gun's clip of a bullet kind is this followed by the kind's name.
    static constexpr std::string_view kGunState = "GunAbility";
    static constexpr float kUseCrossFade = 0.25f;
    static constexpr float kEquipVolume = 0.5f;
    static constexpr float kGlowStartAlpha = 0.8f;
    static constexpr float kGlowFadeSeconds = 0.3f;
    // The reload picture fills to this much of itself at the end of the reload.
    static constexpr float kReloadFillScale = 1.1f;
    static constexpr double kIntroductionDelay = 2;
    static constexpr double kDelayedStart = 0.1;

    // Slot A (0) and slot B (1); kept in step with the stored slot keys.
    static inline std::array<AllSpecialAttacks, 2> EquippedSpecialAttacks{AllSpecialAttacks::None,
                                                                          AllSpecialAttacks::None};
    // The shuriken's own damage; the pause menu shows each with the stored "AttackPower" added.
    static constexpr int shurikenAttackPower = 20;
    static constexpr int LeapingShurikenAttackPower = 35;
    static constexpr int ExpandingShurikenAttackPower = 50;
    // Indexed by kind; the trade page charges this many of the currency it shows.
    static inline std::array<int, 9> SpecialAttacksPrices{};

    // ---- scene values ----------------------------------------------------------------------------------------
    // The gun model in the player's hand, shown while the shooting clip plays.
    engine::Ref<engine::GameObject> Gun;
    // The HUD pictures, each named exactly as a kind.
    std::vector<engine::SpriteRef> GameplayUIAbilitiesSprites;
    engine::Template GunIntroductionPanel;
    engine::Template FlyingBombShurikenIntroductionPanel;
    engine::Template FlyingBefrienderIntroductionPanel;
    engine::Template SmokeBombIntroductionPanel;
    engine::Template ParalyticBombIntroductionPanel;
    engine::Template ShurikenIntroductionPanel;
    engine::Template LeapingShurikenIntroductionPanel;

    // ---- state -------------------------------------------------------------------------------------------------
    AllSpecialAttacks currentAbility = AllSpecialAttacks::None;
    // The kind of the last use; the shuriken's throw reads it for the shuriken's type.
    AllSpecialAttacks lastUsedAbility = AllSpecialAttacks::None;
    int currentSlotIndex = 0;

    // ---- found on the player and, 0.1 s after start, on the HUD ----------------------------------------------------
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<engine::Motor> tpController;
    engine::Ref<PlayerEvents> playerEvents;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> SpecialAttackButtonImage;
    engine::Ref<engine::Image> SpecialAttackButtonGlowImage;
    engine::Ref<engine::GameObject> SpecialAttackSwitchButton;
    engine::Ref<engine::Image> GunReloadTimeImage;
    engine::Ref<engine::Animator> OnClickEffectsAnim;
    engine::Ref<engine::Animator> OnSwitchClickEffectsAnim;
    engine::Ref<engine::Text> CurrentSpecialAttackQuantityText;
    engine::Ref<engine::GameObject> SpecialAttackQuantityObject;

    // ---- operations ------------------------------------------------------------------------------------------------
    // Adds the units by the satchel rule and refreshes the button; the first unit of a kind with an
    // introduction shows it 2 s later.
    void IncreaseSpecialAttack(AllSpecialAttacks specialAttack, int count);
    // Puts the item (None empties) into slot 0 or 1 (another index changes no slot), moves the current slot to a
    // filled one, refreshes the button and plays the equip sound (the unequip sound for None).
    void EquipSpecialAttack(AllSpecialAttacks specialAttack, int slot);
    // One step forward or back over the two slots, wrapping.
    void SwitchAbility(bool forward);
    // Shows the current slot's item, its count (the loaded bullet's for the gun) and the switch button.
    void SetCurrentAbility();
    void EnableCurrentGun(bool enable);
    // The rest's refill of every item but the gun, then the count is rewritten.
    void RestoreAbilitiesQuantityFromStorage();
    static void RestoreAbilitiesQuantityFromStorageForMainMenuShrine();
    void ShootGun();
    void DoSpecialAttack();
    void DelayedStart();
    void InstantiateGunIntroductionPanel();
    void InstantiateFlyingBombIntroductionPanel();
    void InstantiateFlyingBefrienderIntroductionPanel();
    void InstantiateSmokeBombIntroductionPanel();
    void InstantiateParalyticBombIntroductionPanel();
    void InstantiateShurikenIntroductionPanel();
    void InstantiateLeapingShurikenIntroductionPanel();

    // The stored count of a kind; a missing key counts as 0.
    static int Quantity(AllSpecialAttacks specialAttack);

    void Awake() override;
    void Update() override;

private:
    void WriteQuantityText();
    void Introduce(const engine::Template& panel);
    void OpenEquipMenu(bool bullets);
    engine::Routine SetImageRoutine();
    engine::Routine ReloadRoutine(float reloadTime);
    engine::Routine m_imageRoutine;
    engine::Routine m_reloadRoutine;
};

KIRUE_ENTRIES(Abilities, KIRUE_ENTRY(Abilities, SwitchAbility), KIRUE_ENTRY(Abilities, SetCurrentAbility),
              KIRUE_ENTRY(Abilities, EnableCurrentGun), KIRUE_ENTRY(Abilities, RestoreAbilitiesQuantityFromStorage),
              KIRUE_ENTRY(Abilities, ShootGun), KIRUE_ENTRY(Abilities, DoSpecialAttack),
              KIRUE_ENTRY(Abilities, DelayedStart), KIRUE_ENTRY(Abilities, InstantiateGunIntroductionPanel),
              KIRUE_ENTRY(Abilities, InstantiateFlyingBombIntroductionPanel),
              KIRUE_ENTRY(Abilities, InstantiateFlyingBefrienderIntroductionPanel),
              KIRUE_ENTRY(Abilities, InstantiateSmokeBombIntroductionPanel),
              KIRUE_ENTRY(Abilities, InstantiateParalyticBombIntroductionPanel),
              KIRUE_ENTRY(Abilities, InstantiateShurikenIntroductionPanel),
              KIRUE_ENTRY(Abilities, InstantiateLeapingShurikenIntroductionPanel))
