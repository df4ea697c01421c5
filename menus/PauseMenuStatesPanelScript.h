#pragma once

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

// The player's stats sheet: tab 3 of the pause menu, and the main menu's stats panel. It shows the level, the
// five core stats and thirteen derived stats as stored, and explains a derived stat when its button is tapped.
// The pause menu's copy is filled once, the first time it is shown in a scene; the main menu's shrine fills its
// copy again after a level-up.
class PauseMenuStatesPanelScript : public engine::Component {
    KIRUE_ENTRY_POINTS(PauseMenuStatesPanelScript, engine::Component)
public:
    engine::Ref<engine::Text> PlayerLevelText;
    engine::Ref<engine::Text> HealthText;
    engine::Ref<engine::Text> SkillsText;
    engine::Ref<engine::Text> AwarenessText;
    engine::Ref<engine::Text> BodyText;
    engine::Ref<engine::Text> LuckText;
    engine::Ref<engine::Text> MaxHealthText;
    engine::Ref<engine::Text> AttackPowerText;
    engine::Ref<engine::Text> ManaText;
    engine::Ref<engine::Text> ManaPerHitText;
    engine::Ref<engine::Text> UramiMultiplierText;
    engine::Ref<engine::Text> UramiMultiplierDeathStabText;
    engine::Ref<engine::Text> ElixirDurationText;
    engine::Ref<engine::Text> SatchelCapacityText;
    engine::Ref<engine::Text> EnemyVulnerableStateText;
    engine::Ref<engine::Text> PerfectDodgeTimingText;
    engine::Ref<engine::Text> CommonTreasureChancesText;
    engine::Ref<engine::Text> EnemyLootChancesText;
    engine::Ref<engine::Text> RareItemLootChancesText;
    engine::Ref<engine::Text> DescriptionText;
    engine::AudioClipRef StatClickSound;
    engine::Ref<engine::Button> MaxHealthButton;
    engine::Ref<engine::Button> AttackPowerButton;
    engine::Ref<engine::Button> ManaButton;
    engine::Ref<engine::Button> ManaPerHitButton;
    engine::Ref<engine::Button> UramiMultiplierButton;
    engine::Ref<engine::Button> UramiMultiplierDeathStabButton;
    engine::Ref<engine::Button> ElixirDurationButton;
    engine::Ref<engine::Button> SatchelCapacityButton;
    engine::Ref<engine::Button> EnemyVulnerableStateButton;
    engine::Ref<engine::Button> PerfectDodgeTimingButton;
    engine::Ref<engine::Button> CommonTreasureChancesButton;
    engine::Ref<engine::Button> EnemyLootChancesButton;
    engine::Ref<engine::Button> RareItemLootChancesButton;
    // The page's own sound source, taken by the fill.
    engine::Ref<engine::AudioSource> audioSource;

    // Writes the nineteen stored values and attaches the description handlers (once).
    void SetPlayerStates();

    void ShowMaxHealthDescription();
    void ShowAttackPowerDescription();
    void ShowManaDescription();
    void ShowManaPerHitDescription();
    void ShowUramiMultiplierDescription();
    void ShowUramiMultiplierDeathStabDescription();
    void ShowElixirDurationDescription();
    void ShowSatchelCapacityDescription();
    void ShowEnemyVulnerableStateDescription();
    void ShowPerfectDodgeTimingDescription();
    void ShowCommonTreasureChancesDescription();
    void ShowEnemyLootChancesDescription();
    void ShowRareItemLootChancesDescription();

    void Start() override;

private:
    void Describe(std::string_view text);
    bool m_handlersAttached = false;
};

KIRUE_ENTRIES(PauseMenuStatesPanelScript, KIRUE_ENTRY(PauseMenuStatesPanelScript, SetPlayerStates),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowMaxHealthDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowAttackPowerDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowManaDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowManaPerHitDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowUramiMultiplierDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowUramiMultiplierDeathStabDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowElixirDurationDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowSatchelCapacityDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowEnemyVulnerableStateDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowPerfectDodgeTimingDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowCommonTreasureChancesDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowEnemyLootChancesDescription),
              KIRUE_ENTRY(PauseMenuStatesPanelScript, ShowRareItemLootChancesDescription))
