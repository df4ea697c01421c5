#pragma once

#include "platform/core/Engine.h"

// Removes a dead enemy once its body is out of every camera's view: sits on the body object, whose parent is the
// enemy. An object without a health component above it goes as soon as nobody sees it.
class DestroyOnInvisible : public engine::Component {
    KIRUE_ENTRY_POINTS(DestroyOnInvisible, engine::Component)
public:
    // Seconds after the death before an unseen body may go, so the death is seen to its end.
    static constexpr double kAfterDeath = 3;

    bool shouldWork = false;

    void EnableShouldWorkWithDelay();

    void Start() override;
    void OnBecameInvisible() override;

private:
    void OnParentDead(engine::GameObject& enemy);
};

KIRUE_ENTRIES(DestroyOnInvisible, KIRUE_ENTRY(DestroyOnInvisible, EnableShouldWorkWithDelay))
