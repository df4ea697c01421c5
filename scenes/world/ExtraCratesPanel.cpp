// The main menu's extra crates: the crates button with its dot and selected mark, the full-screen background
// that closes the panel, the panel with its list, and the row template (slider first, a countdown text, the
// crate's picture).
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Selectable.h"
#include "scenes/UiBuild.h"
#include "scenes/world/LootScenes.h"
#include "world/ExtraRewardCrates.h"

namespace loot_scenes {

namespace {

// Builds the crates screen on a canvas of its own and describes its rows as a template. The lambda
// here runs on each row object when one is made, so building the screen creates no rows.
// AddExtraRewardCrates stores the template, the content object that rows belong in and the crate
// pictures in an ExtraRewardCrates component, along with the controls it needs.
engine::Template ExtraCratePanelPrefab() {
    return {"ExtraCratePanelPrefab", [](engine::GameObject& row) {
                row.AddComponent<engine::RectTransform>()->SetSizeDelta({700, 120});
                // The parts are added in the order slider, text, picture, and that child order
                // should be kept. The picture ends at x = -210 and the slider begins at -150, so
                // they do not overlap.
                auto& sliderObject = ui_build::RectObject("CrateSlider", row.transform(), {60, -30}, {420, 24});
                auto* slider = sliderObject.AddComponent<engine::Slider>();
                slider->interactable = false;
                ui_build::AddText(ui_build::RectObject("CrateRemainingTimeText", row.transform(), {60, 20}, {420, 50}), "",
                                  26);
                ui_build::AddImage(ui_build::RectObject("CrateImage", row.transform(), {-260, 0}, {100, 100}),
                                   engine::Color::White(), false);
            }};
}

}  // namespace

void AddExtraRewardCrates(engine::GameObject& rewards) {
    auto* crates = rewards.AddComponent<ExtraRewardCrates>();
    // One step above the main menu's order, so this canvas is drawn over the menu.
    auto& canvas = ui_build::CanvasObject("ExtraCratesCanvas", ui_build::kMainMenuOrder + 1, &rewards.transform());

    auto* background = ui_build::AddButton("ExtraCratesBackgroundPanel", canvas.transform(), {0, 0}, {0, 0}, "");
    // The zero size given above is a placeholder; stretching makes the button cover the whole
    // canvas. The button's own image then becomes the dark, see-through backdrop.
    background->GetComponent<engine::RectTransform>()->StretchToParent();
    background->GetComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
    crates->BackgroundPanel = background;

    // The button and the panel are siblings of the background, not its children, so switching the
    // background off leaves them as they are.
    auto* button = ui_build::AddButton("CratesButton", canvas.transform(), {-1000, 300}, {160, 160}, "CRATES");
    crates->CratesButton = button;
    auto& dot = ui_build::RectObject("ExtraCratesNotificationIcon", button->transform(), {60, 60}, {36, 36});
    ui_build::AddImage(dot, engine::Color::Red(), false);
    crates->NotificationIcon = dot;
    auto& selected = ui_build::RectObject("ExtraCratesSelectedIcon", button->transform(), {0, -90}, {120, 12});
    ui_build::AddImage(selected, engine::Color::White(), false);
    crates->SelectedIcon = selected;

    auto& panel = ui_build::RectObject("ExtraCratesPanel", canvas.transform(), {0, 0}, {760, 700});
    ui_build::AddImage(panel, engine::Color(0.1f, 0.1f, 0.12f, 0.95f));
    crates->ExtraCratesPanel = panel;
    auto& content = ui_build::RectObject("ExtraCratesContent", panel.transform(), {0, 0}, {720, 660});
    // The layout group stacks the rows, which is why the row template sets a size but no position.
    // At 120 each, five rows take 600 of the 660 available, before any spacing.
    content.AddComponent<engine::VerticalLayoutGroup>();
    crates->ContentObject = content;
    crates->ExtraCratePanelPrefab = ExtraCratePanelPrefab();
    crates->CrateSprites = {engine::MakeSprite("CommonRewardCrate"), engine::MakeSprite("SpecialRewardCrate"),
                            engine::MakeSprite("PremiumRewardCrate")};
}

}  // namespace loot_scenes
