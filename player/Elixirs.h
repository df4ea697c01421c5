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

// The nine elixirs the player carries, on the player object: the carried and stored counts (the satchel rule),
// the two quick slots of the HUD's elixir button with the current one, drinking on the elixir button, switching
// slots, and the countdown of a timed elixir shown over the player's chest. Drinking only plays the eating clip:
// its event applies the effect (the player's animation events read `lastAteElixir`).
class Elixirs : public engine::Component {
    KIRUE_ENTRY_POINTS(Elixirs, engine::Component)
public:
    enum class AllElixir {
        None = 0,
        LifeElixir = 1,
        KiElixir = 2,
        ManaElixir = 3,
        AnaesthesiaElixir = 4,
        CursedPowerElixir = 5,
        BlackPoisonElixir = 6,
        DivineElixir = 7,
        InvisibleElixir = 8,
        WaterElixir = 9,
    };
    static constexpr std::array<std::string_view, 10> kNames{
        "None",       "LifeElixir",        "KiElixir",          "ManaElixir",
        "AnaesthesiaElixir", "CursedPowerElixir", "BlackPoisonElixir", "DivineElixir",
        "InvisibleElixir",   "WaterElixir",
    };
    static constexpr std::string_view Name(AllElixir kind) { return item_kinds::NameOf(kNames, kind); }

    static constexpr std::string_view kElixirAIndex = "ElixirAIndex";
    static constexpr std::string_view kElixirBIndex = "ElixirBIndex";
    static constexpr std::string_view kLastEquippedElixir = "LastEquippedElixir";
    static constexpr std::string_view kElixirDuration = "ElixirDuration";
    static constexpr std::string_view kTutorialShowed = "TutorialShowed";
    static constexpr std::string_view kSurdoiMiTutorial = "SurdoiMiTutorial";
    // The virtual buttons of the HUD's elixir button and its switch.
    static constexpr std::string_view kElixirInput = "Elixir";
    static constexpr std::string_view kElixirSwitchInput = "ElixirSwitch";
    static constexpr std::string_view kClickEffectState = "GameplayUIOnClickVFX";
    static constexpr std::string_view kEatState = "EatElixir";
    static constexpr float kEatCrossFade = 0.25f;
    // The life elixir keeps its drinker safe while the clip plays.
    static constexpr float kLifeElixirSafeSeconds = 2;
    static constexpr float kEquipVolume = 0.5f;
    // The glow behind a new picture fades from this alpha over kGlowFadeSeconds.
    static constexpr float kGlowStartAlpha = 0.8f;
    static constexpr float kGlowFadeSeconds = 0.3f;
    static constexpr double kDelayedStart = 0.1;

    // Slot A (0) and slot B (1); kept in step with the stored slot keys.
    static inline std::array<AllElixir, 2> EquippedElixirs{AllElixir::None, AllElixir::None};
    // Indexed by kind; the trade page charges this many of the currency it shows.
    static inline std::array<int, 10> ElixirsPrices{};

    // ---- scene values ----------------------------------------------------------------------------------------
    // The HUD pictures, each named exactly as a kind.
    std::vector<engine::SpriteRef> GameplayUIElixirSprites;

    // ---- state -------------------------------------------------------------------------------------------------
    AllElixir currentElixir = AllElixir::None;
    // The kind being drunk, from the press until the eating clip's event applies it.
    AllElixir lastAteElixir = AllElixir::None;
    int LastEquippedElixirSlotIndex = 0;
    // Seconds left on the countdown.
    float elixirDuration = 0;
    engine::Vector2 screenPositionOfElixirDurationObject;

    // ---- found on the player and, 0.1 s after start, on the HUD ----------------------------------------------------
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<engine::Motor> tpController;
    engine::Ref<PlayerEvents> playerEvents;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> chest;
    engine::Ref<engine::Image> ElixirButtonImage;
    engine::Ref<engine::Image> ElixirGlowImage;
    engine::Ref<engine::GameObject> ElixirSwitchButton;
    engine::Ref<engine::Animator> OnClickEffectsAnim;
    engine::Ref<engine::Animator> OnSwitchClickEffectsAnim;
    engine::Ref<engine::Text> CurrentElixirQuantity;
    engine::Ref<engine::GameObject> ElixirQuantityObject;
    engine::Ref<engine::GameObject> ElixirDurationObject;
    engine::Ref<engine::Text> ElixirDurationText;

    // ---- operations ------------------------------------------------------------------------------------------------
    // Adds the units by the satchel rule, then refreshes the button.
    void IncreaseElixir(AllElixir elixir, int count);
    // Puts the elixir (None empties) into slot 0 or 1 (another index changes no slot), moves the current slot to
    // a filled one, refreshes the button and plays the equip sound (the unequip sound for None).
    void EquipElixir(AllElixir elixir, int slot);
    // One step forward or back over the two slots, wrapping.
    void SwitchElixir(bool forward);
    // Shows the current slot's elixir, its count and the switch button.
    void SetCurrentElixir();
    void StartElixirDurationTimer();
    void StopElixirDurationTimer();
    // The rest's refill: storage back into the satchel, kind by kind, then the count is rewritten.
    void RestoreElixirQuantityFromStorage();
    static void RestoreElixirQuantityFromStorageForMainMenuShrine();
    void DelayedStart();

    // The stored count of a kind; a missing key counts as 0.
    static int Quantity(AllElixir elixir);

    void Awake() override;
    void Update() override;

private:
    void Drink();
    void UpdateCountdown();
    engine::Routine SetImageRoutine();
    void WriteQuantityText();
    engine::Routine m_imageRoutine;
};

KIRUE_ENTRIES(Elixirs, KIRUE_ENTRY(Elixirs, SwitchElixir), KIRUE_ENTRY(Elixirs, SetCurrentElixir),
              KIRUE_ENTRY(Elixirs, StartElixirDurationTimer), KIRUE_ENTRY(Elixirs, StopElixirDurationTimer),
              KIRUE_ENTRY(Elixirs, RestoreElixirQuantityFromStorage), KIRUE_ENTRY(Elixirs, DelayedStart))
