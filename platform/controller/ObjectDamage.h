#pragma once

#include <string>

#include "platform/controller/HitBox.h"

namespace engine {

// The hit box of thrown items and bullets (the game's object-damage component). At creation it hands itself to
// the game's thrown-item set-up hook, which reads the two settings below (whose hit it counts as, the item's
// attack name); the game's own start-up runs later and may replace what the hook set. It can also hit the same
// target again and again while touching it.
class ObjectDamage : public HitBox {
public:
    bool usePlayerAsSenderParent = false;
    std::string attackName;
    // While set, a target still touched is hit again every `damageFrequency` seconds (scaled time).
    bool continuousDamage = false;
    float damageFrequency = 0.5f;

    void Awake() override;

protected:
    bool MayHitAgain(double lastHitTime) const override;
};

}  // namespace engine
