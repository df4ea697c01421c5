#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/controller/MeleeManager.h"

// The pieces the player's animator controller is written with.
namespace player_parts::animator_parts {

inline engine::AnimatorState State(std::string name, float length, std::vector<std::string> tags = {},
                                   bool loop = false) {
    engine::AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.tags = std::move(tags);
    return s;
}

// A swing whose weapon hit boxes are live from 20 % to 60 % of the clip; a non-empty attack name becomes the
// damage type of its hits.
inline engine::AnimatorState Attack(std::string name, float length, std::vector<std::string> tags,
                                    std::string attackName, bool ignoreDefense = false) {
    engine::AnimatorState s = State(std::move(name), length, std::move(tags));
    engine::MeleeAttackData data;
    data.startDamage = 0.2f;
    data.endDamage = 0.6f;
    data.attackName = std::move(attackName);
    data.ignoreDefense = ignoreDefense;
    s.data = data;
    return s;
}

// Back to the layer's resting state once the clip has played.
inline engine::AnimatorTransition Back(std::string from, std::string to = "Idle") {
    engine::AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.hasExitTime = true;
    t.exitTime = 1;
    t.duration = 0.1f;
    return t;
}

// From `from` (empty: any state) to `to` while every condition holds.
inline engine::AnimatorTransition When(std::string from, std::string to, std::vector<engine::AnimatorCondition> conditions) {
    engine::AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = 0.1f;
    return t;
}

inline engine::AnimatorTransition On(std::string from, std::string trigger, std::string to) {
    return When(std::move(from), std::move(to), {{std::move(trigger), engine::AnimatorConditionMode::If, 0}});
}

}  // namespace player_parts::animator_parts
