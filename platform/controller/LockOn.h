#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/Layers.h"

namespace engine {

class Collider;

// The template's lock-on: holds one target while locking. A target is a character: the object that carries a
// health component above the collider found (else the collider's own object). Candidates are taken when their
// object carries one of the tags, can be seen (nothing on the sight layers between the two) and pass the game's
// candidate filter; of those the nearest wins. A held target is kept until it is switched, unlocked, destroyed or
// deactivated; losing it raises the unlock event.
class LockOn : public Component {
public:
    float range = 10;
    std::vector<std::string> tagsToFind{"Enemy"};
    int layerMask = 1 << Layers::Enemy;     // layers of the sphere search
    int sightMask = 1 << Layers::Default;   // layers that block the line of sight
    float sightHeight = 1;                  // the sight line runs this high above both positions

    bool isLocking() const { return m_locking; }
    void SetLocking(bool locking) { m_locking = locking; }
    Transform* currentTarget() const { return m_target.get(); }

    // Locks and picks a target among the candidates (or by its own sphere search) unless a target is held.
    void LockAndUpdate(const std::vector<Collider*>& candidates);
    void LockAndUpdate();
    // Stops locking and lets the target go.
    void UnlockAndUpdate();
    // While locking, switches to this target (the lock event is raised again); otherwise nothing.
    void SetTarget(GameObject& target);

    // The new target; raised again on every switch.
    Event<Transform&> onLockOnTarget;
    // The target let go; null when it was destroyed.
    Event<Transform*> onUnLockOnTarget;

    void Update() override;

private:
    GameObject* Character(Collider& collider) const;
    bool Accepts(GameObject& candidate);
    void Take(GameObject& target);
    void Release();

    bool m_locking = false;
    Ref<Transform> m_target;
    bool m_hasTarget = false;  // a target was taken and not yet released (its Ref may have died)
};

}  // namespace engine
