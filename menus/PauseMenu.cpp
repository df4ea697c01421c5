#include "menus/PauseMenu.h"

#include "player/HUDController.h"

void PauseMenu::OnEquipmentItemsPanelOpen(int Index) { engine::Log::Info("PauseMenu.OnEquipmentItemsPanelOpen ", Index); }

void PauseMenu::OpenMenuItemPanelOnPauseMenuOpen(int Index) {
    engine::Log::Info("PauseMenu.OpenMenuItemPanelOnPauseMenuOpen ", Index);
}

void PauseMenu::DisablePauseMenuObject() {
    engine::Ref<HUDController> hud = HUDController::instance;
    if (!hud) {
        engine::Log::Warning("HUDController is missing.");
        return;
    }
    hud->PauseMenu(false);
}

void PauseMenu::OnEnable() {
    engine::Time::SetTimeScale(0);
    m_holdsTime = true;
}

// Only a menu that stopped the game starts it again: a panel torn down with its scene leaves the time scale alone.
void PauseMenu::OnDisable() {
    if (!m_holdsTime) return;
    m_holdsTime = false;
    engine::Time::SetTimeScale(1);
}
