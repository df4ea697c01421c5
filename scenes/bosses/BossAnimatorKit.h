#pragma once

// The parts the bosses' animator controllers are built from: a controller builder, conditions, receiver events
// and clip calls, and the states every boss of the base shares (attacks, dodges, reactions, stun, death, the
// finisher reactions, the sheathed start). The boss code drives these states, parameters and events by name, so
// their spellings are part of the contract between the clips and the code. Every clip that an attack, a dodge or
// a reaction can cut short raises its closing events when it is left, so that a cut never leaves a weapon live,
// a boss immortal or its attack flag set.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace boss_scenes::animator_kit {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::ReceiverEventTiming;

inline constexpr float kAttackLength = 1.6f;
inline constexpr float kReactionLength = 0.7f;
inline constexpr float kDodgeLength = 0.6f;
inline constexpr float kWalkSpeed = 1.5f;
inline constexpr float kRunSpeed = 3.5f;

// The finisher reactions the player's finishers cross-fade to (the great-sword front one spelled as the
// enemies' controllers spell it); each ends by handing the corpse back to physics.
inline constexpr const char* kFinisherReactions[] = {"SwordFinisherMoveReaction", "GreatwordFinisherMoveReaction",
                                              "TwinSwordsFinisherMoveReaction",
                                              "GreatSwordBackStabFinisherMoveReaction",
                                              "TwinSwordsBackStabFinisherMoveReaction"};
inline constexpr float kFinisherLength = 2.5f;

class Controller {
public:
    explicit Controller(std::string name) : m_c(std::make_shared<engine::AnimatorController>()) {
        m_c->name = std::move(name);
        m_layer.name = "Base Layer";
    }

    Controller& Bools(std::initializer_list<const char*> names) { return Parameters(names, AnimatorParameterType::Bool); }
    Controller& Triggers(std::initializer_list<const char*> names) {
        return Parameters(names, AnimatorParameterType::Trigger);
    }
    Controller& Ints(std::initializer_list<const char*> names) { return Parameters(names, AnimatorParameterType::Int); }
    Controller& Floats(std::initializer_list<const char*> names) {
        return Parameters(names, AnimatorParameterType::Float);
    }

    AnimatorState& State(std::string name, float length, bool loop = false, float rootMotion = 0) {
        AnimatorState s;
        s.name = std::move(name);
        s.length = length;
        s.loop = loop;
        s.rootMotionSpeed = rootMotion;
        m_layer.states.push_back(std::move(s));
        return m_layer.states.back();
    }
    AnimatorState& Find(const std::string& name) {
        for (AnimatorState& s : m_layer.states)
            if (s.name == name) return s;
        return State(name, 1);
    }

    // A transition on conditions (all of them), from a state or from any state (empty `from`).
    Controller& When(std::string from, std::string to, std::vector<engine::AnimatorCondition> conditions,
                     float duration = 0.1f) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        t.duration = duration;
        m_layer.transitions.push_back(std::move(t));
        return *this;
    }
    // Back to `to` once the clip has played.
    Controller& After(std::string from, std::string to) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.hasExitTime = true;
        t.exitTime = 1;
        t.duration = 0.1f;
        m_layer.transitions.push_back(std::move(t));
        return *this;
    }

    std::shared_ptr<const engine::AnimatorController> Done(std::string defaultState) {
        m_layer.defaultState = std::move(defaultState);
        // Transitions from any state are tried first.
        std::stable_partition(m_layer.transitions.begin(), m_layer.transitions.end(),
                              [](const AnimatorTransition& t) { return t.from.empty(); });
        m_c->layers.push_back(std::move(m_layer));
        return m_c;
    }

private:
    Controller& Parameters(std::initializer_list<const char*> names, AnimatorParameterType type) {
        for (const char* name : names) m_c->parameters.push_back({name, type});
        return *this;
    }
    std::shared_ptr<engine::AnimatorController> m_c;
    engine::AnimatorLayer m_layer;
};

inline engine::AnimatorCondition If(const char* parameter) { return {parameter, AnimatorConditionMode::If, 0}; }
inline engine::AnimatorCondition IfNot(const char* parameter) { return {parameter, AnimatorConditionMode::IfNot, 0}; }
inline engine::AnimatorCondition Equals(const char* parameter, int value) {
    return {parameter, AnimatorConditionMode::Equals, float(value)};
}

inline void At(AnimatorState& s, float normalizedTime, std::string event) {
    s.receiverEvents.push_back({std::move(event), {}, normalizedTime, ReceiverEventTiming::AtTime});
}
inline void OnEnter(AnimatorState& s, std::string event) {
    s.receiverEvents.push_back({std::move(event), {}, 0, ReceiverEventTiming::OnEnter});
}
inline void OnExit(AnimatorState& s, std::string event) {
    s.receiverEvents.push_back({std::move(event), {}, 0, ReceiverEventTiming::OnExit});
}
inline void Call(AnimatorState& s, float seconds, std::string function, engine::Arg argument = {}) {
    s.events.push_back({seconds, std::move(function), std::move(argument)});
}

// ---- what every boss of the base has ------------------------------------------------------------------------------

// The weapon live in the middle of the swing, the player's perfect-dodge window opened before it, and every
// closing flag raised on leaving.
inline AnimatorState& BaseAttack(Controller& c, std::string name, bool uninterruptible = false) {
    AnimatorState& s = c.State(name, kAttackLength);
    if (uninterruptible) OnEnter(s, "NonInterruptibleTrue");
    Call(s, 0.3f, "EnablePerfectDodgeDuration", 0.4f);
    At(s, 0.35f, "AttackTrue");
    At(s, 0.6f, "AttackFalse");
    OnExit(s, "AttackFalse");
    OnExit(s, "NonInterruptibleFalse");
    OnExit(s, "IsInAttackAnimationFalse");
    c.After(name, "Idle");
    return s;
}

inline AnimatorState& BaseDodge(Controller& c, std::string name) {
    AnimatorState& s = c.State(name, kDodgeLength);
    OnEnter(s, "AttackFalse");
    OnExit(s, "SetDodgeBoolFalse");
    OnExit(s, "NonInterruptibleFalse");
    OnExit(s, "IsInAttackAnimationFalse");
    c.After(name, "Idle");
    return s;
}

inline void BaseCommon(Controller& c, float walkSpeed) {
    c.Bools({"Follow", "Run", "Dead", "isStaggered"});
    c.State("Idle", 1, true);
    c.State("Walk", 1, true, walkSpeed);
    c.State("Run", 0.8f, true, walkSpeed > 0 ? kRunSpeed : 0);
    c.When("Idle", "Walk", {If("Follow")});
    c.When("Walk", "Idle", {IfNot("Follow")});
    c.When("Walk", "Run", {If("Run")});
    c.When("Run", "Walk", {IfNot("Run")});
    c.When("Run", "Idle", {IfNot("Follow")});

    for (const char* reaction : {"Big_From_Right", "Big_From_Left", "Big_From_Front", "Big Hit Reaction"}) {
        AnimatorState& s = c.State(reaction, kReactionLength);
        OnEnter(s, "AttackFalse");
        OnEnter(s, "isGettingDamageTrue");
        OnExit(s, "isGettingDamageFalse");
        OnExit(s, "IsInAttackAnimationFalse");
        c.After(reaction, "Idle");
    }
    AnimatorState& knockdown = c.State("Knockdown Reaction 1", 1.5f);
    OnEnter(knockdown, "AttackFalse");
    OnEnter(knockdown, "isGettingDamageTrue");
    OnExit(knockdown, "isGettingDamageFalse");
    OnExit(knockdown, "IsInAttackAnimationFalse");
    c.After("Knockdown Reaction 1", "Idle");

    for (const char* stun : {"Staggered", "Stunned"}) {
        AnimatorState& s = c.State(stun, 1, true);
        OnEnter(s, "AttackFalse");
        OnEnter(s, "NonInterruptibleFalse");
        OnExit(s, "IsInAttackAnimationFalse");
        c.When(stun, "Idle", {IfNot("isStaggered")});
    }
    AnimatorState& smoked = c.State("Smoked", 3);
    OnEnter(smoked, "AttackFalse");
    OnExit(smoked, "IsInAttackAnimationFalse");
    c.After("Smoked", "Idle");

    c.State("Death", 2);
    c.When("", "Death", {If("Dead")});
    for (const char* reaction : kFinisherReactions) {
        AnimatorState& s = c.State(reaction, kFinisherLength);
        OnEnter(s, "AttackFalse");
        Call(s, kFinisherLength, "EnableRigidbodyCollision");
    }
    for (const char* dodge : {"Dodge Left", "Dodge Right", "Dodge Back"}) BaseDodge(c, dodge);
}

// The sheathed start: the draw plays on the trigger and frees the boss at its end.
inline AnimatorState& Equip(Controller& c) {
    c.Triggers({"EquipWeapon"});
    c.State("Unequip Idle", 1, true);
    AnimatorState& s = c.State("Equip Weapon", 1.2f);
    OnEnter(s, "IsEquipingTrue");
    OnExit(s, "IsEquipingFalse");
    OnExit(s, "IsInAttackAnimationFalse");
    c.When("Unequip Idle", "Equip Weapon", {If("EquipWeapon")});
    c.After("Equip Weapon", "Idle");
    return s;
}

}  // namespace boss_scenes::animator_kit
