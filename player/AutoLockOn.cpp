#include "player/AutoLockOn.h"

#include "platform/controller/LockOn.h"

void AutoLockOn::SetTargetEnemy(engine::GameObject& enemy) {
    engine::LockOn* lockOn = GetComponent<engine::LockOn>();
    if (!lockOn) {
        engine::Log::Warning("AutoLockOn: the lock-on is missing.");
        return;
    }
    lockOn->SetTarget(enemy);
}
