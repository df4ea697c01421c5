#pragma once

#include "platform/core/Engine.h"

// The base of the bosses. Its behaviour comes with the bosses; what exists here is the type that the player's
// detection tests an enemy for, to switch to the boss fight music.
class BaseBossAI : public engine::Component {};
