#include "player/SetPlayerStates.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/GameDifficulty.h"
#include "app/StoredValues.h"
#include "platform/controller/Controller.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "player/AnimationEvents.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "player/SubhealthForPlayer.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "SetPlayerStates";

struct StatKey {
    std::string_view key;
    int easy;   // on Easy
    int other;  // on Normal and Hard
};

// In the order they are written.
constexpr std::array<StatKey, 15> kStats{{
    {SetPlayerStates::kPlayerLevel, 10, 10},
    {SetPlayerStates::kMaxHealth, 100, 100},
    {SetPlayerStates::kCurrentHealth, 100, 100},
    {SetPlayerStates::kAttackPower, 20, 10},
    {SetPlayerStates::kMana, 2, 2},
    {SetPlayerStates::kManaPerHit, 2, 2},
    {SetPlayerStates::kUramiMulitplier, 2, 2},
    {SetPlayerStates::kUramiDeathStabMulitplier, 2, 2},
    {SetPlayerStates::kElixirDuration, 30, 30},
    {SetPlayerStates::kSatchelCapacity, 10, 5},
    {SetPlayerStates::kEnemyVulnerableState, 30, 15},
    {SetPlayerStates::kPerfectDodgeWindow, 0, 0},
    {SetPlayerStates::kCommonTreasureChances, 20, 10},
    {SetPlayerStates::kEnemyLootChances, 20, 20},
    {SetPlayerStates::kRareItemsLootChances, 5, 5},
}};

int Stat(std::string_view key) { return stored_values::Int(kOwner, key, SetPlayerStates::StartingValue(key)); }

}  // namespace

int SetPlayerStates::StartingValue(std::string_view key) {
    const bool easy = GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Easy;
    for (const StatKey& stat : kStats)
        if (stat.key == key) return easy ? stat.easy : stat.other;
    return 0;
}

// At creation, before any first frame of the scene: every reader of a stat finds it stored.
void SetPlayerStates::Awake() { CreateMissingKeys(); }

void SetPlayerStates::CreateMissingKeys() {
    engine::Prefs::Batch batch;
    for (const StatKey& stat : kStats)
        if (!Prefs::HasKey(stat.key)) Prefs::SetInt(stat.key, StartingValue(stat.key));
    if (!Prefs::HasKey(kCurrentMana)) Prefs::SetFloat(kCurrentMana, 0);
}

void SetPlayerStates::Start() {
    tpInput = GetComponent<engine::MeleeInput>();
    tpController = GetComponent<engine::Motor>();
    engine::Motor* motor = tpController.get();
    if (!motor) {
        engine::Log::Warning(kOwner, ": the character controller is missing.");
        return;
    }
    motor->SetMaxHealth(Stat(kMaxHealth));
    // A fresh game starts at full health. The stored health is truncated, so a living player at 0.6 was stored
    // as 0: it starts at 1 instead of dying before the HUD could offer the death screen.
    if (Prefs::GetInt(kTutorialShowed) == 1) {
        const int stored = Stat(kCurrentHealth);
        if (stored < 1)
            engine::Log::Warning(kOwner, ": stored \"", kCurrentHealth, "\" ", stored, " would kill the player; 1 is used");
        motor->ChangeHealth(float(std::max(1, stored)));
    }
    ApplyMaximums();
    motor->currentStamina = std::clamp(stored_values::Float(kOwner, kCurrentMana, 0), 0.0f, motor->maxStamina);
    if (auto* events = GetComponent<AnimationEvents>()) events->OnHeal.Raise();
    else engine::Log::Warning(kOwner, ": AnimationEvents is missing; the HUD's health is not refreshed.");
}

// The maximum stamina, the mana per hit and the attack power.
void SetPlayerStates::ApplyMaximums() {
    if (engine::Motor* motor = tpController.get()) {
        motor->maxStamina = float(Stat(kMana) * kStaminaPerManaBlock);
        motor->currentStamina = std::min(motor->currentStamina, motor->maxStamina);
    }
    if (auto* events = GetComponent<PlayerEvents>()) events->StaminaPerHit = Stat(kManaPerHit);
    if (auto* manager = GetComponent<engine::MeleeManager>()) manager->attackPower = Stat(kAttackPower);
}

void SetPlayerStates::UpdateStates() {
    engine::Motor* motor = tpController.get();
    if (!motor) {
        engine::Log::Warning(kOwner, ": UpdateStates before the first frame; the stats are applied then.");
        return;
    }
    // The current health is left as it is: a maximum change alone must not heal or hurt.
    const float health = motor->currentHealth();
    motor->SetMaxHealth(Stat(kMaxHealth));
    if (health > 0 && motor->currentHealth() != std::min(health, float(motor->maxHealth())))
        motor->ChangeHealth(std::min(health, float(motor->maxHealth())));
    ApplyMaximums();
    motor->currentStamina = std::clamp(stored_values::Float(kOwner, kCurrentMana, 0), 0.0f, motor->maxStamina);

    engine::GameObject* hud = tpInput ? tpInput->hud.get() : nullptr;
    if (!hud) {
        engine::Log::Warning(kOwner, ": the HUD is missing; its sub-health and level are not refreshed.");
        return;
    }
    if (auto* subhealth = hud->GetComponent<SubhealthForPlayer>()) subhealth->UpdateValues();
    if (auto* controller = hud->GetComponent<HUDController>())
        if (engine::Text* level = controller->PlayerLevelText.get()) level->text = std::to_string(Stat(kPlayerLevel));
}
