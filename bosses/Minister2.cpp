/*
 * Binds clip events to effects, with the second area attack left to the base's health test.
 */
#include "bosses/Minister2.h"

void Minister2::BindAnimationEvents() {
    Minister::BindAnimationEvents();
    BindEvent(13, "SpawnFootSlash", [this] { SpawnDetached(FootSlash); });
    BindEvent(14, "SpawnAreaAttack", [this] { SpawnDetached(AreaAttack); });
    BindEvent(15, "SpawnAreaAttackHalfHealth", [this] { SpawnAreaAttackHalfHealth(AreaAttack2); });
}
