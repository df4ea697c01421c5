// The main menu's shrine: the level's menu without the shrine's body, placement or player.
#include "app/MainMenuScript.h"
#include "app/UramiAndShinju.h"
#include "menus/PauseMenuStatesPanelScript.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/KiBar.h"
#include "progression/Shrine.h"
#include "progression/ShrineStatsAddButton.h"
#include "scenes/UiBuild.h"
#include "scenes/progression/ShrineParts.h"

namespace shrine_parts {

void AddMainMenuShrine(MainMenuScript& menu) {
    engine::Engine& e = engine::Engine::Current();
    auto& object = e.CreateGameObject("MainMenuShrine");
    auto* shrine = object.AddComponent<Shrine>();
    AddShrineMenu(object, *shrine, "MainMenuShrinePrompt");
    shrine->MainMenuUramiAndShinju = menu.GetComponent<UramiAndShinju>();
    if (engine::Button* button = menu.ShrineButton.get())
        button->onClick.Add(shrine, &Shrine::ShowShrineMenuForMainMenu);
    if (engine::GameObject* add = e.Find("ShrineStatsAddButton"))
        if (auto* buy = add->GetComponent<ShrineStatsAddButton>()) buy->mainMenuScript = &menu;
    // The stats page comes with the pause menu; until the main menu's panel carries it, nothing is refreshed.
    if (engine::GameObject* panel = menu.PlayerStatesPanel.get())
        shrine->MainMenuStatesPanel = panel->GetComponent<PauseMenuStatesPanelScript>();

    // The Ki bar stands on the menu's screen, outside the shrine's canvas, so that it counts while the menu is shut.
    auto& canvas = ui_build::CanvasObject("MainMenuKiBarCanvas", ui_build::kWorldPromptOrder, &object.transform());
    auto& bar = ui_build::RectObject("MainMenuKiBar", canvas.transform(), {0, 480}, {400, 20});
    ui_build::AddImage(bar, engine::Color(0.3f, 0.6f, 1, 1), false);
    auto* slider = bar.AddComponent<engine::Slider>();
    slider->interactable = false;
    auto* ki = bar.AddComponent<KiBar>();
    ki->KiIncrementRateInMinutes = 10;
    ki->CurrentKiText = ui_build::AddText(ui_build::RectObject("MainMenuCurrentKiText", bar.transform(), {0, -30}, {200, 40}), "");
    shrine->MainMenuKiBar = ki;
}

}  // namespace shrine_parts
