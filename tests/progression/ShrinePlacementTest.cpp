/*
 * Checks where a level entry puts the player, which blocks it leaves active, which stored flags it
 * changes and whether the player walks in. The outcome depends on the travel direction, on three
 * keys stored per level and on the tutorial keys, so tests set these first and then call Enter.
 * Several entries in a row share the store, which is how one arrival affects the next. A second
 * fixture rebuilds CreekGarden with two shrines to show which one acts and which one has the last
 * word. The final test calls the block switching directly on short, empty and partly destroyed
 * lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/SceneNames.h"
#include "platform/animation/Animator.h"
#include "player/SwordStorageSystem.h"
#include "scenes/levels/LevelCommon.h"
#include "scenes/progression/ShrineParts.h"
#include "tests/progression/ShrineFixture.h"

using engine::Vector3;
using shrine_testing::Direction;
using shrine_testing::Prefs;

namespace {

constexpr Vector3 kStart{0, 0, 0};
// Two units along the shrine's own right; for an unturned shrine at (0, 0, 3) that is +x.
constexpr Vector3 kBesideShrine1{2, 0, 3};
constexpr Vector3 kComingBack{0, 0, 60};
constexpr Vector3 kInterconnected{30, 0, 30};

class ShrinePlacement : public shrine_testing::ShrineTest {
protected:
    // Reads each block's own switch. The lookup includes inactive objects, so a block that was
    // turned off is still found.
    std::vector<bool> ActiveBlocks() {
        std::vector<bool> active;
        for (const char* name : {"Block1", "Block2", "Block3"}) active.push_back(Anywhere(name)->activeSelf());
        return active;
    }
    // Keeps a missing key apart from a stored 0; the gate rows of the table expect a 0 where
    // others expect no key at all.
    static std::optional<int> Stored(const std::string& key) {
        if (!Prefs::HasKey(key)) return std::nullopt;
        return Prefs::GetInt(key);
    }
    // Needs both signs: CinematicEntry is static and outlives a level, so a test that enters more
    // than once clears it before an entry it wants to judge.
    bool WalkedIn() const {
        const auto* animator = player->GetComponent<engine::Animator>();
        return PlayerEvents::CinematicEntry && animator->GetCurrentAnimatorStateInfo(0).name() == "Walk";
    }
    void ExpectPlayerAt(Vector3 spot) {
        EXPECT_NEAR(PlayerAt().x, spot.x, 1e-3f);
        EXPECT_NEAR(PlayerAt().z, spot.z, 1e-3f);
    }
};

}  // namespace

// Every row of the placement table in CreekGarden, whose one shrine is number 1.
TEST_F(ShrinePlacement, TheTableDecidesTheSpotTheBlocksTheKeysAndTheWalkIn) {
    struct Case {
        const char* name;
        Direction direction;
        // An empty optional means the key is not stored before the entry; in the After fields it
        // means the key must be absent afterwards.
        std::optional<int> checkpoint, comingBack, interconnected;
        int tutorialShowed, tutorialDone, finalAttack;
        Vector3 spot;
        std::vector<bool> blocks;
        std::optional<int> checkpointAfter, comingBackAfter, interconnectedAfter;
        bool walkIn;
    };
    // Named by what stays on: the first two blocks, the last two, the middle one, the shrine's
    // own, or all three because nothing was switched.
    const std::vector<bool> first{true, true, false}, last{false, true, true}, gate{false, true, false},
        own{true, false, false}, untouched{true, true, true};
    // The rows also fix the precedence. A stored coming-back flag of 1 beats arrival through the
    // gate, but arrival as the next level beats that flag and removes the checkpoint. A
    // coming-back flag of 0 counts as not set, so the gate's flag decides. Only when none of these
    // apply do the tutorial keys and the checkpoint matter, and a checkpoint naming a shrine that
    // is not here leaves every block as it was.
    const Case cases[] = {
        {"A: from the next level", Direction::PreviousLevel, 1, {}, {}, 1, 1, 0, kComingBack, last, 1, 1, {}, true},
        {"A: the flag repeats it", Direction::None, {}, 1, {}, 1, 1, 0, kComingBack, last, {}, 1, {}, true},
        {"A: the flag beats the gate", Direction::InterconnectedLevel, {}, 1, 1, 1, 1, 0, kComingBack, last, {}, 1, 1,
         true},
        {"B: as the next level", Direction::NextLevel, 1, 1, {}, 1, 1, 0, kStart, first, {}, 1, {}, true},
        {"C: through the gate", Direction::InterconnectedLevel, 1, {}, {}, 1, 1, 0, kInterconnected, gate, 1, 0, 1,
         true},
        {"C: the flag repeats it", Direction::None, {}, 0, 1, 1, 1, 0, kInterconnected, gate, {}, 0, 1, true},
        {"D1: tutorial shown, not done", Direction::None, {}, {}, {}, 1, 0, 0, kBesideShrine1, own, {}, {}, {}, false},
        {"D2: first level done", Direction::None, {}, {}, {}, 0, 0, 1, kStart, own, {}, {}, {}, false},
        {"D3: this shrine's checkpoint", Direction::None, 1, {}, {}, 1, 1, 1, kBesideShrine1, own, 1, {}, {}, false},
        {"D4: another shrine's checkpoint", Direction::None, 2, {}, {}, 1, 1, 0, kStart, untouched, 2, {}, {}, false},
        {"D5: no checkpoint", Direction::None, {}, {}, {}, 1, 1, 0, kStart, first, {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This wipes the fixture's tutorial keys too, which is why they are stored again below for
        // every row.
        Prefs::DeleteAll();
        PlayerEvents::CinematicEntry = false;
        const auto store = [](const char* key, std::optional<int> value) {
            if (value) Prefs::SetInt(key, *value);
        };
        store("CreekGardenCurrentShrineIndex", c.checkpoint);
        store("CreekGardenComingBackFromNextLevel", c.comingBack);
        store("CreekGardenInterconnectedGate", c.interconnected);
        Prefs::SetInt("TutorialShowed", c.tutorialShowed);
        Prefs::SetInt("TutorialDone", c.tutorialDone);
        Prefs::SetInt("finalattack", c.finalAttack);
        Prefs::SetInt("ShrineTutorial", 1);
        // Enter and not EnterAtCheckpoint, which would store checkpoint 1 and spoil the rows that
        // need it absent or different.
        Enter("CreekGarden", c.direction);
        ExpectPlayerAt(c.spot);
        EXPECT_EQ(ActiveBlocks(), c.blocks);
        EXPECT_EQ(Stored("CreekGardenCurrentShrineIndex"), c.checkpointAfter);
        EXPECT_EQ(Stored("CreekGardenComingBackFromNextLevel"), c.comingBackAfter);
        EXPECT_EQ(Stored("CreekGardenInterconnectedGate"), c.interconnectedAfter);
        EXPECT_EQ(WalkedIn(), c.walkIn);
    }
}

TEST_F(ShrinePlacement, BesideTheShrineThePlayerFacesItInItsTrigger) {
    EnterAtCheckpoint();
    const Vector3 toShrine = shrine->transform().position() - PlayerAt();
    EXPECT_NEAR(Vector3::Angle(player->transform().forward(), toShrine), 0, 1e-3f);
    EXPECT_TRUE(shrine->PlayerIsInRange);
    EXPECT_TRUE(Shown("ShrineButton"));
    // The shrine lives inside the first block, so the pattern that keeps only its own block leaves
    // Block1 on.
    EXPECT_EQ(&shrine->transform().parent()->gameObject(), Anywhere("Block1"));
}

TEST_F(ShrinePlacement, TheFirstLevelsRewardComesOnceAndTheChingsAreToppedUpAtNinetyNine) {
    // Together these three keys select the row "first level done" of the table, the entry that
    // hands out the reward.
    Prefs::SetInt("TutorialShowed", 0);
    Prefs::SetInt("TutorialDone", 0);
    Prefs::SetInt("finalattack", 1);
    Prefs::SetInt("Chings", 99);
    Enter();
    // 99 is topped up by 100.
    EXPECT_EQ(Key("Chings"), 199);
    const auto& swords = SwordStorageSystem::instance->InventorySwords;
    EXPECT_EQ(std::count(swords.begin(), swords.end(), WeaponManager::AllWeaponNames::GreatSword1Lvl1), 1);
}

TEST_F(ShrinePlacement, OverSeveralEntriesTheStoredFlagsRepeatTheLastArrivalUntilARest) {
    // Back from the next level, then a reload: the coming-back place again.
    Enter("CreekGarden", Direction::PreviousLevel);
    ExpectPlayerAt(kComingBack);
    // No direction this time, so only the flag stored by the entry before can bring the player
    // back here.
    Enter();
    ExpectPlayerAt(kComingBack);

    // A rest makes the shrine the checkpoint and clears the flag: the next reload is beside it.
    Prefs::SetInt("Ki", 50);
    shrine->Rest();
    // The checkpoint key is not written by the test, so landing beside the shrine proves that the
    // rest stored it.
    Enter();
    ExpectPlayerAt(kBesideShrine1);

    // Entered as the next level, the checkpoint goes: a later reload walks in at the start.
    Enter("CreekGarden", Direction::NextLevel);
    ExpectPlayerAt(kStart);
    EXPECT_FALSE(Prefs::HasKey("CreekGardenCurrentShrineIndex"));
    // The entry just made walked the player in and left this set; cleared, it can only come from
    // the reload.
    PlayerEvents::CinematicEntry = false;
    Enter();
    ExpectPlayerAt(kStart);
    EXPECT_TRUE(WalkedIn());
}

// ---- two shrines in one level ------------------------------------------------------------------------------------

namespace {

// CreekGarden rebuilt with a second shrine in the middle block, whose name holds "HT".
class TwoShrines : public ShrinePlacement {
protected:
    // Runs before any level is entered, so every later Enter in these tests loads the rebuilt
    // scene. The other scenes are copied in their old order and CreekGarden is replaced at its own
    // place in the list.
    TwoShrines() {
        engine::BuildList list;
        for (const auto& entry : engine->buildList().entries()) {
            if (entry.name != scene_names::kCreekGarden) {
                list.Add(entry.name, entry.build);
                continue;
            }
            // Called again on each load, so it captures nothing from the test and asks for the
            // current engine itself.
            list.Add(entry.name, [](engine::Scene& scene) {
                BuildLevelCommon(scene, scene_names::kBlackEyeFortress, scene_names::kMangleWoods);
                engine::Engine& e = engine::Engine::Current();
                std::vector<engine::Ref<engine::GameObject>> blocks;
                for (const char* name : {"Block1", "Block2HT", "Block3"}) blocks.push_back(&e.CreateGameObject(name));
                const auto make = [&](const char* name, int index, Vector3 at, float yaw, int block) {
                    auto& object = e.CreateGameObject(name);
                    object.transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
                    auto* s = object.AddComponent<Shrine>();
                    s->ShrineIndex = index;
                    s->Parent = &blocks[std::size_t(block)]->transform();
                    // Both shrines hold the same list of blocks, so whichever acts later overrides
                    // the switching of the other.
                    s->Blocks = blocks;
                    shrine_parts::AddShrineBody(object, *s);
                    shrine_parts::AddShrineMenu(object, *s, "ShrineButton");
                };
                // The order of these two calls matters: Shrine2 is created last and therefore wins
                // when both act. Its yaw of 90 turns its right from +x to -z, so the spot beside
                // it is z = 20 - 2 = 18.
                make("Shrine1", 1, {0, 0, 3}, 0, 0);
                make("Shrine2", 2, {20, 0, 20}, 90, 1);
            });
        }
        engine->SetBuildList(std::move(list));
    }
    std::vector<bool> Blocks() {
        std::vector<bool> active;
        for (const char* name : {"Block1", "Block2HT", "Block3"}) active.push_back(Anywhere(name)->activeSelf());
        return active;
    }
};

}  // namespace

TEST_F(TwoShrines, OnlyTheCheckpointShrinePlacesThePlayerAndAnHTBlockKeepsTheOneBefore) {
    Prefs::SetInt("CreekGardenCurrentShrineIndex", 2);
    Enter();
    // Beside shrine 2, along its right (turned 90 degrees: toward -z).
    ExpectPlayerAt({20, 0, 18});
    // Shrine 2's own block is the HT one, so Block1 before it stays on as well; a plain block
    // would have been left on alone.
    EXPECT_EQ(Blocks(), (std::vector<bool>{true, true, false}));
}

TEST_F(TwoShrines, TheCheckpointOfTheFirstLeavesTheOtherOut) {
    Prefs::SetInt("CreekGardenCurrentShrineIndex", 1);
    Enter();
    ExpectPlayerAt(kBesideShrine1);
    EXPECT_EQ(Blocks(), (std::vector<bool>{true, false, false}));
}

// Each shrine places the player and switches the blocks by itself; the last one created wins.
TEST_F(TwoShrines, AfterTheTutorialEveryShrineActsAndTheLastWins) {
    // With the tutorial shown but not done, the checkpoint number plays no part, so both shrines
    // place the player. Shrine 1 alone would have left only Block1 on.
    Prefs::SetInt("TutorialDone", 0);
    Enter();
    ExpectPlayerAt({20, 0, 18});
    EXPECT_EQ(Blocks(), (std::vector<bool>{true, true, false}));

    Prefs::SetInt("TutorialShowed", 0);
    Prefs::SetInt("finalattack", 1);
    Prefs::SetInt("Chings", 50);
    Enter();
    EXPECT_EQ(Blocks(), (std::vector<bool>{true, true, false}));
    // 50 + 100 = 150. Both shrines go through the reward, yet the second adds neither Chings nor
    // another sword.
    EXPECT_EQ(Key("Chings"), 150) << "topped up once";
    const auto& swords = SwordStorageSystem::instance->InventorySwords;
    EXPECT_EQ(std::count(swords.begin(), swords.end(), WeaponManager::AllWeaponNames::GreatSword1Lvl1), 1);
}

// ---- block operations at their edges --------------------------------------------------------------------------------

TEST_F(ShrinePlacement, BlockOperationsTouchOnlyTheBlocksThatExist) {
    EnterAtCheckpoint();
    engine::GameObject& only = Object("OnlyBlock");
    only.SetActive(false);
    // With a single block the first and the last are the same one, so either call must turn it on;
    // it is switched off in between so that each call proves itself.
    shrine->Blocks = {&only};
    shrine->EnableOnlyLastBlock();
    EXPECT_TRUE(only.activeSelf());
    only.SetActive(false);
    shrine->EnableOnlyFirstBlock();
    EXPECT_TRUE(only.activeSelf());

    // Nothing to check on an empty list except that both calls return.
    shrine->Blocks.clear();
    shrine->EnableOnlyLastBlock();
    shrine->EnableOnlyFirstBlock();

    engine::GameObject& gone = Object("GoneBlock");
    shrine->Blocks = {&gone, &only};
    engine::Destroy(&gone);
    // The frame lets the destruction take effect, so the list's first entry refers to an object
    // that is gone. The call has to pass over it and still leave the second block on.
    Frames(1);
    shrine->EnableOnlyFirstBlock();
    EXPECT_TRUE(only.activeSelf());
}
