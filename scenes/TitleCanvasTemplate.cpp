// The title card, "TitleCanvas": a canvas with its canvas group and the title text, fading in over 1 s.
#include "app/TitleCanvas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"

namespace templates {

engine::Template TitleCanvas() {
    return {"TitleCanvas", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<engine::Canvas>()->sortingOrder = ui_build::kNotificationOrder;
                auto* group = root.AddComponent<engine::CanvasGroup>();
                group->blocksRaycasts = false;
                auto* card = root.AddComponent<::TitleCanvas>();
                card->canvasGroup = group;
                card->FadeIn = 1;
                card->titleText =
                    ui_build::AddText(ui_build::RectObject("titleText", root.transform(), {0, 200}, {1400, 120}), "", 64);
            }};
}

}  // namespace templates
