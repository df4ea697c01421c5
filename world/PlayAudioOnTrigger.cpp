#include "world/PlayAudioOnTrigger.h"

#include "app/StoredValues.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Selectable.h"
#include "world/PlayerVolume.h"

namespace {

constexpr std::string_view kOwner = "PlayAudioOnTrigger";

}  // namespace

std::string PlayAudioOnTrigger::PlayedKey() const {
    return engine::Str(audioClip ? audioClip->name : std::string(), kPlayedSuffix);
}

bool PlayAudioOnTrigger::Played() const { return stored_values::Int(kOwner, PlayedKey(), 0) == 1; }

void PlayAudioOnTrigger::Awake() {
    if (Canvas) Canvas->SetActive(false);
    if (Played()) {
        engine::Destroy(&gameObject());
        return;
    }
    if (SkipButton) SkipButton->onClick.Add(this, &PlayAudioOnTrigger::SkipDialogue);
}

void PlayAudioOnTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!player_volume::IsPlayer(other) || Played() || IsInvoking("PlayAudio")) return;
    Invoke("PlayAudio", kStartDelay);
}

void PlayAudioOnTrigger::PlayAudio() {
    if (Canvas) Canvas->SetActive(true);
    engine::Prefs::SetInt(PlayedKey(), 1);
    const double length = audioClip ? audioClip->length : 0;
    if (engine::GameObject* player = PlayerEvents::Player.get()) {
        if (auto* hub = player->GetComponent<PlayerEvents>()) {
            hub->PlayAudio2D(audioClip);
            hub->DisableMovement();
        }
    }
    if (Canvas) engine::Destroy(Canvas.get(), length + kCanvasAfterClip);
    engine::Destroy(&gameObject(), length + kObjectAfterClip);
}

// The clip is not stopped: only the canvas and the volume go.
void PlayAudioOnTrigger::SkipDialogue() {
    if (Canvas) engine::Destroy(Canvas.get());
    engine::Destroy(&gameObject());
}

// The narration ended or was skipped once its canvas has gone before it: the player may move again. A heard
// narration removed at creation, its canvas still there, changes nothing.
void PlayAudioOnTrigger::OnDestroy() {
    if (Canvas && !Canvas->IsDestroyRequested()) return;
    engine::GameObject* player = PlayerEvents::Player.get();
    if (!player) {
        engine::Log::Warning("PlayerEvents.Player is null.");
        return;
    }
    auto* hub = player->GetComponent<PlayerEvents>();
    if (!hub) {
        engine::Log::Warning("PlayerEvents component not found on Player.");
        return;
    }
    hub->EnableMovement();
}
