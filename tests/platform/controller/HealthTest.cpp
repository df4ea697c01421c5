/*
 * Checks the damage rules of Health on a bare object, then those the motor adds for a player.
 * HealthRules counts deaths and damage events through listeners, so a test can compare the health
 * with what was raised on the way. MotorDamage first puts the animator into a chosen state,
 * because the state's tag decides whether a hit is dropped or causes a reaction. No weapon takes
 * part: the tests build the records and pass them straight to TakeDamage.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/controller/Ragdoll.h"

using namespace engine;
using controller_test::Arena;

namespace {

struct HealthRules : testing_support::EngineTest {
    Health* health = nullptr;
    int deaths = 0;
    int damageEvents = 0;
    void SetUp() override {
        GameObject& o = Object("Tree");
        health = o.AddComponent<Health>();
        health->SetMaxHealth(100);
        health->onDead.Add(&o, std::function<void(GameObject&)>([this](GameObject&) { ++deaths; }));
        health->onReceiveDamage.Add(&o, std::function<void(const DamageRecord&)>([this](const DamageRecord&) {
                                        ++damageEvents;
                                    }));
    }
};

TEST_F(HealthRules, SetHealthSetsClampsAndRaisesDeathOncePerLife) {
    // 150 is held at the maximum of 100, and the -100 below leaves exactly 0.
    health->ChangeHealth(150);
    EXPECT_FLOAT_EQ(health->currentHealth(), 100);
    health->ChangeHealth(-100);
    EXPECT_FLOAT_EQ(health->currentHealth(), 0);
    EXPECT_TRUE(health->isDead());
    // Neither call may count on a dead object: no second death is raised, and the damage is
    // dropped before its event.
    health->ChangeHealth(-100);
    health->TakeDamage(DamageRecord(10));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(damageEvents, 0);  // dropped at 0 health: no event
    health->ResetHealth();       // a restored tree: death is armed again
    // A deadly hit raises both events, while ChangeHealth raised only the death. That is why two
    // deaths stand against one damage event.
    health->TakeDamage(DamageRecord(100));
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(damageEvents, 1);
}

TEST_F(HealthRules, DamageEventComesBeforeDeathAndSeesTheNewHealth) {
    std::vector<std::string> order;
    health->onReceiveDamage.Add(std::function<void(const DamageRecord&)>(
        [&](const DamageRecord&) { order.push_back(Str("damage at ", health->currentHealth())); }));
    health->onDead.Add(std::function<void(GameObject&)>([&](GameObject&) { order.push_back("death"); }));
    // The health is lowered and clamped before the listeners run: 100 - 120 is read as 0, not as
    // 100 or -20.
    health->TakeDamage(DamageRecord(120));
    EXPECT_EQ(order, (std::vector<std::string>{"damage at 0", "death"}));
}

TEST_F(HealthRules, ImmortalLosesNothingButRaisesTheEvent) {
    health->isImmortal = true;
    // Five times the full health, so a hit that got through would kill.
    health->TakeDamage(DamageRecord(500));
    EXPECT_FLOAT_EQ(health->currentHealth(), 100);
    EXPECT_EQ(damageEvents, 1);
    EXPECT_EQ(deaths, 0);
}

TEST_F(HealthRules, ALowerMaximumBringsTheHealthDown) {
    health->SetMaxHealth(40);
    EXPECT_FLOAT_EQ(health->currentHealth(), 40);
    health->SetMaxHealth(80);  // a full component follows its maximum
    EXPECT_FLOAT_EQ(health->currentHealth(), 80);
    // Below its maximum the health no longer follows it: 80 - 30 = 50 stays 50 when the maximum
    // rises to 100.
    health->AddHealth(-30);
    health->SetMaxHealth(100);
    EXPECT_FLOAT_EQ(health->currentHealth(), 50);
}

TEST_F(HealthRules, RecoveryWaitsItsDelayAfterTheLastHit) {
    health->healthRecovery = 10;
    health->healthRecoveryDelay = 1;
    health->TakeDamage(DamageRecord(50));
    RunUntilTime(0.98);
    EXPECT_FLOAT_EQ(health->currentHealth(), 50);
    // The hit falls at about time 0, so recovery starts at about 1 s. Half a second at 10 per
    // second adds about 5, which the bounds of 50 and 56 allow for.
    RunUntilTime(1.5);
    EXPECT_GT(health->currentHealth(), 50);
    EXPECT_LT(health->currentHealth(), 56);
}

TEST_F(HealthRules, HitAngleIsQuantisedToFourSides) {
    // The sides meet on the diagonals: (4, 5) lies about 39 degrees off the front and counts as 0,
    // while (5, -4) lies about 129 degrees off and still counts as 90. The last row shows that
    // height is ignored.
    struct Case {
        Vector3 from;
        int angle;
    } cases[] = {{{0, 0, 5}, 0}, {{5, 0, 0}, 90}, {{-5, 0, 0}, -90}, {{0, 0, -5}, 180},
                 {{4, 0, 5}, 0}, {{5, 0, -4}, 90}, {{-5, 0, -6}, 180}, {{0, 9, 5}, 0}};
    for (const Case& c : cases) EXPECT_EQ(health->HitAngle(c.from), c.angle) << c.from.x << "," << c.from.z;
}

// ---- the motor's damage rules ------------------------------------------------------------------------------------------

struct MotorDamage : Arena {
    int damageEvents = 0;
    void SetUp() override {
        BuildPlayer(false);
        motor->onReceiveDamage.Add(player, std::function<void(const DamageRecord&)>(
                                               [this](const DamageRecord&) { ++damageEvents; }));
        Frames(1);
    }
    void Enter(const char* state) {
        // The frame after Play lets the new state and its tags take effect before any damage is
        // dealt.
        animator->Play(state);
        Frames(1);
    }
};

TEST_F(MotorDamage, RollingDropsHitsThatDoNotIgnoreDefence) {
    Enter("Roll");
    ASSERT_TRUE(motor->isRolling());
    motor->TakeDamage(DamageRecord(10));
    EXPECT_EQ(damageEvents, 0);
    EXPECT_FLOAT_EQ(motor->currentHealth(), 100);
    DamageRecord piercing(10);
    piercing.ignoreDefense = true;
    // The same 10 points as before, but now they get through, so only the flag makes the
    // difference.
    motor->TakeDamage(piercing);
    EXPECT_EQ(damageEvents, 1);
    EXPECT_FLOAT_EQ(motor->currentHealth(), 90);
}

TEST_F(MotorDamage, RollingCustomDropsEveryHit) {
    Enter("RollCustom");
    DamageRecord piercing(10);
    piercing.ignoreDefense = true;
    // Unlike the plain roll, this one drops the hit even though it ignores defence.
    motor->TakeDamage(piercing);
    EXPECT_EQ(damageEvents, 0);
    EXPECT_FLOAT_EQ(motor->currentHealth(), 100);
}

TEST_F(MotorDamage, HitReactionPlaysUnlessSomethingForbidsIt) {
    // Each row after the first changes a single thing, so a failure points at one rule.
    struct Case {
        const char* name;
        bool immortal, uninterruptible, noReaction;
        const char* state;
        bool reacts;
    } cases[] = {
        {"plain", false, false, false, "Idle", true},
        {"immortal", true, false, false, "Idle", false},
        {"uninterruptible", false, true, false, "Idle", false},
        {"no-reaction record", false, false, true, "Idle", false},
        {"IgnoreHitReaction state", false, false, false, "Unstoppable", false},
    };
    for (const Case& c : cases) {
        // The cases share one motor, so health, flags and state are all set again for each.
        motor->ResetHealth();
        motor->isImmortal = c.immortal;
        motor->DontGetInterrupt = c.uninterruptible;
        Enter(c.state);
        // The plain case writes 7 here. Left in place, it would look like a reaction in the cases
        // that follow.
        animator->SetInteger("ReactionID", 0);
        DamageRecord r = c.noReaction ? DamageRecord::NoReaction(5) : DamageRecord(5);
        // Set on both kinds of record, so the no-reaction one is told apart by its own marking and
        // not by a missing id.
        r.reactionID = 7;
        motor->TakeDamage(r);
        EXPECT_EQ(animator->GetInteger("ReactionID") == 7, c.reacts) << c.name;
        // No transition consumes this trigger, so it would stay set into the next case.
        animator->ResetTrigger("TriggerReaction");
    }
}

TEST_F(MotorDamage, DeathSetsOffNoRagdoll) {
    auto* ragdoll = player->AddComponent<Ragdoll>();
    int deaths = 0;
    motor->onDead.Add(player, std::function<void(GameObject&)>([&](GameObject&) { ++deaths; }));
    motor->ChangeHealth(-float(motor->maxHealth()));
    // The extra frames give a ragdoll started by the death time to show itself and switch the
    // animator off.
    Frames(5);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(ragdoll->isActive());
    EXPECT_TRUE(animator->enabled());
}

}  // namespace
