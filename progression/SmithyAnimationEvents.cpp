/*
 * Links the smith's model to the shop component on its direct parent: the shop's open and exit
 * buttons switch the animator's idle flag, while the clips' own events come back here for sparks
 * and sound. Without a shop on that parent, neither button is heard, though the clip events still
 * work.
 */
#include "progression/SmithyAnimationEvents.h"

#include "platform/animation/Animator.h"
#include "platform/ui/Selectable.h"
#include "progression/SmithyShop.h"

void SmithyAnimationEvents::Awake() {
    animator = GetComponent<engine::Animator>();
    engine::Transform* parent = transform().parent();
    SmithyShop* shop = parent ? parent->gameObject().GetComponent<SmithyShop>() : nullptr;
    if (!shop) {
        engine::Log::Warning("SmithyAnimationEvents: SmithyShop is missing on the parent.");
        return;
    }
    if (engine::Button* open = shop->InteractButton.get()) open->onClick.Add(this, &SmithyAnimationEvents::OnSmithyShopOpen);
    if (engine::Button* exit = shop->ExitButton.get()) exit->onClick.Add(this, &SmithyAnimationEvents::OnSmithyShopClose);
}

void SmithyAnimationEvents::OnSmithyShopOpen() {
    if (engine::Animator* a = animator.get()) a->SetBool(kIdle, true);
}

void SmithyAnimationEvents::OnSmithyShopClose() {
    if (engine::Animator* a = animator.get()) a->SetBool(kIdle, false);
}

void SmithyAnimationEvents::EnableSparkVFX() {
    if (engine::GameObject* sparks = SparkVFX.get()) sparks->SetActive(true);
    if (engine::GameObject* light = Light.get()) light->SetActive(true);
    // The sound belongs to the spark event, so a clip that raises this one needs no separate
    // PlayAudio event for the same blow.
    PlayAudio();
}

void SmithyAnimationEvents::PlayAudio() {
    if (!SoundEmitterPrefab || audioClips.empty()) {
        engine::Log::Warning("SmithyAnimationEvents: no sound emitter or hammer clips.");
        return;
    }
    engine::GameObject* emitter =
        engine::Instantiate(SoundEmitterPrefab, transform().position(), engine::Quaternion::Identity());
    auto* source = emitter ? emitter->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) return;
    // The check for an empty list above guarantees a clip to draw; three clips give the bounds 0
    // and 3.
    source->clip = audioClips[std::size_t(m_clips.Range(0, int(audioClips.size())))];
    source->Play();
}
