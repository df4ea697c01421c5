#pragma once

#include "platform/core/Engine.h"

class PauseMenuStatesPanelScript;

namespace ui_build {

// The player's stats sheet on a panel: nineteen value texts and thirteen description buttons, each named
// "Stats" and its field ("StatsAttackPowerText", "StatsManaButton"), the description line and the click sound.
// The pause menu's stats tab and the main menu's stats panel carry the same sheet.
PauseMenuStatesPanelScript& AddStatsSheet(engine::GameObject& panel);

}  // namespace ui_build
