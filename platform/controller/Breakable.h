#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
struct Collision;

// An object that breaks into pieces (the game's breakable object): crates, jars. Its broken version is an
// inactive child made of pieces; breaking detaches and shows it, raises the broken event once and removes the
// intact object. Breaking with force pushes the pieces away from a point.
//
// The game decides three things through its hooks: whether a contact breaks an object marked to break on sprint
// contact, whether the low-end rule applies (the object drops its own body at start, and the pieces that carry a
// body are removed at start and when it breaks with force), and what a break without force reports.
class Breakable : public Component {
public:
    Ref<GameObject> brokenObject;
    bool breakOnSprintContact = false;
    float explosionForce = 300;
    float explosionRadius = 3;

    Event<> onBroken;
    bool isBroken() const { return m_broken; }

    void BreakObject();
    void BreakObjectWithForce(const Vector3& point);

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Break(bool withForce, const Vector3& point);
    void Contact(GameObject& other);
    void RemovePiecesWithBodies();

    bool m_broken = false;
};

}  // namespace engine
