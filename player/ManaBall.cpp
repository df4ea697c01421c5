#include "player/ManaBall.h"

void ManaBall::GiveForce(engine::Transform&, const engine::Vector3&, bool goDirectlyToPlayer) {
    GoDirectlyToPlayer = goDirectlyToPlayer;
}
