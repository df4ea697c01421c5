#include "player/DeathScreen.h"

#include <string>

#include "app/ChingsAndDivineChings.h"
#include "app/DisableOnLowEndDevices.h"
#include "app/LoadLevel.h"
#include "app/NotificationCentre.h"
#include "app/UramiAndShinju.h"
#include "app/services/GamesService.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "app/StoredValues.h"

using engine::Prefs;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void Bind(engine::Button* button, DeathScreen* screen, void (DeathScreen::*action)()) {
    if (!button) {
        engine::Log::Warning("DeathScreen: a button is missing.");
        return;
    }
    button->onClick.Add(screen, action);
}

}  // namespace

int DeathScreen::Half(int amount) { return int(float(amount) * 0.5f); }

// ---- set-up ---------------------------------------------------------------------------------------------------

void DeathScreen::Awake() {
    SetActive(DeathPaneltyPanel, false);
    // Low-end devices skip the fade, so their buttons work from the start.
    SetActive(BlockAllInteractionPanel, !DisableOnLowEndDevices::isLowEndDevice);
    Bind(ReviveButton ? ReviveButton->GetComponent<engine::Button>() : nullptr, this, &DeathScreen::TryRevive);
    Bind(FreeReviveButton ? FreeReviveButton->GetComponent<engine::Button>() : nullptr, this, &DeathScreen::TryRevive);
    Bind(DieButton.get(), this, &DeathScreen::OnDieButtonClick);
    Bind(DeathPenaltyAcceptButton.get(), this, &DeathScreen::Die);
    Bind(WatchAdButton.get(), this, &DeathScreen::ShowAd);
    if (!Prefs::HasKey(kReviveCount)) Prefs::SetInt(kReviveCount, 0);
}

void DeathScreen::Initialize(engine::Motor& player) {
    Player = &player;
    tpInput = player.GetComponent<engine::MeleeInput>();
}

void DeathScreen::EnableInteractions() { SetActive(BlockAllInteractionPanel, false); }

// ---- the revive mode, chosen at each appearance ---------------------------------------------------------------

void DeathScreen::OnEnable() { ChooseReviveMode(); }

void DeathScreen::ChooseReviveMode() {
    SetActive(ReviveButton, true);
    int used = stored_values::Int("DeathScreen", kFreeReviveCount, 0);
    if (used < 0) {
        // A negative count would offer more than the one free revive of a save.
        engine::Log::Warning("DeathScreen: stored \"", kFreeReviveCount, "\" ", used, " is below 0; 0 is used");
        used = 0;
    }
    const engine::Ref<RewardAdsManagerScript> ads = RewardAdsManagerScript::Instance;
    freeReview = used == 0;
    adReview = !freeReview && ads && ads->isRewardedAdAvailable();
    engine::Text* count = ReviewCountText.get();
    if (freeReview) {
        reviewLeft = 1 - used;
        if (count) count->text = engine::Str("x ", reviewLeft);
        SetActive(AdIcon, false);
        SetActive(CoinsIcon, false);
    } else if (!adReview) {
        if (count) count->text.clear();
        SetActive(AdIcon, false);
        SetActive(CoinsIcon, true);
    } else {
        if (count) count->text = " ";
        if (engine::GameObject* button = ReviveButton.get(); button && button->transform().childCount() > 1)
            button->transform().GetChild(1)->gameObject().SetActive(false);
        SetActive(AdIcon, true);
        SetActive(CoinsIcon, false);
    }
}

// ---- the three ways back ------------------------------------------------------------------------------------------

void DeathScreen::TryRevive() {
    if (freeReview) {
        Revive();
        Prefs::SetInt(kFreeReviveCount, stored_values::Int("DeathScreen", kFreeReviveCount, 0) + 1);
    } else if (adReview) {
        ShowAd();
    } else {
        BuyRevive();
    }
}

void DeathScreen::Revive() {
    const int revives = stored_values::Int("DeathScreen", kReviveCount, 0);
    if (revives == kNeverGiveUpRevives) GamesService::UnlockAchievement(GamesService::NeverGiveUpID);
    SetActive(BlockAllInteractionPanel, true);
    // The tap that revives must not become an attack.
    if (engine::MeleeInput* input = tpInput.get()) input->DontTriggerWeakAttack = true;
    Invoke("EnableWeakAttackTrigger", kWeakAttackBlockSeconds);
    if (engine::Motor* player = Player.get()) {
        player->ChangeHealth(float(player->maxHealth()));
        player->onRevived.Raise();
    } else {
        engine::Log::Warning("DeathScreen: the player is missing.");
    }
    Prefs::SetInt(kReviveCount, revives + 1);
}

void DeathScreen::EnableWeakAttackTrigger() {
    engine::MeleeInput* input = tpInput.get();
    if (!input) return;
    input->ResetAttackTriggers();
    input->DontTriggerWeakAttack = false;
}

void DeathScreen::ShowAd() {
    SetActive(DeathPaneltyPanel, false);
    const engine::Ref<RewardAdsManagerScript> ads = RewardAdsManagerScript::Instance;
    if (!ads) {
        engine::Log::Warning("RewardAdsManagerScript is missing.");
        return;
    }
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, &DeathScreen::RemoveOnAdCompletedListener);
    const engine::Ref<DeathScreen> self = this;
    ads->ShowAd([self] {
        if (DeathScreen* screen = self.get()) screen->ReviveForAd();
    });
}

void DeathScreen::RemoveOnAdCompletedListener(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &DeathScreen::RemoveOnAdCompletedListener);
}

// A reward that arrives after the screen has gone (a revive by other means meanwhile) revives nothing.
void DeathScreen::ReviveForAd() {
    if (!gameObject().activeInHierarchy()) return;
    Revive();
    Prefs::SetInt(kAdReviveCount, stored_values::Int("DeathScreen", kAdReviveCount, 0) + 1);
}

void DeathScreen::BuyRevive() {
    const int chings = stored_values::Int("DeathScreen", ChingsAndDivineChings::kChings, 0);
    if (chings < ReviveCost) {
        NotificationCentre::ShowMessage(kNotEnoughChings);
        return;
    }
    Prefs::SetInt(ChingsAndDivineChings::kChings, chings - ReviveCost);
    if (engine::Motor* player = Player.get())
        if (auto* wallet = player->GetComponent<ChingsAndDivineChings>()) wallet->UpdateValues();
    Revive();
}

// ---- giving up ------------------------------------------------------------------------------------------------------

void DeathScreen::OnDieButtonClick() {
    if (stored_values::Int("DeathScreen", UramiAndShinju::kUrami, 0) > 1 ||
        stored_values::Int("DeathScreen", ChingsAndDivineChings::kChings, 0) > 1)
        ShowDeathPaneltyPanel(true);
    else
        Die();
}

void DeathScreen::ShowDeathPaneltyPanel(bool active) {
    SetActive(DeathPaneltyPanel, active);
    if (!active) return;
    const int chings = stored_values::Int("DeathScreen", ChingsAndDivineChings::kChings, 0);
    const int urami = stored_values::Int("DeathScreen", UramiAndShinju::kUrami, 0);
    if (engine::Text* t = OriginalChingsText.get()) t->text = engine::Str(chings);
    if (engine::Text* t = OriginalUramiText.get()) t->text = engine::Str(urami);
    if (engine::Text* t = LostChingsText.get()) t->text = engine::Str("-", Half(chings));
    if (engine::Text* t = LostUramiText.get()) t->text = engine::Str("-", Half(urami));
}

void DeathScreen::Die() {
    SetActive(BlockAllInteractionPanel, true);
    SetActive(DeathPaneltyPanel, false);
    Prefs::SetInt(kReviveCount, 0);
    RaiseCompleteDeath();
    Invoke("RestartScene", kRestartDelay);
}

void DeathScreen::RestartScene() {
    LoadLevel* loader = GetComponent<LoadLevel>();
    if (!loader) {
        engine::Log::Warning("DeathScreen: its LoadLevel is missing.");
        return;
    }
    loader->SceneToLoad = engine::SceneManager::GetActiveScene().name();
    loader->LoadScene();
}

// Leaving the app on the death screen is giving up: the loss is recorded as for Die.
void DeathScreen::OnApplicationQuit() {
    if (!gameObject().activeInHierarchy()) return;
    Prefs::SetInt(kReviveCount, 0);
    Prefs::SetInt(kAdReviveCount, 0);
    RaiseCompleteDeath();
}

void DeathScreen::RaiseCompleteDeath() {
    if (engine::Motor* player = Player.get())
        player->onCompleteDeath.Raise();
    else
        engine::Log::Warning("DeathScreen: the player is missing.");
}
