#pragma once

#include <array>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/ui/Color.h"

namespace engine {
class Animator;
class Button;
class Slider;
class Text;
}  // namespace engine
class Shrine;

// The shrine's level-up page. Each up click of a core stat spends one Shinju for a player level and one point of
// the stat with its derived stats; a down click undoes a point not yet confirmed; the confirm stores everything,
// counts the achievements and sends the once-only level events. The derived values are the player's stat keys.
class PlayerLevelUpgradeSystem : public engine::Component {
    KIRUE_ENTRY_POINTS(PlayerLevelUpgradeSystem, engine::Component)
public:
    static constexpr std::string_view kCoreStatHealth = "CoreStatHealth";
    static constexpr std::string_view kCoreStatSkills = "CoreStatSkills";
    static constexpr std::string_view kCoreStatAwareness = "CoreStatAwareness";
    static constexpr std::string_view kCoreStatBody = "CoreStatBody";
    static constexpr std::string_view kCoreStatLuck = "CoreStatLuck";
    static constexpr std::string_view kManaUpgradeBarValue = "ManaUpgradeBarValue";
    static constexpr std::string_view kLvl15 = "lvl15";
    static constexpr std::string_view kLvl20 = "lvl20";
    static constexpr std::string_view kLvl30 = "lvl30";

    static constexpr int kHealthPerPoint = 8;
    // Skills raise the health fraction that opens an enemy to a death stab until this.
    static constexpr int kEnemyVulnerableStateCap = 30;
    // From this Awareness on, only every other point raises the Urami multiplier and the dodge window.
    static constexpr int kAwarenessHalfRateFrom = 20;
    static constexpr int kMaxManaBlocks = 5;
    static constexpr double kDelayedStart = 0.5;
    static constexpr float kUpDownPitch = 3;

    static constexpr engine::Color kLevelYellow{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kLevelCyan{0, 1, 1, 1};
    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};

    // The page's twenty values in this order, each paired with its stored key and text.
    enum Value {
        CurrentShinju, PlayerLevel, Health, Skills, Awareness, Body, Luck, MaxHealth, AttackPower, Mana, ManaPerHit,
        UramiMultiplier, UramiMultiplierDeathStab, ElixirDuration, SatchelCapacity, EnemyVulnerableState,
        PerfectDodgeTiming, CommonTresureChances, EnemyLootChances, RareItemsLootChances, kValueCount
    };
    static constexpr std::array<std::string_view, kValueCount> kKeys{
        "Shinju",           "PlayerLevel",        "CoreStatHealth",      "CoreStatSkills",
        "CoreStatAwareness", "CoreStatBody",      "CoreStatLuck",        "MaxHealth",
        "AttackPower",      "Mana",               "ManaPerHit",          "UramiMulitplier",
        "UramiDeathStabMulitplier", "ElixirDuration", "SatchelCapacity", "EnemyVulnerableState",
        "PerfectDodgeWindow", "CommonTreasureChances", "EnemyLootChances", "RareItemsLootChances"};

    // The achievement steps a confirm reports, from the stored values to the page's.
    struct AchievementSteps {
        int vigilance = 0;
        int superVigilance = 0;
        int hyperVigilance = 0;
        int manaHungry = 0;
        int ultimateSwordsman = 0;
    };
    static AchievementSteps StepsOfConfirm(int storedAwareness, int pageAwareness, int storedMana, int pageMana,
                                           int storedLevel, int pageLevel);

    // ---- scene references ----------------------------------------------------------------------------------
    engine::Ref<Shrine> ShrineScript;
    engine::Ref<engine::Animator> DescriptionTextGlow;
    engine::Ref<engine::Animator> ShinjuValueGlow;
    engine::Ref<engine::Button> UpgradeButton;
    engine::Ref<engine::Slider> ManaUpgradeBar;
    engine::AudioClipRef CoreStatsUpDownSound;
    engine::AudioClipRef StatClickSound;
    engine::Template LevelupVFX;
    engine::Ref<engine::GameObject> Player;

    engine::Ref<engine::Button> HealthUpButton, HealthDownButton, SkillsUpButton, SkillsDownButton;
    engine::Ref<engine::Button> AwarenessUpButton, AwarenessDownButton, BodyUpButton, BodyDownButton;
    engine::Ref<engine::Button> LuckUpButton, LuckDownButton;

    engine::Ref<engine::Button> MaxHealthButton, AttackPowerButton, ManaButton, ManaPerHitButton;
    engine::Ref<engine::Button> UramiMultiplierButton, UramiMultiplierDeathStabButton, ElixirDurationButton;
    engine::Ref<engine::Button> SatchelCapacityButton, EnemyVulnerableStateButton, PerfectDodgeTimingButton;
    engine::Ref<engine::Button> CommonTreasureChancesButton, EnemyLootChancesButton, RareItemLootChancesButton;

    // The texts of the twenty values, by `Value`.
    std::array<engine::Ref<engine::Text>, kValueCount> Texts;

    // ---- state ---------------------------------------------------------------------------------------------
    std::array<int, kValueCount> Values{};
    bool StartFunctionExecuted = false;

    int value(Value v) const { return Values[v]; }
    engine::Text* text(Value v) const { return Texts[v].get(); }

    // ---- operations ----------------------------------------------------------------------------------------
    void UpdateAllIntegerValuesFromPlayerPrefs();
    void UpdateAllTextValuesFromIntegerValues();
    void OnHealthUpButtonClick();
    void OnHealthDownButtonClick();
    void OnSkillsUpButtonClick();
    void OnSkillsDownButtonClick();
    void OnAwarenessUpButtonClick();
    void OnAwarenessDownButtonClick();
    void OnBodyUpButtonClick();
    void OnBodyDownButtonClick();
    void OnLuckUpButtonClick();
    void OnLuckDownButtonClick();
    void OnUpgradeButtonClick();
    // The level reached: the events of levels 15, 20 and 30, once per save each.
    void LevelUpAttributionEvent(int level);
    void DelayedStart();
    // The confirm hidden and the down buttons off: nothing pending.
    void ResetButtons();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    enum class Core { Health, Skills, Awareness, Body, Luck };
    void UpClick(Core stat);
    void DownClick(Core stat);
    void RaiseDerived(Core stat, int by);
    void ColourTexts();
    void ResetColours();
    void PlaySound(const engine::AudioClipRef& clip, float pitch);
    void Describe(std::string_view description);
    void BindDescription(const engine::Ref<engine::Button>& button, std::string_view description);
    engine::Button* DownButtonOf(Core stat) const;
    static Value ValueOf(Core stat);
    int Stored(Value v) const;
    int ManaBarMaximum() const;
    int ManaBarValue() const;
    void SetManaBar(int value);

    engine::Ref<engine::AudioSource> m_audio;
    // The bar's value when it has no slider.
    int m_manaBar = 0;
};

KIRUE_ENTRIES(PlayerLevelUpgradeSystem, KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnHealthUpButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnHealthDownButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnSkillsUpButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnSkillsDownButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnAwarenessUpButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnAwarenessDownButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnBodyUpButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnBodyDownButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnLuckUpButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnLuckDownButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, OnUpgradeButtonClick),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, LevelUpAttributionEvent),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, DelayedStart),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, UpdateAllIntegerValuesFromPlayerPrefs),
              KIRUE_ENTRY(PlayerLevelUpgradeSystem, UpdateAllTextValuesFromIntegerValues))
