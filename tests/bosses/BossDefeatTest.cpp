/*
 * Follows what a boss's death sets off: the pay, the quest and minister records, the canvas, the
 * rating question and the loot. Some of it happens inside the health change that kills, the rest
 * after delays, and a finisher postpones even the pay until its animation reports its end. The
 * boss's name and the companion tag decide which parts are left out. Loot is checked separately as
 * well, with scripted draws for exact results and seeded ones for the full range.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/NotificationCentre.h"
#include "app/RateUsManager.h"
#include "bosses/BossFixture.h"
#include "platform/core/Random.h"
#include "world/LootSystem.h"

namespace boss_testing {
namespace {

using Item = loot::LootItems;

class BossDefeat : public BossFight {
protected:
    // Needs a scene that has been entered. OnOpponentFound ends the immortality, so the boss that
    // comes back can be killed.
    BaseBossAI& Fighting(const std::string& name = "Fixture Boss") {
        auto& boss = Spawn<BaseBossAI>(BareBoss(name), {0, 0, 20});
        boss.OnOpponentFound();
        return boss;
    }
    void Kill(BaseBossAI& boss, bool finisher = false) {
        // The flag has to be set before the health reaches 0, because the death is handled inside
        // ChangeHealth and chooses its path there.
        boss.GetComponent<EnemyPreferences>()->deathByFinisherMove = finisher;
        HealthOf(boss).ChangeHealth(0);
    }
    static int Urami() { return Prefs::GetInt("Urami"); }
    // Finds the chest by its object name and gives null as long as none has dropped. With several
    // of them it cannot tell which is meant, so tests remove one before expecting the next.
    LootSystem* Loot() {
        engine::GameObject* chest = engine->Find("Loot Item(Clone)");
        return chest ? chest->GetComponent<LootSystem>() : nullptr;
    }
};

TEST_F(BossDefeat, AnOrdinaryDeathPaysAtOnceAndDropsTheLootTwoSecondsLater) {
    Enter();
    BaseBossAI& boss = Fighting();
    const int before = Urami();
    Kill(boss);
    EXPECT_EQ(Urami(), before + 1020);
    EXPECT_TRUE(boss.isDead);
    EXPECT_TRUE(boss.GetComponent<engine::Animator>()->GetBool("Dead"));
    EXPECT_FALSE(boss.HealthBar->activeSelf());
    // The loot comes between 1.95 and 2.05 s. The body and its collider are removed by then too,
    // and their presence just before shows that the slide still had them.
    RunSeconds(1.95);
    EXPECT_EQ(Loot(), nullptr);
    EXPECT_TRUE(boss.GetComponent<engine::Rigidbody>());
    RunSeconds(0.1);
    ASSERT_NE(Loot(), nullptr);
    EXPECT_FALSE(boss.GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(boss.GetComponent<engine::CapsuleCollider>());
    // The body slides 15 frames of 0.5 m.
    EXPECT_NEAR(boss.transform().position().z, 27.5f, 0.1f);
}

// Nothing is paid while the finisher plays. The two calls of EnableRigidbodyCollision stand for
// its end reported twice: the pay follows one second later, once, and the loot about eight seconds
// after the call.
TEST_F(BossDefeat, AFinisherDeathPaysWhenItsAnimationEndsAndOnceOnly) {
    Enter();
    BaseBossAI& boss = Fighting();
    const int before = Urami();
    Kill(boss, true);
    RunSeconds(4);
    EXPECT_EQ(Urami(), before);
    EXPECT_EQ(Loot(), nullptr);
    // During the finisher the body is held still and its collider is off, so physics cannot move
    // it out of the animation.
    EXPECT_TRUE(boss.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(boss.GetComponent<engine::CapsuleCollider>()->enabled());

    boss.EnableRigidbodyCollision();
    boss.EnableRigidbodyCollision();
    RunSeconds(0.95);
    EXPECT_EQ(Urami(), before);
    RunSeconds(0.1);
    EXPECT_EQ(Urami(), before + 1020);
    RunSeconds(6.9);
    EXPECT_EQ(Loot(), nullptr);
    RunSeconds(0.1);
    EXPECT_NE(Loot(), nullptr);
    EXPECT_EQ(Urami(), before + 1020);
}

// A threshold, not a factor: 199 still pays 1020, while 200 pays 2040.
TEST_F(BossDefeat, TheUramiMultiplierDoublesThePayFromTwoHundred) {
    for (const auto& [multiplier, pay] : {std::pair{2, 1020}, std::pair{199, 1020}, std::pair{200, 2040}}) {
        Prefs::SetInt("UramiMulitplier", multiplier);
        Enter();
        // Stored again after the scene's start, so the death is certain to read this value.
        Prefs::SetInt("UramiMulitplier", multiplier);
        BaseBossAI& boss = Fighting();
        const int before = Urami();
        Kill(boss);
        EXPECT_EQ(Urami() - before, pay) << multiplier;
        EXPECT_EQ(boss.UramiAmount, pay);
    }
}

// Steps 0, 1 and 2 all jump to 3 and mark the quest as completed; steps 3 and 4 stay as they are
// and mark nothing.
TEST_F(BossDefeat, TheFirstDefeatBeforeTheThirdStepMovesTheMainQuestOnce) {
    for (int step = 0; step <= 4; ++step) {
        // Each round needs the quest open again, since the completion stored by the round before
        // would block the move.
        Prefs::DeleteKey("WriterQuestOneQuestCompleted");
        Prefs::SetInt("MainQuestIndex", step);
        Enter();
        NotificationCentre::MessagesRecieved.clear();
        Kill(Fighting());
        EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), step <= 2 ? 3 : step) << step;
        EXPECT_EQ(Prefs::GetInt("WriterQuestOneQuestCompleted"), step <= 2 ? 1 : 0) << step;
    }
    // Once done, a later defeat leaves the quest where it is.
    Prefs::SetInt("WriterQuestOneQuestCompleted", 1);
    Prefs::SetInt("MainQuestIndex", 1);
    Enter();
    Kill(Fighting());
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 1);
}

// The key is the boss's name with One added. The count has no upper limit here, so 3 becomes 4.
TEST_F(BossDefeat, AMinisterRecordsItsKeyAndCountsAlsoPastThree) {
    Prefs::SetInt("NumberOfMinistersDefeated", 3);
    Enter();
    Kill(Fighting("Minister2"));
    EXPECT_EQ(Prefs::GetInt("Minister2One"), 1);
    EXPECT_EQ(Prefs::GetInt("NumberOfMinistersDefeated"), 4);
    // Any other boss records nothing of that kind.
    Kill(Fighting("Kuro Hadan"));
    EXPECT_FALSE(Prefs::HasKey("Kuro HadanOne"));
    EXPECT_EQ(Prefs::GetInt("NumberOfMinistersDefeated"), 4);
}

TEST_F(BossDefeat, TheFinalBossDropsNoLootAndAsksNoRatingButPaysAndShowsTheCanvas) {
    Enter();
    auto& root = Object("RateUsManager");
    auto& ask = Object("RateUsPanel0", &root.transform());
    auto* rateUs = root.AddComponent<RateUsManager>();
    rateUs->rateUsPanel = {&ask};
    // Both names withhold the loot and still pay and show the canvas. The rating differs: it is
    // left out for the longer name only.
    for (const char* name : {"Taguchi", "Taguchi Sensei"}) {
        rateUs->ClearPanels();
        BaseBossAI& boss = Fighting(name);
        const int before = Urami();
        Kill(boss);
        EXPECT_EQ(Urami() - before, 1020) << name;
        RunSeconds(2.1);
        EXPECT_EQ(Loot(), nullptr) << name;
        EXPECT_EQ(Count("BossDeadCanvas(Clone)"), 1) << name;
        RunSeconds(18);
        const bool asked = std::string(name) == "Taguchi";
        EXPECT_EQ(ask.activeSelf(), asked) << name;
        // Gives the first canvas time to go, since the second round again expects exactly one.
        RunSeconds(4);
    }
}

// Step 2 is chosen because an ordinary defeat would move it to 3, so an unchanged 2 shows that the
// companion was left out.
TEST_F(BossDefeat, ACompanionPaysAndDropsButChangesNoQuestAndShowsNoCanvas) {
    Prefs::SetInt("MainQuestIndex", 2);
    Enter();
    auto& hunter = Fighting("Hunter");
    engine::GameObject& friendObject = Place(BareBoss("Friend"), {3, 0, 20}, false);
    auto& companion = *friendObject.GetComponent<BaseBossAI>();
    companion.SetOpponent(hunter.gameObject());
    friendObject.SetTag("CompanionAI");
    Frames(1);
    const int before = Urami();
    HealthOf(companion).ChangeHealth(0);
    EXPECT_EQ(Urami() - before, 1020);
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 2);
    RunSeconds(2.1);
    EXPECT_NE(Loot(), nullptr);
    EXPECT_EQ(Count("BossDeadCanvas(Clone)"), 0);
}

// LootRow returns the item and writes the range through its last two arguments. The upper end is
// not reached in play: Chings list 300, but 299 is the most that is given.
TEST(BossLoot, TheRowsAndSwordsAreTheTables) {
    int minimum = 0, maximum = 0;
    EXPECT_EQ(BaseBossAI::LootRow(0, minimum, maximum), Item::SilverBullet);
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(5, 8));
    EXPECT_EQ(BaseBossAI::LootRow(3, minimum, maximum), Item::FlyingBomb);
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(5, 10));
    EXPECT_EQ(BaseBossAI::LootRow(10, minimum, maximum), Item::Chings);
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(100, 300));
    EXPECT_EQ(BaseBossAI::LootRow(12, minimum, maximum), Item::BlueMoti);
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(1, 3));
    EXPECT_EQ(BaseBossAI::LootSword(0, 0), Item::Sword1Lvl2);
    EXPECT_EQ(BaseBossAI::LootSword(1, 2), Item::GreatSword2Lvl1);
    EXPECT_EQ(BaseBossAI::LootSword(2, 1), Item::DualKatanas1Lvl3);
}

TEST_F(BossDefeat, TheLootIsFilledRightAfterItsCreation) {
    Enter();
    BaseBossAI& boss = Fighting();
    // Row 10 (Chings) at its lowest and highest quantity, then the great sword of the last tier.
    engine::Random::Default().Script({10.5f / 13, 0, 0.5f, 0.9f});
    boss.GiveLootToPlayer();
    LootSystem* loot = Loot();
    ASSERT_NE(loot, nullptr);
    EXPECT_TRUE(loot->GiveDirectly);
    EXPECT_EQ(loot->Item1, Item::Chings);
    EXPECT_EQ(loot->ItemsQuantity[0], 100);
    EXPECT_EQ(loot->Item2, Item::SpecialRewardCrate);
    EXPECT_EQ(loot->ItemsQuantity[1], 1);
    EXPECT_EQ(loot->Item3, Item::GreatSword2Lvl1);
    EXPECT_EQ(loot->ItemsQuantity[2], 1);
    EXPECT_NEAR(loot->transform().position().y, 0.3f, 1e-4f);
    engine::Destroy(&loot->gameObject());
    Frames(1);
    engine::Random::Default().Script({10.5f / 13, 1});
    boss.GiveLootToPlayer();
    EXPECT_EQ(Loot()->ItemsQuantity[0], 299);
}

// With 13 equally likely rows, the chance that 200 draws miss one is about 13 x (12/13)^200, near
// one in 700,000. The count of 13 also requires a different item in each row.
TEST_F(BossDefeat, OverSeededDrawsEveryRowComesAndChingsStayWithinTheirRange) {
    Enter();
    BaseBossAI& boss = Fighting();
    std::set<Item> seen;
    for (int i = 0; i < 200; ++i) {
        boss.GiveLootToPlayer();
        LootSystem* loot = Loot();
        ASSERT_NE(loot, nullptr);
        seen.insert(loot->Item1);
        if (loot->Item1 == Item::Chings) {
            EXPECT_GE(loot->ItemsQuantity[0], 100);
            EXPECT_LE(loot->ItemsQuantity[0], 299);
        }
        // Renamed because no frame runs in this loop: the destroyed chest could still be found by
        // its old name, and the next round would read it instead of the new one.
        loot->gameObject().SetName("Taken");
        engine::Destroy(&loot->gameObject());
    }
    EXPECT_EQ(seen.size(), 13u);
}

}  // namespace
}  // namespace boss_testing
