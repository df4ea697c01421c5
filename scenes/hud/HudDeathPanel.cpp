// The death panel, last of the HUD's children so that it covers everything: the revive button with its mode
// icons and count text, the free-revive, ad and give-up buttons, the death-penalty panel, and the blocker that
// keeps the buttons dead while the panel fades in. Its scene change reloads the level after a complete death.
#include <string>

#include "app/LoadLevel.h"
#include "platform/ui/Canvas.h"
#include "player/DeathScreen.h"
#include "player/HUDController.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

namespace {

engine::Text* Label(const std::string& name, engine::Transform& parent, engine::Vector2 position, std::string text = "") {
    return ui_build::AddText(ui_build::RectObject(name, parent, position, {300, 50}), std::move(text), 30);
}

engine::GameObject& Icon(const std::string& name, engine::Transform& parent, engine::Vector2 position) {
    auto& icon = ui_build::RectObject(name, parent, position, {50, 50});
    ui_build::AddImage(icon, engine::Color::White(), false);
    return icon;
}

void AddPenaltyPanel(DeathScreen& screen, engine::Transform& panel) {
    auto& penalty = ui_build::FullScreenObject("DeathPaneltyPanel", panel);
    ui_build::AddImage(penalty, engine::Color(0, 0, 0, 0.9f));
    engine::Transform& in = penalty.transform();
    Label("PenaltyTitle", in, {0, 300}, "Half of your Urami and Chings stay where you fell.");
    screen.OriginalChingsText = Label("OriginalChingsText", in, {-200, 120});
    screen.OriginalUramiText = Label("OriginalUramiText", in, {-200, 40});
    screen.LostChingsText = Label("LostChingsText", in, {200, 120});
    screen.LostUramiText = Label("LostUramiText", in, {200, 40});
    screen.DeathPenaltyAcceptButton = ui_build::AddButton("DeathPenaltyAcceptButton", in, {150, -200}, {260, 90}, "Accept");
    engine::Button* back = ui_build::AddButton("DeathPenaltyBackButton", in, {-150, -200}, {260, 90}, "Back");
    back->onClick.Add(&screen, std::function<void()>([&screen] { screen.ShowDeathPaneltyPanel(false); }));
}

}  // namespace

void AddDeathPanel(HUDController& hud) {
    auto& panel = ui_build::FullScreenObject("deathPanel", hud.transform());
    ui_build::AddImage(panel, engine::Color(0, 0, 0, 0.8f));
    panel.AddComponent<engine::CanvasGroup>();
    auto* screen = panel.AddComponent<DeathScreen>();
    screen->ReviveCost = 100;
    auto* reload = panel.AddComponent<LoadLevel>();
    reload->GoingTo = LoadLevel::LoadLevelType::None;
    reload->FadeInCanvas = templates::FadeInCanvas();
    engine::Transform& in = panel.transform();

    Label("YouDiedText", in, {0, 300}, "You Died");
    // The revive button's children in this order: ad mode hides the second, the count text.
    auto& revive = ui_build::RectObject("ReviveButton", in, {0, 80}, {360, 110});
    ui_build::AddImage(revive, engine::Color::White());
    revive.AddComponent<engine::Button>();
    Label("ReviveText", revive.transform(), {-60, 0}, "Revive");
    screen->ReviewCountText = Label("ReviewCountText", revive.transform(), {110, 0});
    screen->AdIcon = &Icon("AdIcon", revive.transform(), {140, 0});
    screen->CoinsIcon = &Icon("CoinsIcon", revive.transform(), {140, 0});
    screen->ReviveButton = &revive;
    screen->FreeReviveButton =
        &ui_build::AddButton("FreeReviveButton", in, {0, -50}, {360, 90}, "Revive Free")->gameObject();
    screen->WatchAdButton = ui_build::AddButton("WatchAdButton", in, {0, -160}, {360, 90}, "Watch Ad");
    screen->DieButton = ui_build::AddButton("DieButton", in, {0, -270}, {360, 90}, "Die");

    AddPenaltyPanel(*screen, in);
    screen->DeathPaneltyPanel = &in.Find("DeathPaneltyPanel")->gameObject();

    // Over every button of the panel while it is on.
    auto& blocker = ui_build::FullScreenObject("BlockAllInteractionPanel", in);
    ui_build::AddImage(blocker, engine::Color::White().WithAlpha(0));
    screen->BlockAllInteractionPanel = &blocker;
    hud.deathPanel = &panel;
}

}  // namespace hud_parts
