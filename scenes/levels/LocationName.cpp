#include "scenes/levels/LocationName.h"

#include <string>

#include "app/TitleCanvas.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "scenes/UiBuild.h"
#include "world/ShowLocationName.h"

namespace templates {

engine::Template LocationNameCanvas() {
    return {"LocationNameCanvas", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<engine::Canvas>()->sortingOrder = ui_build::kTitleCardOrder;
                // The card is only read: taps go through it to the HUD.
                auto* group = root.AddComponent<engine::CanvasGroup>();
                group->interactable = false;
                group->blocksRaycasts = false;
                group->SetAlpha(0);
                auto* title = ui_build::AddText(ui_build::RectObject("titleText", root.transform(), {0, 250}, {1600, 160}),
                                                "", 72);
                auto* sound = root.AddComponent<engine::AudioSource>();
                sound->clip = engine::MakeAudioClip("LocationNameSFX", 2.5);
                auto* card = root.AddComponent<TitleCanvas>();
                card->titleText = title;
                card->canvasGroup = group;
                card->FadeIn = 1;
            }};
}

}  // namespace templates

void AddLocationName(std::string_view locationName) {
    auto& volume = engine::Engine::Current().CreateGameObject("ShowLocationName");
    volume.SetLayer(engine::Layers::TriggerVolume);
    auto* box = volume.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = {0, 1, 0};
    box->size = {6, 2, 6};
    auto* show = volume.AddComponent<ShowLocationName>();
    show->LocationNameCanvas = templates::LocationNameCanvas();
    show->LocationName = std::string(locationName);
}
