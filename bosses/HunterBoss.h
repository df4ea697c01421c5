#pragma once

namespace engine {
class GameObject;
}

// What the arena asks of a hunter of either kind: the boss base's hunters and the first hunter, which has a
// smaller boss logic of its own. The arena starts the fight and gives a called friend its opponent through
// this, so it needs to tell the two apart nowhere else.
class HunterBoss {
public:
    virtual ~HunterBoss() = default;

    // Starts the fight with the opponent held.
    virtual void OnOpponentFound() = 0;
    // The opponent to fight, set before the fighter starts.
    virtual void SetOpponent(engine::GameObject& opponent) = 0;
    virtual engine::GameObject* CurrentOpponent() const = 0;
    virtual bool IsDead() const = 0;

    // Set by the arena on its hunter: the arena records the defeat, so a hunter that records its own (the first
    // hunter, in the tutorial) leaves it to the arena and the count grows once.
    bool defeatRecordedByArena = false;
};
