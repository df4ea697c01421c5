/*
 * Drives a caster that, whenever no flag holds it back, picks at once between a teleport and an
 * attack clip by range and chance. The clips then call back through bound events and entry points
 * to spawn the spells, switch the effects and sometimes teleport. Teleports run as a routine that
 * shares two flags with this object: one holds back Update, the other lets death undo the lock-on
 * change.
 */
#include "bosses/YasunaTadayuki.h"

#include "bosses/BossTeleport.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/effects/Effects.h"
#include "platform/effects/ProjectileMover.h"
#include "platform/navigation/NavMeshAgent.h"

namespace {

float Draw() { return engine::Random::Default().Value(); }

}  // namespace

void YasunaTadayuki::BindAnimationEvents() {
    BaseBossAI::BindAnimationEvents();
    BindEvent(13, "IsEquipingTrue", [this] { SetIsEquipingBool(true); });
    BindEvent(14, "IsEquipingFalse", [this] { SetIsEquipingBool(false); });
    BindEvent(15, "EnableNavmesh", [this] { EnableDisableNavMesh(true); });
    BindEvent(16, "DisableNavmesh", [this] { EnableDisableNavMesh(false); });
    BindEvent(17, "EnableWeaponAndHandEffects", [this] { WeaponAndHandEffects(true); });
    BindEvent(18, "DisableWeaponAndHandEffects", [this] { WeaponAndHandEffects(false); });
    BindEvent(19, "Teleport", [this] { Teleport(); });
}

void YasunaTadayuki::Start() {
    BaseBossAI::Start();
    CrossFade("Unequip Idle", 0);
    WeaponAndHandEffects(false);
}

void YasunaTadayuki::OnOpponentFound() {
    if (!FightStarted) CrossFade("Equip Weapon");
    // A friend does not wait for its clip to free it.
    if (!IsCompanion()) AttackAnimationTriggered = true;
    BaseBossAI::OnOpponentFound();
}

void YasunaTadayuki::Update() {
    if (isDead || !BossStep()) return;
    // The opponent's distance is not measured until every one of these flags is clear, so a
    // running clip or teleport finishes before a new choice is made.
    if (AttackAnimationTriggered || isGettingDamage || isOpponentDead || isEquiping || isTeleporting) return;
    if (CheckDistance() <= kCloseRange) {
        // Each Draw call is a fresh number. Up close about one choice in five is a teleport, and
        // the rest split evenly, leaving about two in five for each close attack.
        if (Draw() > 0.8f) {
            TeleportEnemyElsewhere(Draw() < 0.5f);
            return;
        }
        // Raised together with the clip, so that the next frame stops at the gate above and does
        // not start a second attack over the first.
        AttackAnimationTriggered = true;
        CrossFade(Draw() < 0.5f ? "CloseRangeAttack1" : "CloseRangeAttack2");
        return;
    }
    AttackAnimationTriggered = true;
    CrossFade(Draw() < 0.5f ? "LongRangeAttack1" : "LongRangeAttack2");
}

void YasunaTadayuki::Teleport() {
    // The event teleports only about half the time; the second draw decides whether a backward
    // dodge comes first, so each kind has about one chance in four.
    if (Draw() < 0.5f) TeleportEnemyElsewhere(Draw() < 0.5f);
}

void YasunaTadayuki::TeleportEnemyElsewhere(bool DodgeBackBefore) {
    // The routine outlives this call, so it gets the addresses of members, not of locals, and a
    // callback for hiding and showing the body.
    StartRoutine(boss_teleport::Run(*this,
                                    {BattleGroundMidPosition, TeleportEffects, [this](bool shown) { ShowBody(shown); },
                                     &isTeleporting, &m_lockOnTaken},
                                    {.dodgeBackBefore = DodgeBackBefore, .teleportState = true}));
}

void YasunaTadayuki::OnGettingContinuousDamage() { TeleportEnemyElsewhere(true); }

void YasunaTadayuki::onDead(engine::GameObject& self) {
    BaseBossAI::onDead(self);
    // Its routines stopped with its death; a teleport under way gives the player's lock-on back.
    boss_teleport::Abandon(m_lockOnTaken);
}

void YasunaTadayuki::ShowBody(bool shown) {
    for (const auto& part : Body)
        if (engine::SkinnedMeshRenderer* renderer = part.get()) renderer->SetEnabled(shown);
    // The weapon and hand effects are separate objects, not part of Body, and would stay visible
    // on a hidden boss without this call.
    WeaponAndHandEffects(shown);
}

void YasunaTadayuki::WeaponAndHandEffects(bool active) {
    if (engine::GameObject* amulet = WeaponAmuletEffects.get()) amulet->SetActive(active);
    if (engine::GameObject* hands = HandEffects.get()) hands->SetActive(active);
}

void YasunaTadayuki::EnableDisableNavMesh(bool active) {
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(active);
}

// ---- spells ------------------------------------------------------------------------------------------------------

engine::GameObject* YasunaTadayuki::ThrowFireBall(float ahead) {
    if (!FireBall) return nullptr;
    const engine::Vector3 at = transform().position() + transform().forward() * ahead + transform().up();
    engine::GameObject* ball = engine::Instantiate(FireBall, at, transform().rotation());
    engine::GameObject* opponent = Opponent.get();
    // Within 3 the ball keeps the boss's own facing; only beyond that is it turned towards a point
    // 1.2 above the opponent's origin.
    if (ball && opponent && CheckDistance() > kAimDistance) {
        const engine::Vector3 aim = opponent->transform().position() + opponent->transform().up() * kAimHeight;
        const engine::Vector3 direction = aim - ball->transform().position();
        // A direction of almost no length cannot define a rotation, so the ball keeps the one it
        // was spawned with.
        if (direction.SqrMagnitude() > 1e-8f) ball->transform().SetRotation(engine::Quaternion::LookRotation(direction));
    }
    return ball;
}

void YasunaTadayuki::SpawnFireBall() { ThrowFireBall(1); }

void YasunaTadayuki::SpawnBigFireBall() {
    engine::GameObject* ball = ThrowFireBall(2);
    if (!ball) return;
    ball->transform().SetLocalScale(ball->transform().localScale() * kBigFireBallScale);
    // Slower as well as three times larger: a speed of 15 becomes 10. A ball without a mover is
    // still enlarged.
    if (auto* mover = ball->GetComponent<engine::ProjectileMover>()) mover->speed /= kBigFireBallSlowdown;
}

void YasunaTadayuki::SpawnMagicBeams() {
    engine::GameObject* opponent = Opponent.get();
    if (!MagicBeams || !opponent) return;
    // The beams appear 5 above where the opponent stands at this moment and are not attached to
    // it, so moving away can avoid them.
    engine::Instantiate(MagicBeams, opponent->transform().position() + engine::Vector3::Up() * kBeamsHeight,
                        opponent->transform().rotation());
}

void YasunaTadayuki::SpawnStoneAttack() {
    if (StoneAttack) engine::Instantiate(StoneAttack, transform().position(), transform().rotation());
}
