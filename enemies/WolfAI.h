#pragma once

#include <string_view>
#include <vector>

#include "enemies/EnemyBase.h"

// The wolves: four-legged enemies that rest at their relax pose (patrolling when their controller's name says
// so), run at an opponent, bite it once within 2 m, and run at it again only once it is more than 2.5 m away.
// The chase is the run clip's: the agent stands and only shows the way, while going home and following the
// player as a companion walk on the agent. On the shared enemy base (the opponent, the detection without view
// angle, patrol, the walk home, companion mode, orbs, the death road) it adds its bite, a bigger push without a
// wall test, reactions by a direction and a death slide; no stagger, finisher, ragdoll, smoke or paralysis.
class WolfAI : public EnemyBase {
    KIRUE_ENTRY_POINTS(WolfAI, EnemyBase)
public:
    static constexpr int kAnimationEventSlots = 4;
    // A controller whose name holds this patrols.
    static constexpr std::string_view kPatrolMark = "Patrol";
    static constexpr float kChaseBeyond = 2.5f;
    static constexpr float kBiteWithin = 2;
    static constexpr int kHitPushFrames = 3;
    // A companion runs after the player beyond 4 m and stops within 3 m.
    static constexpr float kCompanionStart = 4;
    static constexpr float kCompanionStop = 3;

    WolfAI();

    // ---- scene values --------------------------------------------------------------------------------------------
    // The bite's hit box.
    engine::Ref<engine::GameObject> HitBox;

    // ---- run-time ------------------------------------------------------------------------------------------------
    // The bite has been given: no new bite until a new chase.
    bool DontAttack = false;
    // Idle for a while, as its clip asks.
    bool DoNothing = false;

    void Update() override;

    void Attack();
    void DoNothingForAWhile(float seconds);
    void DisableDoNothing();

    void OnRecieveDamage(const engine::DamageRecord& damage) override;
    void OnOpponentDead() override;
    void OnOpponentBefriended() override;
    void GoBackAfterOpponentIsDead() override;

protected:
    void SetUp() override;
    void BindAnimationEvents() override;
    std::vector<engine::HitBox*> TargetedHitBoxes() override;
    // Taking an opponent wakes it at once.
    void OnOpponentTaken() override { GetActive(true); }
    void StopChase() override { FollowOpponent(false); }
    void SwitchOffAttacks() override;
    void OnDeathBody(bool finisher) override;
    void PlayBefriended() override;
    float CompanionStartDistance() const override { return kCompanionStart; }
    float CompanionStopDistance() const override { return kCompanionStop; }

private:
    void React(int hitDirection);
};

KIRUE_ENTRIES(WolfAI, KIRUE_ENTRY(WolfAI, Attack), KIRUE_ENTRY(WolfAI, DoNothingForAWhile),
              KIRUE_ENTRY(WolfAI, DisableDoNothing))
