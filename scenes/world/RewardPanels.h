#pragma once

#include "platform/core/Engine.h"

// The main menu's reward panels: the crate slots and their opening, the extra crates, the attendance calendar,
// the free rewards and the daily-reward tile.
namespace reward_panels {

// Adds the reward components to the menu's rewards object, after its wallet and sword store and in the order
// the menu needs (the reminder-tap handler last, so that it opens a panel that has started): the slots and
// tiles go on the menu's canvas, the panels on a canvas above it.
void AddMainMenuRewards(engine::GameObject& rewards, engine::GameObject& menuCanvas);

}  // namespace reward_panels
