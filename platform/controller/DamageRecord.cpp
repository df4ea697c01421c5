/*
 * Credits a hit to the topmost object above the sender parent, or failing that above the sender.
 */
#include "platform/controller/DamageRecord.h"

namespace engine {

GameObject* DamageRecord::Attacker() const {
    if (Transform* parent = senderParent.get()) return &parent->root().gameObject();
    if (Transform* s = sender.get()) return &s->root().gameObject();
    return nullptr;
}

}  // namespace engine
