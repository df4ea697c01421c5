/*
 * Places a trigger box at the level's start and gives it the name to show and the template of the
 * card that shows it, which adds a sound to the plain title canvas.
 */
#include "scenes/levels/LocationName.h"

#include <string>

#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "scenes/Templates.h"
#include "world/ShowLocationName.h"

namespace templates {

// The HUD's title card, with the chime of a new place.
engine::Template LocationNameCanvas() {
    // The lambda keeps the build function itself, because the TitleCanvas() temporary is gone when
    // the card is built.
    return {"LocationNameCanvas", [card = TitleCanvas().build](engine::GameObject& root) {
                card(root);
                auto* sound = root.AddComponent<engine::AudioSource>();
                sound->clip = engine::MakeAudioClip("LocationNameSFX", 2.5);
            }};
}

}  // namespace templates

void AddLocationName(std::string_view locationName) {
    auto& volume = engine::Engine::Current().CreateGameObject("ShowLocationName");
    volume.SetLayer(engine::Layers::TriggerVolume);
    auto* box = volume.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = {0, 1, 0};
    // With its centre at height 1, the box reaches from 0 to 2 in y and 3 units to each side.
    box->size = {6, 2, 6};
    auto* show = volume.AddComponent<ShowLocationName>();
    show->LocationNameCanvas = templates::LocationNameCanvas();
    show->LocationName = std::string(locationName);
}
