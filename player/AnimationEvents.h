#pragma once

#include "platform/core/Engine.h"

// The handlers of the player's animation clips. Its clips, elixir effects and finisher handling come with
// combat; what exists here is what the player core raises and reads: the heal event, the enemy held during a
// finisher, and the end of the divine elixir's immortal mode.
class AnimationEvents : public engine::Component {
    KIRUE_ENTRY_POINTS(AnimationEvents, engine::Component)
public:
    // Raised by every heal from outside combat; the HUD's health displays refresh on it.
    engine::Event<> OnHeal;
    // The cursed-power elixir's raised attack power begins and ends: the HUD's icon shows it.
    engine::Event<> OnAttackPowerIncreased;
    engine::Event<> OnAttackPowerNormal;
    // Set while the divine elixir's immortal mode runs, apart from the short no-damage windows.
    bool divineModeActive = false;
    // The enemy held during a finisher; none otherwise.
    engine::Ref<engine::GameObject> currentEnemy;
    // The push's effect, made under the player by both pushes' clips (it breaks the breakables around it).
    engine::Template AlmightyPushEffects;

    // Ends the immortal mode: the player becomes mortal again.
    void MortalMode();
    // The black-poison elixir's end: the player takes damage of its maximum health.
    void KillMe();
    void SpawnAlmightyPushEffects();
};

KIRUE_ENTRIES(AnimationEvents, KIRUE_ENTRY(AnimationEvents, MortalMode), KIRUE_ENTRY(AnimationEvents, KillMe),
              KIRUE_ENTRY(AnimationEvents, SpawnAlmightyPushEffects))
