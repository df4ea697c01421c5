#include "player/HUDController.h"

#include <string>

#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"

void HUDController::Start() {
    if (engine::Text* level = PlayerLevelText.get())
        level->text = std::to_string(engine::Prefs::GetInt(kPlayerLevel));
    instance = this;
}

void HUDController::EnableStaminaBlockForAnimation(int index) {
    if (index < 0 || index >= int(ManaBlocksForAnimation.size())) {
        engine::Log::Warning("HUDController: no mana block ", index, " for the animation.");
        return;
    }
    engine::GameObject* block = ManaBlocksForAnimation[std::size_t(index)].get();
    if (!block) {
        engine::Log::Warning("HUDController: mana block ", index, " is missing.");
        return;
    }
    // The block's animation plays when it becomes active; a block still shown from an earlier gain restarts.
    block->SetActive(false);
    block->SetActive(true);
}

void HUDController::Initialize(engine::Motor&) {}
void HUDController::UpdateQuestText() {}
void HUDController::UpdateGateKeeperQuestObjective() {}
void HUDController::OnGateKeeperQuestEnemyKill() {}
void HUDController::CheckForPauseMenuNotifications() {}
void HUDController::PauseMenu(bool) {}
void HUDController::OpenElixirEquipMenu() {}
void HUDController::OpenSwordAbilitiesEquipMenu() {}
void HUDController::OpenSpecialAttacksEquipMenu() {}
void HUDController::OpenBulletsEquipMenu() {}
void HUDController::OpenQuestsPanel() {}
void HUDController::RelocateButtons() {}
void HUDController::CloseRelocateButtons() {}
void HUDController::SetButtonPositions() {}
void HUDController::DebugMessage(const std::string&) {}
void HUDController::DisablePausedPanel() {}
void HUDController::DisablePausedPanelOnAdCompleted(RewardAdsManagerScript&) {}
void HUDController::ResetTimeScale() {}
void HUDController::UpdateDamageImage() {}
void HUDController::onReceiveDamage(const engine::DamageRecord&) {}
void HUDController::onDead(engine::GameObject&) {}
void HUDController::OnCompleteDeath() {}
void HUDController::OnRevived() {}
void HUDController::EnableAttackPowerIncreaseIcon() {}
void HUDController::DisableAttackPowerIncreaseIcon() {}
void HUDController::OnEnableStrafing() {}
void HUDController::OnDisableStrafing() {}
void HUDController::OnEnable() {}
void HUDController::Update() {}
void HUDController::OnApplicationPause(bool) {}
void HUDController::OnDestroy() {}
void HUDController::OpenEquipmentList(int) {}
void HUDController::OpenMenuPage(int) {}
void HUDController::ShowTouchControls(bool) {}
void HUDController::SetSortingOrder(int) {}
void HUDController::ShowShinjuCounter(bool) {}
void HUDController::TrackCurrentEnemy() {}
engine::Routine HUDController::DeathPanelFadeIn() { co_return; }
engine::Routine HUDController::DeathPanelFadeOut() { co_return; }
