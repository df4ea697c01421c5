#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"

// The pieces the enemies' animator controllers are written with: states, the receiver's events by name, the
// behaviours' operations by clip event, and transitions on parameters or at a clip's end.
namespace enemy_scenes::animator_parts {

inline engine::AnimatorState State(std::string name, float length, bool loop = false) {
    engine::AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    return s;
}

// A receiver event at a fraction of the clip, or as the state starts.
inline engine::ReceiverEvent At(std::string name, float normalizedTime) {
    return {std::move(name), {}, normalizedTime, engine::ReceiverEventTiming::AtTime};
}
inline engine::ReceiverEvent OnEnter(std::string name) {
    return {std::move(name), {}, 0, engine::ReceiverEventTiming::OnEnter};
}

// A clip event calling an operation of the behaviour by name, seconds into the clip.
inline engine::ClipEvent Call(float time, std::string function, engine::Arg argument = {}) {
    return {time, std::move(function), std::move(argument)};
}

// The states the kinds share, each ended as the kind's `ends` says (what its reactions cut short).

// Hit reactions by name and clip length, each raising the getting-damage pair.
template <class Ends>
void AddHitReactions(std::vector<engine::AnimatorState>& states,
                     std::initializer_list<std::pair<const char*, float>> reactions, Ends ends) {
    for (const auto& [reaction, length] : reactions) {
        engine::AnimatorState s = State(reaction, length);
        ends(s);
        s.receiverEvents.push_back(OnEnter("isGettingDamageTrue"));
        s.receiverEvents.push_back(At("isGettingDamageFalse", 0.9f));
        states.push_back(s);
    }
}

// What a cloud, the paralytic and the befriender play.
template <class Ends>
void AddItemReactions(std::vector<engine::AnimatorState>& states, Ends ends) {
    for (const auto& [reaction, length] :
         {std::pair{"Smoked", 3.0f}, std::pair{"Paralyzed", 4.0f}, std::pair{"Befriended", 1.0f}}) {
        engine::AnimatorState s = State(reaction, length);
        ends(s);
        states.push_back(s);
    }
}

// The ordinary death, and the finisher reactions (the great-sword front one spelled as the finisher asks for
// it), each turning the body's collision back on at its blow.
template <class Ends>
void AddDeaths(std::vector<engine::AnimatorState>& states, Ends ends) {
    engine::AnimatorState death = State("Death", 2);
    ends(death);
    states.push_back(death);
    for (const auto& [reaction, collide] : {std::pair{"SwordFinisherMoveReaction", 2.0f},
                                            std::pair{"TwinSwordsFinisherMoveReaction", 2.0f},
                                            std::pair{"GreatwordFinisherMoveReaction", 1.5f},
                                            std::pair{"TwinSwordsBackStabFinisherMoveReaction", 2.6f},
                                            std::pair{"GreatSwordBackStabFinisherMoveReaction", 1.5f}}) {
        engine::AnimatorState s = State(reaction, collide + 0.5f);
        ends(s);
        s.events = {Call(collide, "EnableRigidbodyCollision")};
        states.push_back(s);
    }
}

inline engine::AnimatorTransition When(std::string from, std::string to, std::vector<engine::AnimatorCondition> conditions) {
    engine::AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = 0.15f;
    return t;
}

inline engine::AnimatorTransition AfterClip(std::string from, std::string to,
                                            std::vector<engine::AnimatorCondition> conditions = {}) {
    engine::AnimatorTransition t = When(std::move(from), std::move(to), std::move(conditions));
    t.hasExitTime = true;
    t.exitTime = 1;
    t.duration = 0.1f;
    return t;
}

inline engine::AnimatorCondition Is(std::string parameter) {
    return {std::move(parameter), engine::AnimatorConditionMode::If, 0};
}
inline engine::AnimatorCondition Not(std::string parameter) {
    return {std::move(parameter), engine::AnimatorConditionMode::IfNot, 0};
}
inline engine::AnimatorCondition Equals(std::string parameter, int value) {
    return {std::move(parameter), engine::AnimatorConditionMode::Equals, float(value)};
}

inline void Bools(engine::AnimatorController& c, std::initializer_list<const char*> names) {
    for (const char* name : names) c.parameters.push_back({name, engine::AnimatorParameterType::Bool});
}
inline void Triggers(engine::AnimatorController& c, std::initializer_list<const char*> names) {
    for (const char* name : names) c.parameters.push_back({name, engine::AnimatorParameterType::Trigger});
}
inline void Ints(engine::AnimatorController& c, std::initializer_list<const char*> names) {
    for (const char* name : names) c.parameters.push_back({name, engine::AnimatorParameterType::Int});
}

}  // namespace enemy_scenes::animator_parts
