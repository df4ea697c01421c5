/*
 * Moves its object forward each frame, scaling by delta time so speed holds at any frame rate.
 */
#include "platform/effects/ProjectileMover.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

void ProjectileMover::Update() { transform().Translate(transform().forward() * (speed * Time::deltaTime())); }

}  // namespace engine
