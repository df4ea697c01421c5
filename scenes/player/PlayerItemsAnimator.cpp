// The carried items on the player's animator: the eating clip, one gun clip per bullet kind and one clip per
// thrown item. Each clip's event is the handler that applies or spawns what the item does, within its first
// second; none is a custom action, so moving and hits go on while an item is used.
#include <string>
#include <utility>
#include <vector>

#include "player/Abilities.h"
#include "player/Bullets.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

namespace {

engine::AnimatorState State(std::string name, float length, std::vector<engine::ClipEvent> events) {
    engine::AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.events = std::move(events);
    return s;
}

engine::AnimatorTransition BackToIdle(std::string from) {
    engine::AnimatorTransition t;
    t.from = std::move(from);
    t.to = "Idle";
    t.hasExitTime = true;
    t.exitTime = 1;
    t.duration = 0.1f;
    return t;
}

}  // namespace

void AddItemAnimatorStates(engine::AnimatorController& c) {
    engine::AnimatorLayer& base = c.layers.front();
    std::vector<engine::AnimatorState> states;
    states.push_back(State("EatElixir", 1.2f, {{0.6f, "AteElixir", {}}}));
    for (std::size_t kind = 1; kind < Bullets::kNames.size(); ++kind)
        states.push_back(State(engine::Str(Abilities::kGunState, Bullets::kNames[kind]), 1,
                               {{0.05f, "EnableGun", {}}, {0.35f, "Shoot", {}}, {0.85f, "DisableGun", {}}}));
    for (const auto& [state, throwing] : std::vector<std::pair<const char*, const char*>>{
             {"FlyingBombAbility", "ThrowFlyingBomb"},
             {"FlyingBefrienderAbility", "ThrowFlyingBefriender"},
             {"SmokeBomb", "ThrowSmokeBomb"},
             {"ParalyticBomb", "ThrowParalyticBomb"},
             {"Shuriken", "ThrowShuriken"}})
        states.push_back(State(state, 0.9f, {{0.4f, throwing, {}}}));
    for (engine::AnimatorState& s : states) {
        base.transitions.push_back(BackToIdle(s.name));
        base.states.push_back(std::move(s));
    }
}

}  // namespace player_parts
