#pragma once

#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace engine {
class Animator;
}  // namespace engine
class SmithyShop;

// The smith's model, under the smith: he stands idle while his shop is open and goes back to the forge when it
// closes; the hammer clips light the sparks and ring the hammer through their events.
class SmithyAnimationEvents : public engine::Component {
    KIRUE_ENTRY_POINTS(SmithyAnimationEvents, engine::Component)
public:
    static constexpr const char* kIdle = "Idle";

    // A template carrying an audio source, one made per hammer blow.
    engine::Template SoundEmitterPrefab;
    std::vector<engine::AudioClipRef> audioClips;
    engine::Ref<engine::GameObject> SparkVFX;
    engine::Ref<engine::GameObject> Light;
    engine::Ref<engine::Animator> animator;

    void OnSmithyShopOpen();
    void OnSmithyShopClose();
    // Animation events of the hammer clips. Nothing in the smithy puts the sparks out again.
    void EnableSparkVFX();
    void PlayAudio();

    void Awake() override;

private:
    // The hammer's sound is chosen from a source of its own, so that the forge's rhythm never moves the draws of
    // the game's seeded source (loot, hunters, enemies).
    engine::Random m_clips{0x5A17};
};

KIRUE_ENTRIES(SmithyAnimationEvents, KIRUE_ENTRY(SmithyAnimationEvents, OnSmithyShopOpen),
              KIRUE_ENTRY(SmithyAnimationEvents, OnSmithyShopClose), KIRUE_ENTRY(SmithyAnimationEvents, EnableSparkVFX),
              KIRUE_ENTRY(SmithyAnimationEvents, PlayAudio))
