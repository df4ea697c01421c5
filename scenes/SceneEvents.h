#pragma once

#include <string>
#include <string_view>

#include "platform/core/Engine.h"

// Scene events as level data writes them: each entry of an event's list is a target object with the entry point
// to call on it (and its argument), or the target's activation or deactivation. An entry is owned by its target:
// it goes with it.
namespace scene_events {

// The event calls `entry` on the target's components, as a call by name, with the argument.
void Call(engine::Event<>& event, engine::GameObject& target, std::string_view entry, engine::Arg argument = {});
// The event shows (or hides) the target.
void SetActive(engine::Event<>& event, engine::GameObject& target, bool active);

}  // namespace scene_events
