#include "scenes/MainMenuScene.h"

#include "app/LoadLevel.h"
#include "scenes/LaunchServices.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"

void BuildMainMenuScene(engine::Scene& scene) {
    auto& canvas = ui_build::CanvasObject("MainMenuCanvas", ui_build::kMainMenuOrder);
    ui_build::AddImage(ui_build::FullScreenObject("Background", canvas.transform()), engine::Color(0.1f, 0.1f, 0.12f),
                       false);
    auto* button = ui_build::AddButton("ContinueButton", canvas.transform(), {0, -200}, {600, 140}, "CONTINUE");
    auto* loadLevel = button->gameObject().AddComponent<LoadLevel>();
    loadLevel->SceneToLoad.clear();  // continue at the stored level
    loadLevel->FadeInCanvas = templates::FadeInCanvas();
    button->onClick.Add(loadLevel, &LoadLevel::LoadScene);
    AddMainMenuServices(scene);
}
