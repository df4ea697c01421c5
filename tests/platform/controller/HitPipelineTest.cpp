/*
 * Follows a hit from the attack's damage window through the sword's hit box and the manager to the
 * dummy's health, then tests hit boxes and thrown items on their own. HitPipeline plays the attack
 * state directly, without input, and reads the records and the shared log afterwards. HitBoxes has
 * no player: a trap or cloud placed inside the dummy does the damage. A test calls AttachGame only
 * where the game's hooks should change or log something.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"

using namespace engine;
using controller_test::Arena;

namespace {

struct HitPipeline : Arena {
    void SetUp() override {
        BuildPlayer();
        BuildDummy();
        ListenToManager();
        Frames(1);
    }
    // Plays the weak attack and lets its damage window run out.
    void Swing() {
        animator->Play("Attack1");
        // 70 frames are about 1.17 s, longer than the 1 s attack, so the window has closed and the
        // animator is back in Idle on return.
        Frames(70);
    }
};

// The worked example: weapon 40, durability 10 of 50 (the game halves it twice to 10), attack power 10.
TEST_F(HitPipeline, WorkedExampleWithTheGameGivesTwentyWithTheEventsInOrder) {
    AttachGame();
    Swing();
    ASSERT_EQ(dummyHits.size(), 1u);
    // The penalty falls on the weapon's 40 before the attack power is added: 10 + 10 = 20. Applied
    // to the sum of 50 it would give 13.
    EXPECT_FLOAT_EQ(dummyHits[0].damageValue, 20);
    EXPECT_FLOAT_EQ(dummyHealth->currentHealth(), 80);
    // The outgoing hook comes first because it changes the value. The target hears the damage
    // before the manager's events, and the game is told of the hit last.
    std::vector<std::string> expected{"outgoing hit", "damage 20", "damage hit", "give damage", "hit given 20"};
    EXPECT_EQ(log, expected);
}

TEST_F(HitPipeline, CustomMultiplierTwoDoublesTheWorkedExample) {
    AttachGame();
    manager->customDamageMultiplier = 2;
    Swing();
    ASSERT_EQ(dummyHits.size(), 1u);
    // The multiplier works on the finished sum: (10 + 10) x 2 = 40. Doubling the weapon's part
    // alone would give 30.
    EXPECT_FLOAT_EQ(dummyHits[0].damageValue, 40);
}

TEST_F(HitPipeline, WithoutAGameThereIsNoPenalty) {
    Swing();
    ASSERT_EQ(dummyHits.size(), 1u);
    EXPECT_FLOAT_EQ(dummyHits[0].damageValue, 50);  // (40 + 10) x 1 x 1
    std::vector<std::string> expected{"damage 50", "damage hit", "give damage"};
    EXPECT_EQ(log, expected);
}

TEST_F(HitPipeline, TheRecordNamesWeaponPlayerReceiverAndTheAttacksValues) {
    animator->Play("StrongAttack1");
    Frames(70);
    ASSERT_EQ(dummyHits.size(), 1u);
    const DamageRecord& r = dummyHits[0];
    EXPECT_EQ(r.sender.get(), &sword->transform());
    EXPECT_EQ(r.senderParent.get(), &player->transform());
    EXPECT_EQ(r.Attacker(), player);
    EXPECT_EQ(r.receiver.get(), dummy);
    // These three values come from the data of the attack state, not from the sword's own record.
    EXPECT_EQ(r.damageType, "SwordSA");
    EXPECT_EQ(r.reactionID, 3);
    EXPECT_TRUE(r.ignoreDefense);
}

TEST_F(HitPipeline, TheWeaponHitsOnlyInsideTheWindowAndOncePerAttack) {
    animator->Play("Attack1");
    // Three frames are 0.05 s, half of the way to the window's start.
    Frames(3);  // before 0.1 of the state: the sword already touches the dummy
    EXPECT_TRUE(dummyHits.empty());
    EXPECT_FALSE(manager->attackWindowOpen());
    // Now at about 0.72 s, still inside the window. The sword has touched the dummy for some 0.6 s
    // and yet has hit once.
    Frames(40);
    EXPECT_EQ(dummyHits.size(), 1u);
    Frames(40);  // window closed, back in idle
    EXPECT_FALSE(manager->attackWindowOpen());
    Swing();
    EXPECT_EQ(dummyHits.size(), 2u);
    // The count runs on across attacks; a new window allows a new hit without setting it back.
    EXPECT_EQ(swordBox->hitCount(), 2);
}

TEST_F(HitPipeline, AnImmortalTargetLosesNothingButHearsTheHit) {
    dummyHealth->isImmortal = true;
    // No game is attached, so this swing would otherwise take 50.
    Swing();
    ASSERT_EQ(dummyHits.size(), 1u);
    EXPECT_FLOAT_EQ(dummyHealth->currentHealth(), 100);
}

// ---- plain hit boxes and thrown items ------------------------------------------------------------------------------

struct HitBoxes : Arena {
    GameObject* trap = nullptr;
    HitBox* trapBox = nullptr;
    void SetUp() override {
        // The dummy stands at the origin, so the trap at height 1 lies at the centre of its
        // capsule.
        BuildDummy({0, 0, 0});
        trap = &Object("Trap");
        trap->transform().SetPosition({0, 1, 0});
        auto* sphere = trap->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        trapBox = trap->AddComponent<HitBox>();
        trapBox->damage.damageValue = 25;
        trapBox->tags = {"", "Enemy"};
        // Kept off so that no hit lands during the setup frames.
        trap->SetActive(false);
        Frames(2);
    }
};

TEST_F(HitBoxes, SwitchedOnInsideItsTargetItAppliesOncePerActivation) {
    trap->SetActive(true);
    // Half a second of unbroken contact, which still counts as one hit.
    Frames(30);
    ASSERT_EQ(dummyHits.size(), 1u);
    EXPECT_FLOAT_EQ(dummyHealth->currentHealth(), 75);
    EXPECT_EQ(dummyHits[0].sender.get(), &trap->transform());
    // The trap has no parent, so it is named in both places.
    EXPECT_EQ(dummyHits[0].senderParent.get(), &trap->transform());
    trap->SetActive(false);
    Frames(2);
    trap->SetActive(true);
    Frames(30);
    EXPECT_EQ(dummyHits.size(), 2u);
    EXPECT_EQ(trapBox->hitCount(), 2);
}

TEST_F(HitBoxes, OtherTagsAreNotHit) {
    trapBox->tags = {"Player", "CompanionAI"};
    trap->SetActive(true);
    Frames(30);
    EXPECT_TRUE(dummyHits.empty());
}

TEST_F(HitBoxes, ObjectDamageRepeatsWhileTouchingWhenContinuous) {
    GameObject& cloud = Object("Cloud");
    cloud.transform().SetPosition({0, 1, 0});
    cloud.AddComponent<SphereCollider>()->isTrigger = true;
    auto* damage = cloud.AddComponent<ObjectDamage>();
    damage->damage.damageValue = 1;
    damage->tags = {"Enemy", ""};
    damage->continuousDamage = true;
    damage->damageFrequency = 0.5f;
    // Stops short of the fourth hit, which would be due after 1.5 s.
    RunUntilTime(engine->clocks().time + 1.2);
    EXPECT_EQ(dummyHits.size(), 3u);  // at once, after 0.5 s and after 1 s
}

TEST_F(HitBoxes, AThrownItemGetsTheGamesAttackPowerOnceAtCreation) {
    AttachGame();
    Template shuriken{"Shuriken", [](GameObject& root) {
                          auto* d = root.AddComponent<ObjectDamage>();
                          d->attackName = "Shuriken";
                          d->damage.damageValue = 20;
                      }};
    GameObject* thrown = engine->Instantiate(shuriken);
    auto* damage = thrown->GetComponent<ObjectDamage>();
    EXPECT_FLOAT_EQ(damage->damage.damageValue, 30);
    // If the bonus were tied to activation, switching off and on would add it again and give 40.
    thrown->SetActive(false);
    thrown->SetActive(true);
    Frames(2);
    EXPECT_FLOAT_EQ(damage->damage.damageValue, 30);
    // A second copy also comes to 20 + 10, so the first one's bonus did not reach the template.
    EXPECT_FLOAT_EQ(engine->Instantiate(shuriken)->GetComponent<ObjectDamage>()->damage.damageValue, 30);
}

TEST_F(HitBoxes, AnInactiveThrownItemGetsItsBonusWhenFirstActivated) {
    AttachGame();
    GameObject& bomb = Object("Bomb");
    GameObject& blast = Object("Blast", &bomb.transform());
    // Switched off before the component is added, so the game is not told of the item yet; the
    // empty log below confirms it.
    blast.SetActive(false);
    auto* damage = blast.AddComponent<ObjectDamage>();
    damage->attackName = "FlyingBomb";
    damage->damage.damageValue = 70;  // set by the bomb before its blast is first switched on
    EXPECT_TRUE(log.empty());
    blast.SetActive(true);
    // 70 + 10: the bonus is added to the value set in the meantime. Given any earlier, it would
    // have been overwritten by the 70.
    EXPECT_FLOAT_EQ(damage->damage.damageValue, 80);
}

}  // namespace
