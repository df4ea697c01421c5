#pragma once

#include <string_view>

#include "platform/core/Engine.h"

namespace engine {
class MeleeInput;
class Motor;
}  // namespace engine

// The player's stored stats: at creation it writes every stat key the store lacks with its starting value
// (some by difficulty), and at the first frame it applies the stored values to the controller, the player's
// hub and the HUD. Stats are raised elsewhere (levels and core stats at the shrine); this only creates and
// applies them.
class SetPlayerStates : public engine::Component {
    KIRUE_ENTRY_POINTS(SetPlayerStates, engine::Component)
public:
    static constexpr std::string_view kPlayerLevel = "PlayerLevel";
    static constexpr std::string_view kMaxHealth = "MaxHealth";
    static constexpr std::string_view kCurrentHealth = "CurrentHealth";
    static constexpr std::string_view kAttackPower = "AttackPower";
    static constexpr std::string_view kMana = "Mana";
    static constexpr std::string_view kManaPerHit = "ManaPerHit";
    static constexpr std::string_view kUramiMulitplier = "UramiMulitplier";
    static constexpr std::string_view kUramiDeathStabMulitplier = "UramiDeathStabMulitplier";
    static constexpr std::string_view kElixirDuration = "ElixirDuration";
    static constexpr std::string_view kSatchelCapacity = "SatchelCapacity";
    static constexpr std::string_view kEnemyVulnerableState = "EnemyVulnerableState";
    static constexpr std::string_view kPerfectDodgeWindow = "PerfectDodgeWindow";
    static constexpr std::string_view kCommonTreasureChances = "CommonTreasureChances";
    static constexpr std::string_view kEnemyLootChances = "EnemyLootChances";
    static constexpr std::string_view kRareItemsLootChances = "RareItemsLootChances";
    static constexpr std::string_view kCurrentMana = "CurrentMana";  // a float
    static constexpr std::string_view kTutorialShowed = "TutorialShowed";
    // One stamina block.
    static constexpr int kStaminaPerManaBlock = 30;

    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<engine::Motor> tpController;

    // The starting value of a stat key by the difficulty now (0 for a key that is not a stat); what a bad stored
    // value reads as.
    static int StartingValue(std::string_view key);

    // Re-applies the stored stats (the current health is left alone) and refreshes the HUD.
    void UpdateStates();

    void Awake() override;
    void Start() override;

private:
    void CreateMissingKeys();
    void ApplyMaximums();
};

KIRUE_ENTRIES(SetPlayerStates, KIRUE_ENTRY(SetPlayerStates, UpdateStates))
