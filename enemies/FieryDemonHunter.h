#pragma once

#include "platform/core/Engine.h"

// The fire demon. Its behaviour comes with the enemies; what exists here is the type that the enemy preferences
// test for: on Easy the fire demon keeps the health of its level.
class FieryDemonHunter : public engine::Component {};
