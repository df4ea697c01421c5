#include "player/DeathScreen.h"

int DeathScreen::Half(int amount) { return int(float(amount) * 0.5f); }
void DeathScreen::Initialize(engine::Motor&) {}
void DeathScreen::EnableInteractions() {}
void DeathScreen::TryRevive() {}
void DeathScreen::ShowAd() {}
void DeathScreen::BuyRevive() {}
void DeathScreen::OnDieButtonClick() {}
void DeathScreen::Die() {}
void DeathScreen::ShowDeathPaneltyPanel(bool) {}
void DeathScreen::EnableWeakAttackTrigger() {}
void DeathScreen::RestartScene() {}
void DeathScreen::ReviveForAd() {}
void DeathScreen::RemoveOnAdCompletedListener(RewardAdsManagerScript&) {}
void DeathScreen::Awake() {}
void DeathScreen::OnEnable() {}
void DeathScreen::OnApplicationQuit() {}
void DeathScreen::Revive() {}
void DeathScreen::ChooseReviveMode() {}
void DeathScreen::RaiseCompleteDeath() {}
