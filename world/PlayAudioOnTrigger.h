#pragma once

#include <string>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace engine {
class Button;
}

// A one-time narration: the player walking into its volume hears its clip with the skip canvas up and stands
// still until it ends or is skipped. Once heard (stored under the clip's name followed by "Played") it never
// plays again.
class PlayAudioOnTrigger : public engine::Component {
    KIRUE_ENTRY_POINTS(PlayAudioOnTrigger, engine::Component)
public:
    static constexpr std::string_view kPlayedSuffix = "Played";
    static constexpr double kStartDelay = 0.1;
    static constexpr double kCanvasAfterClip = 0.1;
    static constexpr double kObjectAfterClip = 0.2;

    engine::AudioClipRef audioClip;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Button> SkipButton;

    std::string PlayedKey() const;

    void PlayAudio();
    void SkipDialogue();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    bool Played() const;
};

KIRUE_ENTRIES(PlayAudioOnTrigger, KIRUE_ENTRY(PlayAudioOnTrigger, PlayAudio), KIRUE_ENTRY(PlayAudioOnTrigger, SkipDialogue))
