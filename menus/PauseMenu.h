#pragma once

#include "platform/core/Engine.h"

// The pause menu on the HUD's "PauseMenuPanel". Its pages and lists come with the pause menu; what exists here
// holds the game still while the panel is open, closes through the HUD, and logs the pages and lists asked for.
class PauseMenu : public engine::Component {
    KIRUE_ENTRY_POINTS(PauseMenu, engine::Component)
public:
    // Opens one equipment list (0 to 12).
    void OnEquipmentItemsPanelOpen(int Index);
    // Shows one page of the menu.
    void OpenMenuItemPanelOnPauseMenuOpen(int Index);
    // The close action: the HUD closes the menu.
    void DisablePauseMenuObject();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_holdsTime = false;
};

KIRUE_ENTRIES(PauseMenu, KIRUE_ENTRY(PauseMenu, OnEquipmentItemsPanelOpen),
              KIRUE_ENTRY(PauseMenu, OpenMenuItemPanelOnPauseMenuOpen), KIRUE_ENTRY(PauseMenu, DisablePauseMenuObject))
