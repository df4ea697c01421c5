#pragma once

#include "platform/core/Engine.h"

// The plant enemy. Its behaviour comes with the enemies; what exists here is the type that the enemy preferences
// test for: a plant never walks back to a relax pose, so it gets no visibility relay.
class PlantAI : public engine::Component {};
