// The gameplay HUD's template, "PlayerHud" (its clone "PlayerHud(Clone)"): a canvas with its canvas group, the
// HUD's parent, whose child "HUD" holds the widget registry. Each subsystem adds its widgets through its own
// builder here, named after the HUD fields that hold them.
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/HUDController.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace templates {

engine::Template PlayerHud() {
    return {"PlayerHud", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<engine::Canvas>()->sortingOrder = ui_build::kHudOrder;
                root.AddComponent<engine::CanvasGroup>();
                HUDController& hud = hud_parts::AddHudObject(root);
                hud_parts::AddWalletWidgets(hud);
                hud_parts::AddWeaponWidgets(hud);
                hud_parts::AddPlayerWidgets(hud);
                hud_parts::AddControls(hud);
                hud_parts::AddTutorialCourseWidgets(hud);
                hud_parts::AddItemWidgets(hud);
                hud_parts::AddBars(hud);
                hud_parts::AddHunterBar(hud);
                hud_parts::AddCombatWidgets(hud);
                hud_parts::AddPauseMenu(hud);
                hud_parts::AddDeathPanel(hud);
            }};
}

}  // namespace templates
