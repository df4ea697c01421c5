// The gameplay HUD's template, "PlayerHud" (its clone "PlayerHud(Clone)"): a canvas whose widgets each subsystem
// adds through its own builder here, named after the HUD fields that hold them.
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"

namespace templates {

engine::Template PlayerHud() {
    return {"PlayerHud", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<engine::Canvas>()->sortingOrder = ui_build::kHudOrder;
            }};
}

}  // namespace templates
