#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

class Collider;
class Motor;

// A ladder in the world: a trigger volume on the ladder's object, its height, and the animator states of using
// it (scene data).
class Ladder : public Component {
public:
    float height = 4;  // from the ladder's origin to its top
    std::string enterLadderBottomState = "EnterLadderBottom";
    std::string exitLadderBottomState = "ExitLadderBottom";
    std::string exitLadderTopState = "ExitLadderTop";
};

// The ladder use of a character (the game's ladder action), beside its motor: inside a ladder's volume the
// interact action enters it (the enter-ladder event); on the ladder the vertical input climbs; at the top it
// leaves over the top; at the bottom a downward input (the exit-bottom input) cross-fades in 0.1 s to the
// ladder's bottom-exit state when the game's hook allows that state. The motor does not move the character
// while it is on a ladder.
class LadderAction : public Component {
public:
    float climbSpeed = 1.5f;  // metres per second at full input

    bool isUsingLadder() const { return m_using; }
    Ladder* ladder() const { return m_ladder.get(); }
    Ladder* ladderInRange() const { return m_inRange.get(); }

    // Enters the ladder in range; false when there is none or the character cannot.
    bool EnterLadder();
    // Leaves at the bottom through the ladder's bottom-exit state, as the game's hook allows.
    bool ExitLadderBottom();
    void ExitLadderTop();
    // Climbs by the vertical input (positive up) for one frame.
    void Climb(float vertical, float dt);

    Event<> onEnterLadder;
    Event<> onExitLadder;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }
    void OnTriggerExit(Collider& other) override;

private:
    void Leave(const std::string& state, float crossFade);
    Motor* motor() const;

    Ref<Ladder> m_inRange;
    Ref<Ladder> m_ladder;
    bool m_using = false;
};

}  // namespace engine
