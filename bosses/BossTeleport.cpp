/*
 * Moves a boss to a random spot near an arena's centre in one timed routine. Run draws the
 * destination with Target before its first wait, then hides the body, makes the boss immortal,
 * moves it and undoes those changes in turn. The flags it sets through Parts belong to the boss,
 * so when the routine is stopped midway the same lock-on flag can go to Abandon, which gives the
 * lock-on back.
 */
#include "bosses/BossTeleport.h"

#include "bosses/BaseBossAI.h"
#include "platform/controller/Health.h"
#include "platform/core/Random.h"
#include "player/AutoLockOn.h"
#include "player/PlayerEvents.h"

namespace boss_teleport {

namespace {

constexpr int kNearest = 5;
constexpr int kFarthestExclusive = 11;
constexpr float kSideShift = 5;
constexpr float kNearOpponent = 4;

AutoLockOn* PlayerLockOn() {
    engine::GameObject* player = PlayerEvents::Player.get();
    return player ? player->GetComponent<AutoLockOn>() : nullptr;
}

void Spawn(const engine::Template& effect, const engine::Vector3& at, const engine::Quaternion& rotation) {
    if (effect) engine::Instantiate(effect, at, rotation);
}

}  // namespace

engine::Vector3 Target(const engine::Transform& centre) {
    engine::Random& random = engine::Random::Default();
    const int axis = random.Range(0, 4);
    // The integer range leaves out its upper end, so 11 gives whole distances from 5 to 10.
    const float r = float(random.Range(kNearest, kFarthestExclusive));
    const engine::Vector3 along[] = {centre.forward(), -centre.forward(), centre.right(), -centre.right()};
    engine::Vector3 target = centre.position() + along[axis] * r;
    // The shift follows the world's x, whichever axis was drawn. With the centre at x 0, its right
    // along x and r 5, x ends between 0 and 10.
    target.x = random.Range(target.x - kSideShift, target.x + kSideShift);
    return target;
}

engine::Routine Run(BaseBossAI& boss, Parts parts, Options options) {
    if (parts.teleporting) *parts.teleporting = true;
    boss.DontGetInterrupt = true;
    const engine::Transform* centre = parts.centre.get();
    if (!centre) engine::Log::Warning(boss.name(), ": BattleGroundMidPosition is not assigned; it teleports round itself.");
    const engine::Vector3 target = Target(centre ? *centre : boss.transform());

    if (options.dodgeBackBefore) {
        boss.CrossFade("Dodge Back");
        co_await engine::Seconds(0.6);
        if (boss.Opponent && boss.CheckDistance() < kNearOpponent) {
            boss.CrossFade("Dodge Back");
            co_await engine::Seconds(0.72);
        } else {
            co_await engine::Seconds(0.12);
        }
    }
    if (options.teleportState) boss.CrossFade("Teleport");
    const bool player = boss.OpponentIsPlayer();
    if (player)
        if (AutoLockOn* lockOn = PlayerLockOn()) {
            lockOn->DisableAutoLockOn();
            if (parts.lockOnTaken) *parts.lockOnTaken = true;
        }
    Spawn(parts.effects, boss.transform().position(), boss.transform().rotation());
    co_await engine::Seconds(0.5);

    // The boss stays hidden and immortal for 0.8 s, 0.5 s here and 0.3 s after the second effect,
    // so the move itself is not seen.
    if (parts.showBody) parts.showBody(false);
    if (engine::Health* health = boss.HealthController.get()) health->isImmortal = true;
    co_await engine::Seconds(0.5);

    Spawn(parts.effects, target, boss.transform().rotation());
    co_await engine::Seconds(0.3);

    boss.transform().SetPosition(target);
    if (parts.showBody) parts.showBody(true);
    if (engine::Health* health = boss.HealthController.get()) health->isImmortal = false;
    boss.DontGetInterrupt = false;
    co_await engine::Seconds(1);

    // The flag is tested again because Abandon may have cleared it during the waits.
    if (player && parts.lockOnTaken && *parts.lockOnTaken) Abandon(*parts.lockOnTaken);
    if (parts.teleporting) *parts.teleporting = false;
}

void Abandon(bool& lockOnTaken) {
    if (!lockOnTaken) return;
    // Cleared before the lookup, so a second call does nothing.
    lockOnTaken = false;
    if (AutoLockOn* lockOn = PlayerLockOn()) lockOn->EnableAutoLockOn();
}

}  // namespace boss_teleport
