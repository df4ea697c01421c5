// The tutorial course's part of the HUD's pointers: the finisher panel closes by its own button, so that the dodge
// button under it is free again.
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "scenes/SceneEvents.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

void AddTutorialCourseWidgets(HUDController& hud) {
    engine::GameObject* panel = hud.FinisherMoveTutorialPanel.get();
    if (!panel) return;
    engine::Button* close =
        ui_build::AddButton("FinisherMoveTutorialPanelCloseButton", panel->transform(), {500, 300}, {90, 90}, "X");
    scene_events::SetActive(close->onClick, *panel, false);
}

}  // namespace hud_parts
