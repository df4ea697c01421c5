#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Image;
}
class InteractionPrompt;

// The hold of a strong push (a heavy breakable, a strong time-gated object): while the interact input is held
// the player leans into "StrongAlmightyPush" with the hold effect on, a fill image shows the 2 s; the push
// ends the hold in the breaking blow, letting go cancels it.
class StrongPushHold {
public:
    // The player's animator integer: 1 while holding, 2 for the blow that ends the hold, 0 cancelled.
    static constexpr const char* kCustomActionState = "CustomActionState";
    static constexpr const char* kHoldState = "StrongAlmightyPush";
    static constexpr double kHoldSeconds = 2.0;

    bool holding() const { return m_holding; }
    engine::GameObject* effect() const { return m_effect.get(); }

    // Starts the fill on `fill`, turns the player to the object, leans into the hold and puts the effect on the
    // player. The routine runs on `owner`.
    void Start(engine::Component& owner, const InteractionPrompt& prompt, const engine::Vector3& object,
               const engine::Ref<engine::Image>& fill, const engine::Template& effect);
    // Stops and empties the fill, ends the lean and takes the effect off.
    void Cancel(engine::Component& owner, const InteractionPrompt& prompt, const engine::Ref<engine::Image>& fill);
    // The hold ends in the blow: the animator goes on to the push and the effect goes.
    void Release(const InteractionPrompt& prompt);

    // The fill: 1.1 times the share of 2.2 s held (so full at 2.0 s), frame by frame, until full or past 2.2 s.
    static engine::Routine FillHoldImage(engine::Ref<engine::Image> image);

private:
    void RemoveEffect();

    bool m_holding = false;
    engine::Ref<engine::GameObject> m_effect;
    engine::Routine m_fill;
};
