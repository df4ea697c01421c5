/*
 * Follows the arena that hands out hunters one at a time, from drawing and storing their order to
 * the last scripted ending. The order lives in the preferences as a count plus one key per place,
 * and the arena reads it in its start, so each test writes its preferences before entering the
 * scene. From there control runs from the waiting hunter through the player's entry and the
 * delayed fight to the death, which shortens the order and starts the timer for the next. An empty
 * order means no hunter, except in MinistryTown, where it brings the second phase.
 */
#include <gtest/gtest.h>

#include "app/NotificationCentre.h"
#include "bosses/BossFixture.h"
#include "bosses/CallerTree.h"
#include "bosses/DestroyBlockedPath.h"
#include "bosses/SurdoiMiLevel2.h"
#include "platform/core/Random.h"
#include "platform/device/Analytics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progression/Shrine.h"

namespace boss_testing {
namespace {

class HuntersArena : public BossFight {
protected:
    // Stored in the constructor so that it is in place before a test enters its first scene.
    HuntersArena() { Prefs::SetInt("TutorialDone", 1); }
    void EnterArena(std::string_view scene = "CreekGarden") {
        Enter(true, scene);
        // The tests let seconds of fighting pass, and a hunter that killed the player would pause
        // the fight under test. It is set after Enter because the motor belongs to the scene.
        motor->isImmortal = true;
    }
    // Reads back as many places as the count allows. Keys beyond the count may still exist and are
    // ignored, just as the arena ignores them.
    std::vector<int> StoredOrder() {
        std::vector<int> order;
        for (int i = 0; i < Prefs::GetInt("randomizedTotalLevel1BossesListCount"); ++i)
            order.push_back(Prefs::GetInt(BattleGround::OrderKey(i)));
        return order;
    }
    // Writes the order as the arena would have left it. Entries are hunter numbers from 1 to 6,
    // and the first one is the next to come.
    static void StoreOrder(const std::vector<int>& order) {
        Prefs::SetInt("randomizedTotalLevel1BossesListCount", int(order.size()));
        for (std::size_t i = 0; i < order.size(); ++i) Prefs::SetInt(BattleGround::OrderKey(int(i)), order[i]);
    }
    static bool BarrierShown(int i) { return Arena().BlockedPaths[std::size_t(i)]->activeSelf(); }
    // Walks the player into the arena's volume.
    void WalkIn() {
        // Two frames let the arena notice the player inside its volume before the test goes on.
        MovePlayer({0, 0, 18});
        Frames(2);
    }
    static int Analytics(std::string_view name) {
        int n = 0;
        for (const auto& event : engine::Analytics::Events()) n += event.name == name;
        return n;
    }
};

// Six hunters less the one already defeated leaves a count of 5. The sixth key is still written,
// but the shortened count keeps it from being loaded again.
TEST_F(HuntersArena, AFirstVisitDrawsAndStoresTheOrderAndCountsTheTutorialHunter) {
    Prefs::SetInt("NumberOfHuntersDefeated", 1);
    EnterArena();
    const std::vector<int> drawn = Arena().randomizedAllHuntersList;
    ASSERT_EQ(drawn.size(), 6u);
    // Compared as a set because the sequence is random. Together with the size of 6 it proves that
    // no hunter is repeated or left out.
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Stored whole, then the count cut to the hunters still to come.
    EXPECT_EQ(Prefs::GetInt("randomizedTotalLevel1BossesListCount"), 5);
    EXPECT_EQ(Prefs::GetInt(BattleGround::OrderKey(5)), drawn[5]);
    // The next scene start loads the first five.
    EnterArena();
    EXPECT_EQ(Arena().randomizedAllHuntersList, std::vector<int>(drawn.begin(), drawn.begin() + 5));
}

TEST_F(HuntersArena, OneSeedGivesOneOrderAndAnotherMayDiffer) {
    std::vector<std::vector<int>> orders;
    for (std::uint64_t seed : {21u, 21u, 22u}) {
        // Without the stored count the arena draws afresh. If the key stayed, the second and third
        // rounds would only load the first order again.
        Prefs::DeleteKey("randomizedTotalLevel1BossesListCount");
        engine::Random::Default().Seed(seed);
        EnterArena();
        orders.push_back(StoredOrder());
    }
    EXPECT_EQ(orders[0], orders[1]);
    EXPECT_NE(orders[0], orders[2]);
}

// Of four places, one holds a number outside 1 to 6, one is good, one holds text and the last was
// never written. Only the good one survives, and the bad ones are skipped without giving up the
// rest.
TEST_F(HuntersArena, StoredEntriesThatNameNoHunterAreDroppedAndTheCountNeverGoesBelowZero) {
    Prefs::SetInt("randomizedTotalLevel1BossesListCount", 4);
    Prefs::SetInt(BattleGround::OrderKey(0), 9);
    Prefs::SetInt(BattleGround::OrderKey(1), 2);
    Prefs::SetString(BattleGround::OrderKey(2), "three");
    Prefs::SetInt("NumberOfHuntersDefeated", 8);
    engine::LogCapture log;
    EnterArena();
    EXPECT_EQ(Arena().randomizedAllHuntersList, std::vector<int>{2});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "randomizedTotalLevel1BossesList_0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "randomizedTotalLevel1BossesList_3"));
    // Six hunters less eight defeated would be -2, so the count is held at 0. The list already
    // loaded keeps its one entry.
    EXPECT_EQ(Prefs::GetInt("randomizedTotalLevel1BossesListCount"), 0);
}

// Steps 1 and 3 of the main quest keep the arena empty whatever the order says. Step 2 allows
// hunters, so the second part of the test depends on the timer alone.
TEST_F(HuntersArena, NoHunterComesWhileTheStoryHoldsThemBack) {
    for (int step : {1, 3}) {
        Prefs::SetInt("MainQuestIndex", step);
        EnterArena();
        EXPECT_FALSE(Arena().InstantiatedHunter) << step;
        EXPECT_TRUE(engine->Find("NoHunterMarker")) << step;
        EXPECT_FALSE(Arena().CallerTree->activeSelf());
    }
    // A timer still running holds them back too; one whose end cannot be read has ended.
    Prefs::SetInt("MainQuestIndex", 2);
    Prefs::SetInt("SpawnHunter", 0);
    Prefs::SetString("HunterBarEndTime", engine::Engine::Current().clock().UtcNow().AddSeconds(60)->ToBinaryText());
    EnterArena();
    EXPECT_FALSE(Arena().InstantiatedHunter);
    // An unreadable end counts as passed, since otherwise no hunter could ever come again. The
    // arena also sets SpawnHunter back to 1.
    Prefs::SetString("HunterBarEndTime", "not a date");
    EnterArena();
    EXPECT_TRUE(Arena().InstantiatedHunter);
    EXPECT_EQ(Prefs::GetInt("SpawnHunter"), 1);
}

// The front entry, 3, decides who waits; entries count from 1. Walking in raises the barriers and
// shows the message at once, while the boss itself joins about 1.5 s later.
TEST_F(HuntersArena, TheNextHunterOfTheOrderWaitsAndWalkingInStartsTheFight) {
    StoreOrder({3, 1, 2});
    EnterArena();
    engine::GameObject* hunter = Arena().InstantiatedHunter.get();
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(hunter->name(), "Sakamoto Rōnin");
    EXPECT_NEAR(hunter->transform().position().z, 25, 1e-3f);
    EXPECT_TRUE(Arena().CallerTree->activeSelf());
    EXPECT_EQ(Count("NoHunterMarker"), 0);
    EXPECT_EQ(Analytics("Faith Tree"), 1);
    // The way in has to stay open until the player has entered.
    EXPECT_FALSE(BarrierShown(0));

    WalkIn();
    EXPECT_TRUE(Arena().FightStarted);
    EXPECT_TRUE(BarrierShown(0));
    EXPECT_TRUE(BarrierShown(1));
    EXPECT_EQ(Count("HuntedMessageCanvas(Clone)"), 1);
    auto* boss = hunter->GetComponent<BaseBossAI>();
    RunSeconds(1.45);
    EXPECT_FALSE(boss->FightStarted);
    RunSeconds(0.1);
    EXPECT_TRUE(boss->FightStarted);
    EXPECT_EQ(Analytics("Boss Fight Started"), 1);
}

// Entering an arena without a hunter must not start a fight, but it has to be remembered: no
// second entry happens when the hunter finally comes.
TEST_F(HuntersArena, APlayerAlreadyInsideStartsTheFightWithAHunterThatComesLater) {
    StoreOrder({2, 1});
    Prefs::SetInt("SpawnHunter", 0);
    Prefs::SetString("HunterBarEndTime", engine::Engine::Current().clock().UtcNow().AddSeconds(3600)->ToBinaryText());
    EnterArena();
    EXPECT_FALSE(Arena().InstantiatedHunter);
    WalkIn();
    EXPECT_FALSE(Arena().FightStarted);
    // The timer ends: the hunter comes, and the player standing inside meets it.
    HunterBar::instance->endTime = engine::DateTime::MinValue();
    Frames(3);
    ASSERT_TRUE(Arena().InstantiatedHunter);
    EXPECT_TRUE(Arena().FightStarted);
}

TEST_F(HuntersArena, TheHuntersDefeatShortensTheOrderLowersTheBarriersRecordsAndStartsTheTimer) {
    StoreOrder({2, 5, 1});
    Prefs::SetInt("NumberOfHuntersDefeated", 2);
    EnterArena();
    engine::GameObject* hunter = Arena().InstantiatedHunter.get();
    ASSERT_NE(hunter, nullptr);
    WalkIn();
    // Past the 1.5 s start delay, so the hunter has lost its immortality and can be killed.
    RunSeconds(1.6);
    HealthOf(*hunter).ChangeHealth(0);
    // From here to the analytics check no frame runs: the whole record is written inside the
    // death. The front entry 2 goes, the others move up, and the third key is deleted because only
    // two places remain.
    EXPECT_EQ(Arena().randomizedAllHuntersList, (std::vector<int>{5, 1}));
    EXPECT_EQ(StoredOrder(), (std::vector<int>{5, 1}));
    EXPECT_FALSE(Prefs::HasKey(BattleGround::OrderKey(2)));
    EXPECT_EQ(Prefs::GetInt("Kuro HadanOne"), 1);
    EXPECT_EQ(Prefs::GetInt("NumberOfHuntersDefeated"), 3);
    EXPECT_EQ(Prefs::GetInt("FaithTreeShowNotification"), 1);
    EXPECT_EQ(Prefs::GetInt("SpawnHunter"), 0);
    EXPECT_TRUE(Prefs::HasKey("HunterBarEndTime"));
    EXPECT_FALSE(Arena().InstantiatedHunter);
    EXPECT_FALSE(Arena().FightStarted);
    EXPECT_FALSE(Arena().CallerTree->activeSelf());
    EXPECT_EQ(Analytics("Boss Defeated"), 1);
    // The barriers outlast the record. They still stand one second after the death and are down by
    // 2.1 s.
    RunSeconds(1);
    EXPECT_TRUE(BarrierShown(0));
    RunSeconds(1.1);
    EXPECT_FALSE(BarrierShown(0));
    EXPECT_FALSE(BarrierShown(1));
    // The arena's toast comes first: it heard the death before the hunter's own defeat did.
    EXPECT_EQ(engine->Find("Message")->GetComponent<engine::Text>()->text, "Faith Tree Updated");
}

// Hunter 4 is the one whose defeat could be counted from two sides. From 3 the count must reach 4,
// not 5.
TEST_F(HuntersArena, TheFirstHuntersDefeatInTheArenaCountsOnce) {
    StoreOrder({4, 1});
    Prefs::SetInt("NumberOfHuntersDefeated", 3);
    EnterArena();
    engine::GameObject* hunter = Arena().InstantiatedHunter.get();
    ASSERT_NE(hunter, nullptr);
    ASSERT_EQ(hunter->name(), "Surdoi Mi Lv. 1");
    WalkIn();
    RunSeconds(1.6);
    HealthOf(*hunter).ChangeHealth(0);
    EXPECT_EQ(Prefs::GetInt("Surdoi Mi Lv. 1One"), 1);
    EXPECT_EQ(Prefs::GetInt("NumberOfHuntersDefeated"), 4);
}

TEST_F(HuntersArena, ARestOrTheTimersEndBringsAHunterOnlyToAnEmptyArena) {
    StoreOrder({1, 2});
    Prefs::SetInt("SpawnHunter", 0);
    Prefs::SetString("HunterBarEndTime", engine::Engine::Current().clock().UtcNow().AddSeconds(3600)->ToBinaryText());
    EnterArena();
    EXPECT_FALSE(Arena().InstantiatedHunter);
    Prefs::SetInt("SpawnHunter", 1);
    // The event needs a shrine as its argument, so one is made for it. With SpawnHunter at 1 the
    // rest fills the empty arena.
    Shrine::OnReset.Raise(*Object("Shrine").AddComponent<Shrine>());
    engine::GameObject* hunter = Arena().InstantiatedHunter.get();
    ASSERT_NE(hunter, nullptr);
    // Both triggers come again while a hunter is waiting. The same object has to remain, and a
    // second copy would show in the count.
    BattleGround::HunterBarTimeIsOver();
    Shrine::OnReset.Raise(*engine->Find("Shrine")->GetComponent<Shrine>());
    EXPECT_EQ(Arena().InstantiatedHunter.get(), hunter);
    EXPECT_EQ(Count("Kotaro Oyaji"), 1);
}

// A scripted draw and the hunter it must select. Six times the draw, cut to a whole number, gives
// i: 0.2 gives 1, 0.34 gives 2.
struct FriendCase {
    float draw;
    int picked;  // 0-based position in Hunters
};

TEST_F(HuntersArena, TheFriendIsNeverTheWaitingHunter) {
    // The waiting hunter is at position 3 (c = 2): i = 2 and above move one on, wrapping.
    const FriendCase cases[] = {{0.0f, 0}, {0.2f, 1}, {0.34f, 3}, {0.5f, 4}, {0.7f, 5}, {0.99f, 0}};
    StoreOrder({3, 1});
    EnterArena();
    ASSERT_TRUE(Arena().InstantiatedHunter);
    for (const FriendCase& c : cases) {
        engine::Random::Default().Script({c.draw});
        Arena().SpawnFriendBoss();
        engine::GameObject* companion = Arena().companionHunter.get();
        ASSERT_NE(companion, nullptr);
        EXPECT_EQ(companion->name(), Arena().Hunters[std::size_t(c.picked)].name + "(Clone)") << c.draw;
        EXPECT_EQ(companion->tag(), "CompanionAI");
        EXPECT_EQ(companion->GetComponent<HunterBoss>()->CurrentOpponent(), Arena().InstantiatedHunter.get());
        // The old companion has to be gone before the next draw, and the frame lets the removal
        // take effect.
        engine::Destroy(companion);
        Frames(1);
    }
}

TEST_F(HuntersArena, AnEmptyOrderSpawnsNothingOutsideMinistryTown) {
    StoreOrder({});
    EnterArena();
    EXPECT_FALSE(Arena().InstantiatedHunter);
    // MinistryTown's arena hosts the second phase then: tested below.
}

// ---- the second phase in MinistryTown ------------------------------------------------------------------------------

class SecondPhase : public HuntersArena {
protected:
    // Plain pointers into the scene. The cutscene and the fade are removed when the ending is
    // over, so they must not be used after that; the tests count those objects by name instead.
    engine::GameObject* taguchi = nullptr;
    engine::GameObject* cutscene = nullptr;
    engine::Image* fade = nullptr;

    // Past the ministers' step with all three ministers defeated, so that the final boss stays once shown; the
    // second phase's dialogue is behind the player (it is tested with the boss).
    SecondPhase() {
        Prefs::SetInt("MainQuestIndex", 9);
        Prefs::SetInt("NumberOfHuntersDefeated", 6);
        Prefs::SetInt("NumberOfMinistersDefeated", 3);
        Prefs::SetInt("SurdoiMiLevel2StartDialoguesDone", 1);
    }
    void EnterMinistryTown() {
        StoreOrder({});
        Enter(true, "MinistryTown");
        motor->isImmortal = true;
        TakeScenePieces();
    }
    // The scene's pieces of the ending.
    void TakeScenePieces() {
        taguchi = Arena().TaguchiSensei.get();
        cutscene = Arena().CutsceneStuff.get();
        fade = Arena().FadeInFadeOutImage.get();
    }
};

TEST_F(SecondPhase, WithoutItsTemplateTheEmptyOrderWarnsAndSpawnsNothing) {
    StoreOrder({});
    engine::LogCapture log;
    Load("MinistryTown");
    // Cleared between loading and the first frame, because the arena looks at its template in its
    // start. That is why Load is used here and not Enter.
    engine->Find("BattleGround")->GetComponent<BattleGround>()->SurdoiMiPhase2 = {};
    Frames(3);
    EXPECT_FALSE(Arena().InstantiatedHunter);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SurdoiMiPhase2 is not assigned"));
}

// Runs the ending along one timeline: the cutscene within 0.35 s of the deciding hit, the fade by
// 6.35 s, the records and the final boss by 7.55 s, and the clean-up by 9.05 s.
TEST_F(SecondPhase, ItsLowHealthEndsTheFightInTheScriptedSceneOnce) {
    EnterMinistryTown();
    BattleGround& arena = Arena();
    engine::GameObject* phase = arena.InstantiatedHunter.get();
    ASSERT_NE(phase, nullptr);
    EXPECT_EQ(phase->name(), "SurdoiMiLevel2");
    EXPECT_FALSE(arena.CallerTree->activeSelf());
    ASSERT_TRUE(cutscene && taguchi && fade);
    EXPECT_FALSE(taguchi->activeSelf());
    auto* boss = phase->GetComponent<SurdoiMiLevel2>();
    boss->OnOpponentFound();
    // Its power-up (immortal for a while) is behind it.
    boss->PowerUpDone = true;
    // 2 x (attack power 10 + the equipped katana's 10) = 40: a hit leaving 41 does nothing, one leaving 40 begins.
    ASSERT_EQ(Prefs::GetInt("AttackPower"), 10);
    const float sword = float(WeaponManager::WeaponsAttackPower[std::size_t(SwordStorageSystem::instance->InventorySwords[1])]);
    const float limit = 2 * (10 + sword);
    // With a limit of 40 this sets 51, so the hit of 10 leaves 41, one too many.
    HealthOf(*phase).ChangeHealth(limit + 11);
    HitFromPlayer(*boss, "Left", 10);
    RunSeconds(0.5);
    EXPECT_FALSE(cutscene->activeSelf());
    HitFromPlayer(*boss, "Left", 1);
    // A further hit at the limit, before the scene has begun. It must not start the ending a
    // second time.
    HitFromPlayer(*boss, "Left", 0);
    RunSeconds(0.35);
    EXPECT_TRUE(cutscene->activeSelf());
    EXPECT_FALSE(phase->activeSelf());
    const Vector3 stand = arena.PlayerPositionInCutscene->position();
    EXPECT_NEAR(Vector3::Distance(player->transform().position(), stand), 0, 1e-3f);
    RunSeconds(6);
    EXPECT_TRUE(fade->gameObject().activeSelf());
    RunSeconds(1.2);
    EXPECT_TRUE(taguchi->activeSelf());
    EXPECT_TRUE(boss->isDead);
    EXPECT_EQ(Prefs::GetInt("SurdoiMiLevel2Dead"), 1);
    EXPECT_EQ(Prefs::GetInt("SurdoiMiLevel2One"), 1);
    EXPECT_EQ(Prefs::GetInt("NumberOfHuntersDefeated"), 7);
    RunSeconds(1.5);
    // The ending must hand the game back at normal speed, with the player moved out of the
    // cutscene's place.
    EXPECT_EQ(engine->clocks().timeScale, 1);
    EXPECT_NEAR(player->transform().position().z, 25, 1e-3f);
    EXPECT_EQ(Count("SurdoiMiCutsceneStuff"), 0);
    EXPECT_EQ(Count("SurdoiMiFadeCanvas"), 0);
    // Begun once: the count grew once.
    EXPECT_EQ(Prefs::GetInt("NumberOfHuntersDefeated"), 7);
}

// With the second phase recorded as dead, the empty order leaves the arena without a hunter, and
// the unused cutscene pieces are removed within a frame.
TEST_F(SecondPhase, OnceItIsDeadTheFinalBossComesInstead) {
    Prefs::SetInt("SurdoiMiLevel2Dead", 1);
    EnterMinistryTown();
    EXPECT_FALSE(Arena().InstantiatedHunter);
    ASSERT_NE(taguchi, nullptr);
    EXPECT_TRUE(taguchi->activeSelf());
    Frames(1);
    EXPECT_EQ(Count("SurdoiMiCutsceneStuff"), 0);
}

TEST_F(SecondPhase, TheFirstHunterMetAsAHunterHasNoScriptedEnding) {
    // Replaces the constructor's 6. Six hunters less five leaves one, which matches the single
    // entry stored next.
    Prefs::SetInt("NumberOfHuntersDefeated", 5);
    StoreOrder({4});
    Enter(true, "MinistryTown");
    motor->isImmortal = true;
    TakeScenePieces();
    engine::GameObject* hunter = Arena().InstantiatedHunter.get();
    ASSERT_NE(hunter, nullptr);
    auto* boss = hunter->GetComponent<SurdoiMi>();
    boss->OnOpponentFound();
    // Far below the 40 that ends the second phase, so only the kind of boss can be what keeps the
    // scene from starting.
    HealthOf(*boss).ChangeHealth(5);
    HitFromPlayer(*boss, "Left", 1);
    RunSeconds(1);
    EXPECT_FALSE(cutscene->activeSelf());
}

}  // namespace
}  // namespace boss_testing
