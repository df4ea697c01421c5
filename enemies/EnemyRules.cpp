#include "enemies/EnemyRules.h"

#include <cmath>

#include "app/GameDifficulty.h"
#include "app/StoredValues.h"
#include "app/UramiAndShinju.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "player/ManaBall.h"

namespace enemy_rules {

namespace {

constexpr const char* kOwner = "Enemy rewards";
constexpr float kWallRayHeight = 1;
constexpr float kWallRayLength = 2;
constexpr int kWallRayMask = (1 << engine::Layers::Default) | (1 << engine::Layers::Wall);
constexpr const char* kQuestOwner = "Gate-keeper quest";
constexpr std::string_view kLockSuffix = "Lock";
constexpr std::string_view kDialoguesDoneSuffix = "DialoguesDone";

}  // namespace

bool CheckForWallBehind(const engine::Transform& fighter) {
    engine::RaycastHit hit;
    const engine::Vector3 origin = fighter.position() + engine::Vector3::Up() * kWallRayHeight;
    if (!engine::Physics::Raycast(origin, -fighter.forward(), hit, kWallRayLength, kWallRayMask)) return false;
    return hit.collider->gameObject().layer() == engine::Layers::Default;
}

void KnockBack::Start(int frames) { Start(frames, engine::Vector3::Zero()); }

void KnockBack::Start(int frames, const engine::Vector3& sideways) {
    if (GiveBackwardForce) return;
    GiveBackwardForce = true;
    ForceDuration = float(frames);
    giveDirection = sideways.SqrMagnitude() > 0;
    ForceDirection = sideways;
}

void StepKnockBack(engine::Transform& fighter, KnockBack& push, const KnockBackMotion& motion) {
    if (!push.GiveBackwardForce) return;
    if (push.GiveBackwardForceCounter < push.ForceDuration) {
        push.GiveBackwardForceCounter += 1;
        engine::Vector3 local = engine::Vector3::Back() * motion.metresPerFrame;
        if (push.giveDirection) local += push.ForceDirection * motion.sidewaysMetresPerFrame;
        fighter.Translate(fighter.TransformDirection(local));
        if (motion.wallTest && CheckForWallBehind(fighter)) push.GiveBackwardForceCounter = push.ForceDuration;
    }
    if (push.GiveBackwardForceCounter >= push.ForceDuration) {
        push.GiveBackwardForceCounter = 0;
        push.GiveBackwardForce = false;
    }
}

KnockBackRow KnockBackTable::Choose(std::string_view damageType, int reactionID, bool fromPlayer) const {
    for (const KnockBackRow& row : rows)
        if (row.damageType == damageType) return row;
    if (damageType == "GunAttack") return {damageType, fromPlayer ? gunFromPlayer : gunFromOthers, {}, false};
    return {damageType, reactionID == 3 ? heavy : other, {}, false};
}

const KnockBackTable& MeleeKnockBack() {
    static const KnockBackTable table{
        .rows = {{"Middle", 4, {}, false},
                 {"SwordSA", 10, {}, false},
                 {"GreatSwordSA", 30, {}, true},
                 {"FlyingBomb", 20, {}, false},
                 {"GreatSwordThrust", 6, {}, false}},
    };
    return table;
}

const HitReaction& HitReactionTable::Choose(std::string_view damageType, int reactionID, bool fromPlayer) const {
    for (const auto& [type, reaction] : rows)
        if (type == damageType) return reaction;
    if (damageType == "GunAttack") return fromPlayer ? gunFromPlayer : gunFromOthers;
    return reactionID == 3 ? heavy : other;
}

std::string_view PickReaction(const HitReaction& reaction, bool uninterrupted) {
    if (reaction.first.empty() || (reaction.unlessUninterrupted && uninterrupted)) return {};
    if (reaction.second.empty()) return reaction.first;
    return engine::Random::Default().Value() > 0.5f ? reaction.first : reaction.second;
}

engine::Vector3 RandomOrbDirection() {
    const engine::Vector3 turned = engine::Random::Default().Rotation() * engine::Vector3::One();
    return {std::fabs(turned.x), std::fabs(turned.y), std::fabs(turned.z)};
}

namespace {

bool IsGunType(std::string_view damageType) { return damageType == "GunAttack" || damageType == "SilverGunAttack"; }

std::vector<OrbThrow> DodgeAttackOrbs() {
    const engine::Vector3 pair = RandomOrbDirection();
    return {{pair, true}, {pair, true}, {RandomOrbDirection(), true}};
}

}  // namespace

std::vector<OrbThrow> HitOrbs(std::string_view damageType, const engine::Transform& opponent) {
    if (damageType == "Left") return {{opponent.right(), false}};
    if (damageType == "Right") return {{-opponent.right(), false}};
    if (damageType == "DodgeAttack") return DodgeAttackOrbs();
    if (IsGunType(damageType)) return {{-opponent.forward(), true}};
    return {{opponent.forward(), false}};
}

std::vector<OrbThrow> HitOrbsToward(std::string_view damageType, const engine::Vector3& direction) {
    if (damageType == "DodgeAttack") return DodgeAttackOrbs();
    return {{direction, IsGunType(damageType)}};
}

ManaBall* LaunchOrb(const engine::Template& prefab, const engine::Vector3& at, engine::Transform& thrower,
                    const OrbThrow& orb) {
    if (!prefab) {
        engine::Log::Warning("The mana orb template is not assigned.");
        return nullptr;
    }
    const engine::Vector3 point = at + engine::Vector3::Up() * engine::Random::Default().Range(0.f, 0.5f);
    engine::GameObject* object = engine::Instantiate(prefab, point, engine::Quaternion::Identity());
    auto* ball = object ? object->GetComponent<ManaBall>() : nullptr;
    if (ball) ball->GiveForce(thrower, orb.direction, orb.straightToPlayer);
    return ball;
}

BloodKind BloodKindFor(std::string_view damageType) {
    if (damageType == "Left") return BloodKind::Left;
    if (damageType == "Right") return BloodKind::Right;
    if (damageType == "MiddleGush") return BloodKind::MiddleGush;
    if (damageType == "GreatSwordSA") return BloodKind::GreatSwordSA;
    return BloodKind::Middle;
}

bool IsBigHit(std::string_view damageType, int reactionID) { return damageType == "DodgeAttack" || reactionID == 3; }

double PerfectDodgeWindowSeconds(float seconds) {
    const int widening = stored_values::Int("Perfect-dodge window", kPerfectDodgeWindow, 0);
    return double(seconds) + double(seconds) * double(widening) / 100.0;
}

UramiPayment UramiForKill(float level, bool finisher) {
    const int multiplier = stored_values::Int(kOwner, kUramiMulitplier, 2);
    const int stabMultiplier = stored_values::Int(kOwner, kUramiDeathStabMulitplier, 2);
    // Single precision, as the payment has always been computed.
    const int base = level > 0 ? int(level * 3.0f) : 0;
    UramiPayment pay;
    pay.UramiAmount = base * int(float(multiplier) * 0.53f);
    if (GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Easy) pay.UramiAmount *= 2;
    pay.amount = finisher ? int(float(stabMultiplier) * 0.56f * float(pay.UramiAmount)) : pay.UramiAmount;
    return pay;
}

void PayUrami(engine::GameObject* receiver, int amount, const engine::Vector3& from) {
    auto* wallet = receiver ? receiver->GetComponent<UramiAndShinju>() : nullptr;
    if (!wallet) {
        engine::Log::Warning("UramiAndShinju is missing on the Urami receiver.");
        return;
    }
    wallet->IncreaseUrami(amount, from.x, from.y, from.z);
}

bool RollLoot() {
    const int chance = stored_values::Int(kOwner, kEnemyLootChances, 20);
    return engine::Random::Default().Value() <= float(chance) / 100.0f;
}

bool GateQuestRuns(std::string_view gate) {
    const std::string lock = std::string(gate) + std::string(kLockSuffix);
    const std::string dialogues = std::string(gate) + std::string(kDialoguesDoneSuffix);
    return stored_values::Int(kQuestOwner, lock, 0) != 1 && stored_values::Int(kQuestOwner, dialogues, 0) == 1;
}

}  // namespace enemy_rules
