// The player's animator controller. The game drives these states, tags, triggers and parameters by name, so
// their spellings are part of the contract between the clips and the code.
#include <string>
#include <utility>
#include <vector>

#include "scenes/player/AnimatorParts.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;
using namespace animator_parts;

// The strong push's hold reads "CustomActionState": 1 holds, 2 ends the hold in the breaking blow, 0 lets go.
AnimatorTransition OnCustomAction(std::string from, int value, std::string to) {
    return When(std::move(from), std::move(to), {{"CustomActionState", AnimatorConditionMode::Equals, float(value)}});
}

// A push's clip makes the push effect, which breaks what stands around the player.
AnimatorState Push(std::string name) {
    AnimatorState s = State(std::move(name), 1.2f, {"CustomAction"});
    s.events.push_back({0.5f, "SpawnAlmightyPushEffects", {}});
    return s;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PlayerAnimatorController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Player";
    c->parameters = {
        {"WeakAttack", AnimatorParameterType::Trigger},      {"StrongAttack", AnimatorParameterType::Trigger},
        {"ReactionID", AnimatorParameterType::Int},          {"HitDirection", AnimatorParameterType::Float},
        {"TriggerReaction", AnimatorParameterType::Trigger}, {"InputHorizontal", AnimatorParameterType::Float},
        {"InputVertical", AnimatorParameterType::Float},     {"IsGrounded", AnimatorParameterType::Bool},
        {"IsStrafing", AnimatorParameterType::Bool},         {"IsSprinting", AnimatorParameterType::Bool},
        {"IsCrouching", AnimatorParameterType::Bool},        {"isDead", AnimatorParameterType::Bool},
        {"FinisherMove", AnimatorParameterType::Trigger},    {"DodgeAttack", AnimatorParameterType::Trigger},
        {"CurrentWeaponIdleSet", AnimatorParameterType::Float}, {"CustomActionState", AnimatorParameterType::Int},
    };

    engine::AnimatorLayer base;
    base.name = "Base Layer";
    base.defaultState = "Idle";
    auto& s = base.states;
    s.push_back(State("Idle", 1, {}, true));
    // The first swing of a combo is its entry: a weapon switch is refused there.
    s.push_back(Attack("Attack1", 0.8f, {"Attack", "EntryAttack"}, ""));
    s.push_back(Attack("Attack2", 0.8f, {"Attack"}, ""));
    s.push_back(Attack("StrongAttack1", 0.8f, {"Attack", "StrongAttack"}, "SwordSA"));
    s.push_back(Attack("DodgeAttack", 0.8f, {"Attack", "IgnoreHitReaction"}, "DodgeAttack"));
    s.push_back(State("Roll", 0.8f, {"IsRolling"}));
    for (const char* roll :
         {"RollFrontFullBody", "RollFrontSwordFullBody", "RollFrontGreatSwordFullBody", "RollFrontTwinSwordsFullBody"})
        s.push_back(State(roll, 0.8f, {"IsRolling", "FrontRolling"}));
    s.push_back(State("FinisherMove", 2, {"CustomAction", "IgnoreHitReaction"}));
    for (const char* entry : {"SwordSwitchWeaponEntry", "GreatSwordSwitchWeaponEntry", "TwinSwordsSwitchWeaponEntry"})
        s.push_back(State(entry, 0.4f, {"Attack"}));
    for (const char* leap : {"LeapForwardSword", "LeapForwardGreatSword", "LeapForwardTwinSwords"})
        s.push_back(State(leap, 0.5f, {"IgnoreHitReaction"}));
    s.push_back(State("Poisoned", 1.5f, {"CustomAction"}));
    s.push_back(State("FireBinded", 3, {"CustomAction"}));
    // The world's custom actions, cross-faded to by name; the strong push holds until it is let go or ends.
    for (const char* action : {"LootItem", "Bow"}) s.push_back(State(action, 1.5f, {"CustomAction"}));
    // A shrine's walk-in at a level's entry: a walk into the scene that the player may break off at once.
    s.push_back(State("Walk", 1.5f));
    s.push_back(Push("AlmightyPush"));
    s.push_back(State("StrongAlmightyPush", 1.5f, {"CustomAction"}, true));
    s.push_back(Push("StrongAlmightyPushBlow"));

    base.transitions = {
        OnCustomAction("StrongAlmightyPush", 2, "StrongAlmightyPushBlow"), OnCustomAction("StrongAlmightyPush", 0, "Idle"),
        On("", "FinisherMove", "FinisherMove"), On("", "DodgeAttack", "DodgeAttack"),
        On("Idle", "WeakAttack", "Attack1"), On("Attack1", "WeakAttack", "Attack2"),
        On("Idle", "StrongAttack", "StrongAttack1"),
    };
    for (const AnimatorState& state : s)
        if (state.name != "Idle" && !state.loop) base.transitions.push_back(Back(state.name));
    c->layers.push_back(std::move(base));
    AddCombatAnimatorStates(*c);
    AddItemAnimatorStates(*c);
    return c;
}

}  // namespace player_parts
