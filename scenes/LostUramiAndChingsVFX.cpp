// The marker of a death's lost Urami and Chings, "LostUramiAndChingsVFX": its glow, and a screen canvas whose
// retrieve button follows the marker on screen; the title card announces the retrieval.
#include "platform/effects/Effects.h"
#include "platform/ui/Canvas.h"
#include "player/LostUramiAndChings.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"

namespace templates {

engine::Template LostUramiAndChingsVFX() {
    return {"LostUramiAndChingsVFX", [](engine::GameObject& root) {
                root.AddComponent<engine::ParticleSystem>();
                auto* marker = root.AddComponent<LostUramiAndChings>();
                auto& canvas = ui_build::CanvasObject("Canvas", 0, &root.transform());
                marker->Canvas = &canvas;
                // Anchored at the screen's lower left, so that its position is the screen point it is put at.
                marker->RetrieveButton =
                    ui_build::AddButton("RetrieveButton", canvas.transform(), {0, 0}, {220, 90}, "Retrieve");
                marker->TitleCanvasPrefab = TitleCanvas();
            }};
}

}  // namespace templates
