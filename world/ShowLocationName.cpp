/*
 * Turns a living player's entry into a title card, then destroys its own object so that later
 * entries bring up no second card.
 */
#include "world/ShowLocationName.h"

#include "app/TitleCanvas.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Motor.h"
#include "platform/physics/Collider.h"

void ShowLocationName::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entering = other.gameObject();
    if (!entering.CompareTag("Player")) return;
    const engine::Motor* controller = entering.GetComponent<engine::Motor>();
    if (!controller || controller->isDead()) return;
    // Returning here leaves the volume in place, so the next entry warns again.
    if (!LocationNameCanvas) {
        engine::Log::Warning("LocationNameCanvas is missing.");
        return;
    }
    engine::GameObject* card = engine::Instantiate(LocationNameCanvas);
    if (auto* title = card ? card->GetComponentInChildren<TitleCanvas>(true) : nullptr) title->SetTitle(LocationName);
    else engine::Log::Warning("TitleCanvas is missing on LocationNameCanvas.");
    // Takes the sound off this card instance only; the template keeps it for other volumes.
    if (!playAudio && card)
        if (auto* sound = card->GetComponent<engine::AudioSource>()) engine::Destroy(sound);
    engine::Destroy(&gameObject());
}
