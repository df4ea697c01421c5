/*
 * Binds two clip events to detached effects that are spawned at any health.
 */
#include "bosses/Minister3.h"

void Minister3::BindAnimationEvents() {
    Minister::BindAnimationEvents();
    BindEvent(13, "LongRangeAttack1Slash", [this] { SpawnDetached(LongRangeAttack1Slash); });
    BindEvent(14, "LongRangeAttack2Effects", [this] { SpawnDetached(LongRangeAttack2Effects); });
}
