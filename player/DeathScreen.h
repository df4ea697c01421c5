#pragma once

#include <string_view>

#include "platform/core/Engine.h"

namespace engine {
class Button;
class MeleeInput;
class Motor;
class Text;
}  // namespace engine
class RewardAdsManagerScript;

// The death screen on the HUD's death panel. Each time it appears it offers one way back, chosen in this
// order: the one free revive of a save, a revive for a rewarded ad, or a revive paid in Chings. Giving up is a
// complete death: the scene reloads and half the Urami and Chings wait at a marker where the player fell.
class DeathScreen : public engine::Component {
    KIRUE_ENTRY_POINTS(DeathScreen, engine::Component)
public:
    static constexpr std::string_view kFreeReviveCount = "FreeReviveCount";
    static constexpr std::string_view kReviveCount = "ReviveCount";
    static constexpr std::string_view kAdReviveCount = "AdReviveCount";
    static constexpr const char* kNotEnoughChings = "Not enough chings";
    // Revives since the last complete death that earn the achievement on the next one.
    static constexpr int kNeverGiveUpRevives = 3;
    static constexpr double kWeakAttackBlockSeconds = 0.1;
    static constexpr double kRestartDelay = 1;

    engine::Ref<engine::GameObject> ReviveButton;
    engine::Ref<engine::GameObject> FreeReviveButton;
    engine::Ref<engine::Button> DieButton;
    engine::Ref<engine::Button> DeathPenaltyAcceptButton;
    engine::Ref<engine::Button> WatchAdButton;
    engine::Ref<engine::GameObject> BlockAllInteractionPanel;
    engine::Ref<engine::GameObject> DeathPaneltyPanel;
    engine::Ref<engine::Text> OriginalChingsText;
    engine::Ref<engine::Text> OriginalUramiText;
    engine::Ref<engine::Text> LostChingsText;
    engine::Ref<engine::Text> LostUramiText;
    engine::Ref<engine::Text> ReviewCountText;
    engine::Ref<engine::GameObject> AdIcon;
    engine::Ref<engine::GameObject> CoinsIcon;
    int ReviveCost = 100;
    engine::Ref<engine::Motor> Player;
    engine::Ref<engine::MeleeInput> tpInput;
    // The revive mode chosen when the screen appeared; both false: paid.
    bool freeReview = false;
    bool adReview = false;
    int reviewLeft = 0;

    // Half of a stored amount, as the penalty takes it: times 0.5 in single precision, toward zero.
    static int Half(int amount);

    void Initialize(engine::Motor& player);
    void EnableInteractions();
    void TryRevive();
    void ShowAd();
    void BuyRevive();
    void OnDieButtonClick();
    void Die();
    void ShowDeathPaneltyPanel(bool active);

    // Delayed and rewarded steps.
    void EnableWeakAttackTrigger();
    void RestartScene();
    void ReviveForAd();
    void RemoveOnAdCompletedListener(RewardAdsManagerScript& ads);

    void Awake() override;
    void OnEnable() override;
    void OnApplicationQuit() override;

private:
    void Revive();
    void ChooseReviveMode();
    void RaiseCompleteDeath();
};

KIRUE_ENTRIES(DeathScreen, KIRUE_ENTRY(DeathScreen, EnableInteractions), KIRUE_ENTRY(DeathScreen, TryRevive),
              KIRUE_ENTRY(DeathScreen, ShowAd), KIRUE_ENTRY(DeathScreen, BuyRevive),
              KIRUE_ENTRY(DeathScreen, OnDieButtonClick), KIRUE_ENTRY(DeathScreen, Die),
              KIRUE_ENTRY(DeathScreen, ShowDeathPaneltyPanel), KIRUE_ENTRY(DeathScreen, EnableWeakAttackTrigger),
              KIRUE_ENTRY(DeathScreen, RestartScene), KIRUE_ENTRY(DeathScreen, ReviveForAd))
