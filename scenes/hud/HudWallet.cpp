// The wallet's widgets: the Chings and Divine Chings counters with their gained texts and glows (and the pause
// menu's glows), the Urami counter, bar and gained text, and the Shinju counter with its image, glow and shines.
#include <string>

#include "platform/effects/Effects.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

namespace {

engine::Text* Label(const std::string& name, engine::Transform& parent, engine::Vector2 position, int fontSize = 32) {
    return ui_build::AddText(ui_build::RectObject(name, parent, position, {240, 50}), "", fontSize);
}

}  // namespace

void AddWalletWidgets(HUDController& hud) {
    engine::Transform& root = hud.transform();

    hud.ChingsText = Label("ChingsText", root, {760, 480});
    hud.ChingsGainedText = Label("ChingsGainedText", root, {760, 430}, 28);
    hud.ChingsIncreaseAnim = &Glow("ChingsIncreaseAnim", root, {760, 480});
    hud.DivineChingsText = Label("DivineChingsText", root, {760, 380});
    hud.DivineChingsGainedText = Label("DivineChingsGainedText", root, {760, 330}, 28);
    hud.DivineChingsIncreaseAnim = &Glow("DivineChingsIncreaseAnim", root, {760, 380});
    // The pause menu's counters glow while the game stands still.
    hud.ChingsIncreaseAnimPause = &Glow("ChingsIncreaseAnimPause", root, {760, 480});
    hud.DivineChingsIncreaseAnimPause = &Glow("DivineChingsIncreaseAnimPause", root, {760, 380});

    auto& bar = ui_build::RectObject("UramiBar", root, {-560, 470}, {500, 30});
    ui_build::AddImage(bar, engine::Color(0.2f, 0.2f, 0.2f, 1), false);
    auto* slider = bar.AddComponent<engine::Slider>();
    slider->interactable = false;
    // The scene's maximum: the cost of the first position on the curve the scan can reach past the start.
    slider->SetMaxValue(487);
    hud.UramiBar = slider;
    for (int i = 0; i < 3; ++i)
        hud.allShineObjects.push_back(
            ui_build::RectObject(engine::Str("Shine", i), bar.transform(), {-150.f + 150.f * float(i), 0}, {40, 30})
                .AddComponent<engine::ShineEffect>());
    hud.UramiText = Label("UramiText", root, {-560, 420});
    hud.UramiGainedText = Label("UramiGainedText", root, {-560, 370}, 28);
    hud.UramiIncreaseAnim = &Glow("UramiIncreaseAnim", root, {-560, 420});

    auto& counter = ui_build::RectObject("ShinjuCounter", root, {-240, 470}, {160, 60});
    hud.ShinjuQuantityText = Label("ShinjuQuantityText", counter.transform(), {30, 0});
    auto& image = ui_build::RectObject("ShinjuImage", counter.transform(), {-50, 0}, {50, 50});
    ui_build::AddImage(image, engine::Color::White(), false);
    hud.ShinjuImage = &image;
    hud.ShinjuIncreaseAnim = &Glow("ShinjuIncreaseAnim", counter.transform(), {-50, 0});
}

}  // namespace hud_parts
