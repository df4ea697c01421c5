/*
 * Builds the loading screen under one root canvas and hands its parts to the screen component,
 * which is added last, when every part it refers to exists. Within the root the order of creation
 * is the order of drawing, so the tap panel comes after the background and before the tip, bar and
 * label. The closing fade has a canvas of its own, one sorting step higher, and is a child of the
 * root.
 */
#include "scenes/LoadingScreenScene.h"

#include "app/FadeInOutImageComponent.h"
#include "app/LoadingScreenScript.h"
#include "scenes/UiBuild.h"

using engine::Color;

void BuildLoadingScreenScene(engine::Scene&) {
    auto& root = ui_build::CanvasObject("LoadingScreen", ui_build::kLoadingScreenOrder);
    ui_build::AddImage(ui_build::FullScreenObject("Background", root.transform()), Color::Black(), false);

    // The whole screen is the tap target; the labels above it let taps through.
    auto& panel = ui_build::FullScreenObject("FullScreenPanel", root.transform());
    ui_build::AddImage(panel, Color::Clear());
    auto* fullScreenPanel = panel.AddComponent<engine::Button>();

    auto* tipTitle = ui_build::AddText(ui_build::RectObject("TipTitle", root.transform(), {0, 250}, {1800, 100}), "", 48);
    auto* tipDescription =
        ui_build::AddText(ui_build::RectObject("TipDescription", root.transform(), {0, 80}, {1800, 240}), "");
    auto& bar = ui_build::RectObject("LoadingBar", root.transform(), {0, -300}, {1600, 40});
    ui_build::AddImage(bar, Color(0.3f, 0.3f, 0.3f), false);
    auto* loadingBar = bar.AddComponent<engine::Slider>();
    // The slider is used as a progress display, so the player must not be able to drag it.
    loadingBar->interactable = false;
    auto* loadingText =
        ui_build::AddText(ui_build::RectObject("LoadingText", root.transform(), {0, -400}, {800, 80}), "");

    // The closing fade: real time, since the scene behind stands at time scale 0, then the whole loading
    // screen goes.
    auto& fadeCanvas = ui_build::CanvasObject("FadeInCanvas", ui_build::kLoadingScreenOrder + 1, &root.transform());
    auto& fadeImage = ui_build::FullScreenObject("FadeImage", fadeCanvas.transform());
    // Black at zero opacity: the fade starts from a fully visible loading screen.
    ui_build::AddImage(fadeImage, Color::Black().WithAlpha(0));
    auto* fade = fadeImage.AddComponent<FadeInOutImageComponent>();
    fade->FadeOut = false;
    fade->startDelay = 0;
    fade->FadeTime = 1;
    fade->ScaledTime = false;
    fade->DestroyAfter = true;
    fade->DestroyRootParent = true;
    // With no start delay, an active canvas would let the fade begin along with the loading
    // screen.
    fadeCanvas.SetActive(false);

    auto* screen = root.AddComponent<LoadingScreenScript>();
    screen->FullScreenPanel = fullScreenPanel;
    screen->TipTitle = tipTitle;
    screen->TipDescription = tipDescription;
    screen->LoadingBar = loadingBar;
    screen->LoadingText = loadingText;
    screen->FadeInCanvas = fadeCanvas;
}
