#include "scenes/Templates.h"

#include "app/FadeInOutImageComponent.h"
#include "app/NotificationCentre.h"
#include "player/PlayerDetectSystem.h"
#include "scenes/UiBuild.h"

using engine::Color;

namespace templates {

namespace {

engine::Template Empty(const char* name) {
    return {name, [](engine::GameObject&) {}};
}

// A canvas on the template's root: the clone's root becomes a top canvas of its own.
void MakeCanvas(engine::GameObject& root, int sortingOrder) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
}

}  // namespace

engine::Template NotificationCanvas() {
    return {"NotificationCanvas", [](engine::GameObject& root) {
                MakeCanvas(root, ui_build::kNotificationOrder);
                auto& panel = ui_build::RectObject("Panel", root.transform(), {0, 380}, {1400, 140});
                ui_build::AddImage(panel, Color(0, 0, 0, 0.8f), false);
                auto* message = ui_build::AddText(ui_build::FullScreenObject("Message", panel.transform()), "");
                auto* centre = root.AddComponent<NotificationCentre>();
                centre->Message = message;
                centre->Panel = panel;
                centre->AudioSourcePrefab = AudioSourcePrefab();
            }};
}

engine::Template BackgroundMusicSystem() { return Empty("BackgroundMusicSystem"); }
engine::Template PostProcess() { return Empty("PostProcess"); }
engine::Template CameraRig() { return Empty("CameraRig"); }

// The player grows with its own subsystem; what exists of it so far is its tag and its detection flag.
engine::Template PlayerCharacter() {
    return {"PlayerCharacter", [](engine::GameObject& root) {
                root.SetTag("Player");
                root.AddComponent<PlayerDetectSystem>();
            }};
}

// The gameplay HUD's canvas; its controls come with the HUD.
engine::Template PlayerHud() {
    return {"PlayerHud", [](engine::GameObject& root) { MakeCanvas(root, ui_build::kHudOrder); }};
}

engine::Template EventSystem() { return Empty("EventSystem"); }
engine::Template Localization() { return Empty("Localization"); }

// The level's opening fade from black; it takes no taps and removes itself when done.
engine::Template FadeInObject() {
    return {"FadeInObject", [](engine::GameObject& root) {
                MakeCanvas(root, ui_build::kFadeOrder);
                auto& image = ui_build::FullScreenObject("FadeImage", root.transform());
                ui_build::AddImage(image, Color::Black(), false);
                auto* fade = image.AddComponent<FadeInOutImageComponent>();
                fade->FadeOut = true;
                fade->FadeTime = 1;
                fade->DestroyAfter = true;
                fade->DestroyRootParent = true;
            }};
}

// Fades to black over the scene being left; it takes taps so that nothing is pressed during the change.
engine::Template FadeInCanvas() {
    return {"FadeInCanvas", [](engine::GameObject& root) {
                MakeCanvas(root, ui_build::kFadeOrder);
                auto& image = ui_build::FullScreenObject("FadeImage", root.transform());
                ui_build::AddImage(image, Color::Black().WithAlpha(0));
                auto* fade = image.AddComponent<FadeInOutImageComponent>();
                fade->FadeOut = false;
                fade->FadeTime = 1;
            }};
}

engine::Template AudioSourcePrefab() { return Empty("AudioSourcePrefab"); }

}  // namespace templates
