// The animator controllers of the ministers, the Werewolf, Surdoi Mi's second phase and the final boss, and the
// camera animations of the two endings in "MinistryTown".
#include <memory>
#include <utility>

#include "platform/animation/AnimatorController.h"
#include "scenes/bosses/BossAnimatorKit.h"
#include "scenes/bosses/FinalBossScenes.h"

namespace boss_scenes {

using namespace animator_kit;

namespace {

constexpr float kIntroLength = 3;
constexpr float kLongAttackLength = 2.2f;
constexpr float kPowerUpLength = 2.5f;

// A long attack that the boss may not dodge out of: the heavy flag for its length.
AnimatorState& HeavyAttack(Controller& c, std::string name) {
    AnimatorState& s = BaseAttack(c, std::move(name));
    s.length = kLongAttackLength;
    OnEnter(s, "isDoingHeavyAttackTrue");
    OnExit(s, "isDoingHeavyAttackFalse");
    return s;
}

// A camera move that plays once and holds its last pose.
std::shared_ptr<const engine::AnimatorController> CameraMove(const char* name, const char* state, float length) {
    Controller c(name);
    c.State(state, length);
    c.State("Hold", 1, true);
    c.After(state, "Hold");
    return c.Done(state);
}

}  // namespace

// ---- the ministers ------------------------------------------------------------------------------------------------

// They fight from where they stand: no walk, an intro for the first two, a close attack and two long ones.
std::shared_ptr<const engine::AnimatorController> MinisterAnimator(int minister) {
    Controller c(engine::Str("Minister", minister));
    BaseCommon(c, 0);
    AnimatorState& intro = c.State("Intro", kIntroLength);
    OnExit(intro, "IsInAttackAnimationFalse");
    c.After("Intro", "Idle");
    AnimatorState& close = BaseAttack(c, "CloseAttackRange1");
    AnimatorState& long1 = BaseAttack(c, "LongAttackRange1");
    AnimatorState& long2 = BaseAttack(c, "LongAttackRange2");
    long1.length = long2.length = kLongAttackLength;
    switch (minister) {
        case 1:
            At(close, 0.3f, "FootAttackTrue");
            At(close, 0.5f, "FootAttackFalse");
            OnExit(close, "FootAttackFalse");
            Call(close, 0.8f, "KickEffects");
            At(close, 0.5f, "SpawnCloseRangeAttackKickSlash");
            At(long1, 0.4f, "SpawnLongRangeAttack1Slash");
            At(long1, 0.6f, "SpawnFootSlash");
            At(long2, 0.4f, "SpawnLongRangeAttack2Slash");
            At(long2, 0.7f, "SpawnAreaAttack");
            At(long2, 0.8f, "SpawnAreaAttackHalfHealth");
            break;
        case 2:
            At(close, 0.5f, "SpawnFootSlash");
            Call(long1, 0.9f, "SpawnSwordDimensionSlash");
            At(long2, 0.6f, "SpawnAreaAttack");
            At(long2, 0.8f, "SpawnAreaAttackHalfHealth");
            break;
        default:
            Call(close, 0.9f, "SpawnSparkEffects");
            At(long1, 0.4f, "LongRangeAttack1Slash");
            At(long2, 0.3f, "LongRangeAttack2Effects");
            Call(long2, 1.2f, "InstantiateEarthImpactEffects");
            break;
    }
    return c.Done("Idle");
}

// ---- the Werewolf ---------------------------------------------------------------------------------------------------

// Chained and still until its first wound; then it tears at its chains, striking whatever stands before it.
std::shared_ptr<const engine::AnimatorController> WerewolfAnimator() {
    Controller c("Werewolf");
    BaseCommon(c, 0);
    c.Bools({"StartToBreak"});
    AnimatorState& struggle = c.State("BreakFree", 2, true);
    At(struggle, 0.4f, "AttackTrue");
    At(struggle, 0.6f, "AttackFalse");
    OnExit(struggle, "AttackFalse");
    c.When("Idle", "BreakFree", {If("StartToBreak")});
    return c.Done("Idle");
}

// ---- Surdoi Mi's second phase --------------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> SurdoiMiLevel2Animator() {
    Controller c("SurdoiMiLevel2");
    BaseCommon(c, kWalkSpeed);
    c.Ints({"RunningAttackType"});

    AnimatorState& uninterrupted = BaseAttack(c, "UninterruptedAttack1", true);
    At(uninterrupted, 0.4f, "SpawnUninterruptedAttack1Slash1");
    At(uninterrupted, 0.55f, "SpawnUninterruptedAttack1Slash2");
    At(uninterrupted, 0.7f, "SpawnUninterruptedAttack1Slash3");
    AnimatorState& close1 = BaseAttack(c, "CloseRangeAttack1");
    At(close1, 0.4f, "SpawnCloseRangeAttack1Slash1");
    At(close1, 0.55f, "SpawnCloseRangeAttack1Slash2");
    At(BaseAttack(c, "CloseRangeAttack2"), 0.45f, "SpawnThrustVFX");
    AnimatorState& close3 = BaseAttack(c, "CloseRangeAttack3");
    At(close3, 0.4f, "SpawnCloseRangeAttack3Slash1");
    At(close3, 0.55f, "SpawnCloseRangeAttack3Slash2");
    Call(close3, 1.0f, "InstantiateEarthImpactEffects");
    Call(BaseAttack(c, "MidRangeAttack1"), 0.3f, "LeapTowardsOpponent");

    AnimatorState& long1 = HeavyAttack(c, "LongRangeAttack1");
    At(long1, 0.2f, "SpawnLongRangeAttack1GatherVFX");
    At(long1, 0.4f, "SpawnLongRangeAttack1RocksVFX");
    At(long1, 0.55f, "SpawnLongRangeAttack1SlashVFX");
    At(HeavyAttack(c, "LongRangeAttack2"), 0.5f, "SpawnLongRangeAttack2SlashVFX");
    // Too near for a long attack it first dodges back, then throws it.
    for (const auto& [dodge, attack] : {std::pair{"DodgeBackForLRA1", "LongRangeAttack1"},
                                        std::pair{"DodgeBackForLRA2", "LongRangeAttack2"}}) {
        AnimatorState& back = c.State(dodge, kDodgeLength);
        OnEnter(back, "AttackFalse");
        OnExit(back, "SetDodgeBoolFalse");
        Call(back, 0.1f, "SpawnDodgeDust");
        c.After(dodge, attack);
    }
    for (const char* dodge : {"DodgeLeft", "DodgeRight", "DodgeForward"}) Call(BaseDodge(c, dodge), 0.1f, "SpawnDodgeDust");

    // The run towards the opponent, and the attack of its type once it is called off.
    c.State("RunTowardsOpponent", 0.8f, true, kRunSpeed);
    c.When("Idle", "RunTowardsOpponent", {If("Run")});
    c.When("Walk", "RunTowardsOpponent", {If("Run")});
    const char* runningAttacks[] = {"RunningAttack0", "RunningAttack1", "RunningAttack2"};
    for (int type = 0; type < 3; ++type) {
        AnimatorState& attack = HeavyAttack(c, runningAttacks[type]);
        c.When("RunTowardsOpponent", runningAttacks[type], {IfNot("Run"), Equals("RunningAttackType", type)});
        if (type == 0) Call(attack, 0.1f, "LeapTowardsOpponent");
        if (type == 1) At(attack, 0.5f, "SpawnLongRangeAttack2SlashVFX");
        if (type == 2) At(attack, 0.5f, "Spawn3FireCracksVFX");
    }

    // Immortal while it powers up; the fire takes its weapon on the way.
    AnimatorState& powerUp = c.State("PowerUp", kPowerUpLength);
    OnEnter(powerUp, "AttackFalse");
    At(powerUp, 0.6f, "SetFireOnWeapon");
    At(powerUp, 0.95f, "SetDodgeBoolFalse");
    OnExit(powerUp, "SetDodgeBoolFalse");
    c.After("PowerUp", "Idle");
    return c.Done("Idle");
}

// ---- the final boss ----------------------------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> TaguchiSenseiAnimator() {
    Controller c("Taguchi Sensei");
    BaseCommon(c, 0);
    AnimatorState& close = BaseAttack(c, "CloseAttackRange1");
    At(close, 0.35f, "SpawnCloseRangeAttack1Slash");
    At(close, 0.6f, "SpawnKickEffects");
    AnimatorState& mid1 = BaseAttack(c, "MidRangeAttack1");
    At(mid1, 0.35f, "SpawnMidRangeAttack1Slash1");
    At(mid1, 0.55f, "SpawnMidRangeAttack1Slash2");
    AnimatorState& mid2 = BaseAttack(c, "MidRangeAttack2");
    At(mid2, 0.4f, "SpawnMidRangeAttack2Slash1");
    At(mid2, 0.6f, "SpawnCloseRangeAttack2Slash");
    AnimatorState& far = BaseAttack(c, "LongRangeAttack");
    far.length = kLongAttackLength;
    At(far, 0.4f, "SpawnLongRangeAttack1Slash1");
    At(far, 0.6f, "SpawnLongRangeAttack1Slash2");
    // Healed at the ending, it rises from its death.
    c.State("Rise", 2);
    c.When("Death", "Rise", {IfNot("Dead")});
    c.After("Rise", "Idle");
    return c.Done("Idle");
}

// ---- the endings' cameras ------------------------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> SurdoiMiCutsceneCamera() {
    return CameraMove("SurdoiMiCutsceneCamera", "SurdoiMiCutscene", 6);
}

std::shared_ptr<const engine::AnimatorController> TaguchiEndingCamera() {
    return CameraMove("TaguchiEndingCamera", "TaguchiEnding", 8);
}

}  // namespace boss_scenes
