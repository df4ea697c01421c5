/*
 * Connects clip events to hit box and effect calls; whether health allows an effect is tested when
 * the event fires, not when it is bound.
 */
#include "bosses/Minister1.h"

void Minister1::BindAnimationEvents() {
    Minister::BindAnimationEvents();
    BindEvent(13, "FootAttackTrue", [this] { SetFootDamageCollider(true); });
    BindEvent(14, "FootAttackFalse", [this] { SetFootDamageCollider(false); });
    BindEvent(15, "SpawnLongRangeAttack2Slash", [this] { SpawnDetached(LongRangeAttack2Slash); });
    BindEvent(16, "SpawnFootSlash", [this] { SpawnDetached(FootSlash); });
    BindEvent(17, "SpawnAreaAttack", [this] { SpawnDetached(AreaAttack); });
    BindEvent(18, "SpawnCloseRangeAttackKickSlash", [this] { SpawnDetachedBelowHalfHealth(CloseRangeAttackKickSlash); });
    // When health allows it, this also sets doNothing, so the shared step chooses no attack until
    // the delayed DisableDoNothing.
    BindEvent(19, "SpawnAreaAttackHalfHealth", [this] { SpawnAreaAttackHalfHealth(AreaAttack2); });
    BindEvent(20, "SpawnLongRangeAttack1Slash", [this] { SpawnDetachedBelowHalfHealth(LongRangeAttack1Slash); });
}

void Minister1::SetFootDamageCollider(bool active) {
    if (engine::GameObject* foot = FootDamageCollider.get()) foot->SetActive(active);
}
