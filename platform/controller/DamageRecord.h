#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {

// One hit: what a hit box, a weapon or game code hands to a health component (the game calls it the damage
// record). The sender is the transform that struck (a weapon, a bullet, an enemy); the sender parent is whose
// hit it counts as (the player for its thrown items). The health component that takes the record writes itself
// in as the receiver, so listeners of the damage events see who was hit.
struct DamageRecord {
    float damageValue = 0;
    std::string damageType;  // empty: no type
    Ref<Transform> sender;
    Ref<Transform> senderParent;
    Ref<GameObject> receiver;
    Vector3 hitPosition;
    int reactionID = 0;
    int recoilID = 0;
    bool activeRagdoll = false;
    bool ignoreDefense = false;
    // False for a no-reaction record: it costs health but plays no hit reaction.
    bool hitReaction = true;

    DamageRecord() = default;
    explicit DamageRecord(float value, bool withHitReaction = true) : damageValue(value), hitReaction(withHitReaction) {}
    // A record that plays no hit reaction (self-inflicted costs, scripted damage).
    static DamageRecord NoReaction(float value) { return DamageRecord(value, false); }

    // The root object of the sender parent, else of the sender; none when neither is set (or both are gone).
    // Enemy code reads this wherever it speaks of the sender or the attacker's root.
    GameObject* Attacker() const;
};

}  // namespace engine
