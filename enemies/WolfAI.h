#pragma once

#include "platform/core/Engine.h"

// The wolf enemy. Its behaviour comes with the enemies; what exists here is the type the player's thrown items
// test for: a shuriken sticks into the wolf's own chest bone, a homing item aims lower at a wolf.
class WolfAI : public engine::Component {};
