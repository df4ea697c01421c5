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

// A custom action the world drives through "CustomActionState": its value picks the state.
AnimatorTransition OnCustomAction(int value, std::string to) {
    return When("", std::move(to), {{"CustomActionState", AnimatorConditionMode::Equals, float(value)}});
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
    // The world's custom actions.
    for (const char* action : {"LootItem", "AlmightyPush", "StrongAlmightyPush", "Walk", "Bow"})
        s.push_back(State(action, 1.5f, {"CustomAction"}));

    base.transitions = {
        OnCustomAction(1, "LootItem"), OnCustomAction(2, "AlmightyPush"), OnCustomAction(3, "StrongAlmightyPush"),
        OnCustomAction(4, "Walk"), OnCustomAction(5, "Bow"),
        On("", "FinisherMove", "FinisherMove"), On("", "DodgeAttack", "DodgeAttack"),
        On("Idle", "WeakAttack", "Attack1"), On("Attack1", "WeakAttack", "Attack2"),
        On("Idle", "StrongAttack", "StrongAttack1"),
    };
    for (const AnimatorState& state : s)
        if (state.name != "Idle" && !state.loop) base.transitions.push_back(Back(state.name));
    c->layers.push_back(std::move(base));
    AddCombatAnimatorStates(*c);
    return c;
}

}  // namespace player_parts
