#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

class ManaBall;

// The steps every fighter of the game shares, written once: the enemy kinds run them through their common base,
// and the bosses call them without it. Each step reads the stored values it depends on when it runs.
namespace enemy_rules {

// ---- stored keys ---------------------------------------------------------------------------------------------
inline constexpr std::string_view kUramiMulitplier = "UramiMulitplier";
inline constexpr std::string_view kUramiDeathStabMulitplier = "UramiDeathStabMulitplier";
inline constexpr std::string_view kEnemyLootChances = "EnemyLootChances";
inline constexpr std::string_view kPerfectDodgeWindow = "PerfectDodgeWindow";

// ---- the wall behind -----------------------------------------------------------------------------------------
// A ray from 1 m above the fighter's position toward its back, 2 m long, on layers 0 and 3 (mask 9): true when
// the first thing hit lies on layer 0 ("Default").
bool CheckForWallBehind(const engine::Transform& fighter);

// ---- the frame-counted knock-back ----------------------------------------------------------------------------
struct KnockBack {
    bool GiveBackwardForce = false;
    float GiveBackwardForceCounter = 0;  // frames done
    float ForceDuration = 4;             // frames to do
    engine::Vector3 ForceDirection;      // sideways push, in the fighter's own axes
    bool giveDirection = false;

    bool running() const { return GiveBackwardForce; }
    // Starts a push of `frames` frames; a running one is not restarted.
    void Start(int frames);
    void Start(int frames, const engine::Vector3& sideways);
};

struct KnockBackMotion {
    float metresPerFrame = 0.2f;
    bool wallTest = true;
    float sidewaysMetresPerFrame = 0.15f;
};

// One frame of a push: the fighter moves back along its own facing (and sideways when asked); a wall behind
// cuts it short. The distance is per frame, so its duration follows the frame rate.
void StepKnockBack(engine::Transform& fighter, KnockBack& push, const KnockBackMotion& motion);

// Frames of push by damage type: rows first, then the gun rule by sender, then heavy (reaction id 3) and the rest.
struct KnockBackRow {
    std::string_view damageType;
    int frames = 0;
    engine::Vector3 sideways;           // non-zero: pushed that way too, in the fighter's own axes
    bool velocityChangeBackward = false;  // an instant velocity change of 50 toward the back, when it has a body
};
struct KnockBackTable {
    std::vector<KnockBackRow> rows;
    int gunFromPlayer = 50;
    int gunFromOthers = 5;
    int heavy = 3;
    int other = 2;

    KnockBackRow Choose(std::string_view damageType, int reactionID, bool fromPlayer) const;
};
// The humanoid enemies' table (the fire demon's too).
const KnockBackTable& MeleeKnockBack();
inline constexpr float kGreatSwordSAVelocityChange = 50;

// ---- hit reactions -------------------------------------------------------------------------------------------
// The state a hit plays: `first`, or `first` or `second` at even odds; none when `first` is empty. A reaction
// marked `unlessUninterrupted` is skipped while an uninterrupted attack runs.
struct HitReaction {
    std::string_view first;
    std::string_view second;
    bool unlessUninterrupted = false;
};
struct HitReactionTable {
    std::vector<std::pair<std::string_view, HitReaction>> rows;
    HitReaction gunFromPlayer;
    HitReaction gunFromOthers;
    HitReaction heavy;  // any other type with reaction id 3
    HitReaction other;  // any other type

    const HitReaction& Choose(std::string_view damageType, int reactionID, bool fromPlayer) const;
};
// The state to play (empty for none), drawing between two at even odds.
std::string_view PickReaction(const HitReaction& reaction, bool uninterrupted);

// ---- mana orbs -----------------------------------------------------------------------------------------------
struct OrbThrow {
    engine::Vector3 direction;
    bool straightToPlayer = false;
};
// (1, 1, 1) turned by a random rotation, every part made non-negative.
engine::Vector3 RandomOrbDirection();
// The orbs one hit throws, in launch order, by damage type and the opponent's facing: one, or three for
// "DodgeAttack" (the first two share one drawn direction).
std::vector<OrbThrow> HitOrbs(std::string_view damageType, const engine::Transform& opponent);
// The same when no opponent gives the directions: the types that take theirs from the opponent throw their one
// orb toward `direction` instead.
std::vector<OrbThrow> HitOrbsToward(std::string_view damageType, const engine::Vector3& direction);
// Creates the orb at a point raised by a random 0 to 0.5 m, without rotation, and launches it from the thrower.
ManaBall* LaunchOrb(const engine::Template& prefab, const engine::Vector3& at, engine::Transform& thrower,
                    const OrbThrow& orb);

// ---- blood and hit effects -----------------------------------------------------------------------------------
enum class BloodKind { Left, Right, Middle, MiddleGush, GreatSwordSA };
BloodKind BloodKindFor(std::string_view damageType);
// The big flash for "DodgeAttack" or a heavy hit (reaction id 3), else the small one.
bool IsBigHit(std::string_view damageType, int reactionID);

// ---- the perfect-dodge window --------------------------------------------------------------------------------
// Seconds a window of `seconds` stays open: widened by the stored "PerfectDodgeWindow" percentage.
double PerfectDodgeWindowSeconds(float seconds);

// ---- rewards -------------------------------------------------------------------------------------------------
struct UramiPayment {
    int UramiAmount = 0;  // the kill's base pay, kept by the payer
    int amount = 0;       // what is paid
};
// int(level x 3) x int("UramiMulitplier" x 0.53), doubled on Easy; a finisher pays
// int("UramiDeathStabMulitplier" x 0.56 x that). A level below 0 pays nothing.
UramiPayment UramiForKill(float level, bool finisher);
// Pays through the receiver's wallet, from the dead fighter's position; a receiver without one is logged.
void PayUrami(engine::GameObject* receiver, int amount, const engine::Vector3& from);
// Whether a kill drops its loot: a uniform value in [0, 1] not above "EnemyLootChances" / 100.
bool RollLoot();

// ---- gate-keeper quests --------------------------------------------------------------------------------------
// A gate's quest runs while the gate is locked ("<gate>Lock" is not 1) and its keeper has given it
// ("<gate>DialoguesDone" is 1).
bool GateQuestRuns(std::string_view gate);

}  // namespace enemy_rules
