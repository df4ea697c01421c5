/*
 * Checks what an enemy's death sets off: the payment into the stored Urami number, the ragdoll,
 * loot, orbs and quest counts, several of them after a delay. The tests cause a death by zero
 * health, a finisher or a companion's blow, then step the engine to just before and just after the
 * expected moment and compare with values read beforehand. Preferences, the weapon type and the
 * random generator are global, so they are set before the step that reads them. Timelines goes
 * further and replays a whole fight in a newly built engine.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "enemies/EnemyFixture.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/HUDController.h"
#include "scenes/levels/LevelCommon.h"

using enemy_testing::EnemyTest;
using enemy_testing::Kind;
using enemy_testing::Type;
using engine::Prefs;
using engine::Vector3;
using Weapon = WeaponManager::WeaponType;

namespace {

class EnemyDeath : public EnemyTest {
protected:
    void SetUp() override { EnterLevelPlayerStill(); }
    // Gives back an enemy already in combat, by default 2 m ahead of the player and turned to it.
    // SecondsUntilFound returns -1 if the player is not found in 2 s, which fails the check; the
    // further 1.5 s let the fight begin.
    EnemyAI& Fighting(Vector3 at = {0, 0, 2}) {
        EnemyAI& enemy = Spawn(Kind(), at);
        EXPECT_GT(SecondsUntilFound(enemy, 2), 0);
        RunSeconds(1.5);
        return enemy;
    }
    static int Urami() { return Prefs::GetInt("Urami"); }
    bool RagdollOn(EnemyAI& enemy) { return enemy.GetComponent<engine::Ragdoll>()->isActive(); }
};

}  // namespace

TEST_F(EnemyDeath, AnOrdinaryDeathSlidesPaysAtOnceAndDropsItsLootTwoSecondsLater) {
    EnemyAI& enemy = Fighting();
    enemy.MustSpawnLootItem = true;
    // Kinematic, the body is not pushed by contacts or gravity, so the distance measured below is
    // the death slide alone.
    enemy.GetComponent<engine::Rigidbody>()->isKinematic = true;
    const int urami = Urami();
    const float z = enemy.transform().position().z;
    HealthOf(enemy).ChangeHealth(0);
    EXPECT_TRUE(enemy.isDead);
    EXPECT_EQ(Urami(), urami + 30);
    EXPECT_TRUE(AnimatorOf(enemy).GetBool("Dead"));
    EXPECT_TRUE(RagdollOn(enemy));
    EXPECT_FALSE(enemy.GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(enemy.Opponent);
    EXPECT_FALSE(enemy.IsInvoking("Attack"));
    Frames(20);
    // 15 frames of 0.2 m, back along its facing (it faced -z).
    EXPECT_NEAR(enemy.transform().position().z - z, 3.0f, 1e-3f);
    EXPECT_EQ(enemy.GetComponent<engine::NavMeshAgent>(), nullptr);
    // Twenty frames at 60 a second plus 1.6 s make about 1.93 s, just short of the two-second loot
    // delay; the next 0.1 s crosses it.
    RunSeconds(1.6);
    EXPECT_EQ(Loot(), 0);
    RunSeconds(0.1);
    EXPECT_EQ(Loot(), 1);
    // A must-drop never goes by itself.
    RunSeconds(61);
    EXPECT_EQ(Loot(), 1);
    // A second death event changes nothing.
    enemy.onDead(enemy.gameObject());
    EXPECT_EQ(Urami(), urami + 30);
}

TEST_F(EnemyDeath, AFinisherGoesLimpByTheWeaponAndSidePaysAfterItsClipAndThrowsThreeOrbs) {
    struct Case {
        Weapon weapon;
        bool behind;
        double ragdoll;
    };
    for (const Case& c : {Case{Weapon::Sword, true, 2.8}, Case{Weapon::Sword, false, 1.7},
                          Case{Weapon::GreatSword, true, 1.0}, Case{Weapon::GreatSword, false, 1.4},
                          Case{Weapon::TwinSwords, true, 1.2}, Case{Weapon::TwinSwords, false, 1.2}}) {
        // RagdollDelay takes only the side as an argument and depends on this static for the
        // weapon, so it has to be set before the call.
        WeaponManager::weaponType = c.weapon;
        EXPECT_DOUBLE_EQ(EnemyBase::RagdollDelay(c.behind), c.ragdoll);
    }

    // From behind with the sword: limp at 2.8 s, loot at 2.9 s, three orbs at 0.1 s, Urami 1 s after its clip.
    WeaponManager::weaponType = Weapon::Sword;
    // Turned to +z and 6 m ahead of the player, the enemy shows its back, which makes this a back
    // finish.
    EnemyAI& enemy = Spawn(Kind(), {0, 0, 6}, 0);
    enemy.MustSpawnLootItem = true;
    const int urami = Urami();
    const int orbs = StraightOrbs();
    // The enemy is dead at once, but payment, ragdoll, orbs and loot wait for their own moments.
    // The steps below add up from this call to 0.09, 0.12, 2.77, 2.83, 2.93, 3.48 and 3.63 s.
    PreferencesOf(enemy).EnableFinisherMoveReaction();
    ASSERT_TRUE(enemy.isDead);
    EXPECT_TRUE(PreferencesOf(enemy).BackFinish);
    EXPECT_EQ(Urami(), urami);
    EXPECT_FALSE(AnimatorOf(enemy).GetBool("Dead"));
    EXPECT_FLOAT_EQ(AnimatorOf(enemy).GetLayerWeight(1), 0);
    EXPECT_TRUE(enemy.GetComponent<engine::Rigidbody>()->isKinematic);
    RunSeconds(0.09);
    EXPECT_EQ(StraightOrbs(), orbs);
    RunSeconds(0.03);
    EXPECT_EQ(StraightOrbs(), orbs + 3);
    RunSeconds(2.65);
    EXPECT_FALSE(RagdollOn(enemy));
    EXPECT_EQ(Loot(), 0);
    RunSeconds(0.06);
    EXPECT_TRUE(RagdollOn(enemy));
    RunSeconds(0.1);
    EXPECT_EQ(Loot(), 1);
    // The back-stab clip calls for the collider at 2.6 s: paid a second later, 33 by the finisher's rate.
    RunSeconds(0.55);
    EXPECT_EQ(Urami(), urami);
    RunSeconds(0.15);
    EXPECT_EQ(Urami(), urami + 33);
    EXPECT_TRUE(enemy.GetComponent<engine::CapsuleCollider>()->enabled());
}

TEST_F(EnemyDeath, AKillByACompanionPaysNothing) {
    // At 20 m both fighters are outside the 15 m at which enemies notice the player, so the player
    // does not draw them away from each other.
    EnemyAI& companion = Spawn(Kind(), {20, 0, 0}, 0, "Companion");
    PreferencesOf(companion).TurnIntoCompanion();
    EnemyAI& foe = Spawn(Kind(), {20, 0, 6}, 180, "Foe");
    ASSERT_TRUE(RunUntil([&] { return foe.Opponent.get() == &companion.gameObject(); }, 2));
    const int urami = Urami();
    // The sender tells this kill from the player's: with a null sender, Hit would name the player
    // instead.
    Hit(foe, "Middle", 1, &companion.gameObject(), 1000);
    EXPECT_TRUE(foe.isDead);
    RunSeconds(3);
    EXPECT_EQ(Urami(), urami);
}

TEST_F(EnemyDeath, TheLootDropsWithTheStoredChanceAndExpiresAfterAMinute) {
    // The fixture stores 0 to keep loot out of other tests. With 20 the limit is inclusive: a roll
    // of 0.21 gives nothing and 0.2 gives an item.
    Prefs::SetInt("EnemyLootChances", 20);
    EnemyAI& enemy = Spawn(Kind(), {20, 0, 0});
    engine::Random::Default().Script({0.21f});
    enemy.SpawnLootItem();
    Frames(1);
    EXPECT_EQ(Loot(), 0);
    engine::Random::Default().Script({0.2f});
    enemy.SpawnLootItem();
    Frames(1);
    ASSERT_EQ(Loot(), 1);
    EXPECT_NEAR(All<LootSystem>().back()->transform().position().y, 0.3f, 1e-4f);
    RunSeconds(59.9);
    EXPECT_EQ(Loot(), 1);
    RunSeconds(0.2);
    EXPECT_EQ(Loot(), 0);
}

namespace {

class Quests : public EnemyDeath {
protected:
    // The kills still needed in the running quest of a gate, and those banked for CreekGarden's gate 5.
    static int Needed(const char* gate) { return Prefs::GetInt(std::string("GopherKilledIn") + gate, 0); }
    static int Banked() { return Prefs::GetInt("CreekGardenGobler", 0); }
};

}  // namespace

TEST_F(Quests, AKillCountsForTheGateKeeperQuestsByKindSceneAndRest) {
    struct Case {
        const char* name;
        const char* scene;
        Type kind;
        std::vector<std::pair<const char*, int>> keys;
        const char* questGate;  // the quest the HUD counts for
        bool rested;
        int banked;
        int counted;
    };
    // Banking and counting are separate results. A gopher in the gate-5 quest gives banked 1 and
    // leaves 5 needed before the rest, banked 0 and 4 needed after it; the assassin of gate 4 does
    // both.
    const Case cases[] = {
        {"before the gate-5 quest every kind is banked", "CreekGarden", Type::Normal, {}, "", false, 1, 0},
        {"a gopher during the gate-5 quest before its rest is banked", "CreekGarden", Type::Gopher,
         {{"CreekGardenGate5DialoguesDone", 1}}, "CreekGardenGate5", false, 1, 0},
        {"another kind during it counts nothing", "CreekGarden", Type::Normal, {{"CreekGardenGate5DialoguesDone", 1}},
         "CreekGardenGate5", false, 0, 0},
        {"a gopher after the rest counts", "CreekGarden", Type::Gopher,
         {{"CreekGardenGate5DialoguesDone", 1}, {"PlayerHasRestedCreekGardenGate5", 1}}, "CreekGardenGate5", true, 0, 1},
        {"elsewhere a gopher counts nothing", "BlackEyeFortress", Type::Gopher, {}, "", false, 0, 0},
        {"after the rest nothing is banked any more", "CreekGarden", Type::Gopher,
         {{"PlayerHasRestedCreekGardenGate5", 1}}, "", true, 0, 0},
        {"an assassin is banked and counts for gate 4", "CreekGarden", Type::Assassin,
         {{"CreekGardenGate4DialoguesDone", 1}}, "CreekGardenGate4", false, 1, 1},
        {"an assassin once gate 4 is open counts nothing", "MangleWoods", Type::Assassin,
         {{"CreekGardenGate4DialoguesDone", 1}, {"CreekGardenGate4Lock", 1}}, "CreekGardenGate4", false, 0, 0},
        {"a heavy fighter counts for the castle's first gate", "DesertedCastle", Type::Fat, {}, "DesertedCastleGate1",
         false, 0, 1},
        {"not once that gate is open", "DesertedCastle", Type::Fat, {{"DesertedCastleGate1Lock", 1}},
         "DesertedCastleGate1", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Preferences outlive a scene load, so what one case stored would steer the next. The
        // needed-kills number is not cleared because a case that reads it writes 5 first.
        for (const char* key : {"CreekGardenGobler", "CreekGardenGate5Lock", "CreekGardenGate5DialoguesDone",
                                "CreekGardenGate4Lock", "CreekGardenGate4DialoguesDone", "DesertedCastleGate1Lock",
                                "PlayerHasRestedCreekGardenGate5", "CurrentQuestGateName"})
            Prefs::DeleteKey(key);
        for (const auto& [key, value] : c.keys) Prefs::SetInt(key, value);
        if (*c.questGate) {
            Prefs::SetString("CurrentQuestGateName", c.questGate);
            Prefs::SetInt(std::string("GopherKilledIn") + c.questGate, 5);
        }
        Load(c.scene);
        RunSeconds(1.2);
        ASSERT_TRUE(HUDController::instance);
        HUDController::instance->hasPlayerRested = c.rested;
        EnemyAI& enemy = Spawn(Kind(c.kind, c.kind == Type::Fat ? enemy_scenes::kGreatController
                                                                : enemy_scenes::kSwordController),
                               {40, 0, 40});
        enemy.UpdateQuest();
        EXPECT_EQ(Banked(), c.banked);
        if (*c.questGate) {
            EXPECT_EQ(Needed(c.questGate), 5 - c.counted);
        }
        // A counted kill starts slow motion; the time scale is global and would otherwise carry
        // over into the next case.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(Quests, ADeathUpdatesTheQuestOneAndAHalfSecondsLaterOrThreeAfterAFinisher) {
    Load("CreekGarden");
    RunSeconds(1.2);
    EnemyAI& ordinary = Spawn(Kind(Type::Gopher), {40, 0, 40});
    // No gate-5 quest is running, so a gopher goes to the bank. The checks at 1.45 s and 1.55 s
    // enclose the ordinary delay, those at 2.95 s and 3.05 s the finisher's.
    HealthOf(ordinary).ChangeHealth(0);
    RunSeconds(1.45);
    EXPECT_EQ(Banked(), 0);
    RunSeconds(0.1);
    EXPECT_EQ(Banked(), 1);
    EnemyAI& finished = Spawn(Kind(Type::Gopher), {44, 0, 40});
    PreferencesOf(finished).EnableFinisherMoveReaction();
    RunSeconds(2.95);
    EXPECT_EQ(Banked(), 1);
    RunSeconds(0.1);
    EXPECT_EQ(Banked(), 2);
}

TEST_F(Quests, BadStoredQuestKeysReadAsNoneWithAWarning) {
    Load("CreekGarden");
    RunSeconds(1.2);
    // A string and a float under keys that are read as int. The text counts as 0, so the kill
    // makes the bank 1 and replaces the text with a number.
    Prefs::SetString("CreekGardenGobler", "many");
    Prefs::SetFloat("CreekGardenGate5DialoguesDone", 1.0f);
    EnemyAI& enemy = Spawn(Kind(Type::Gopher), {40, 0, 40});
    engine::LogCapture log;
    enemy.UpdateQuest();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CreekGardenGobler"));
    EXPECT_EQ(Banked(), 1);
}

namespace {

// Two fights, each in an engine of its own from launch: same seed, same frames.
class Timelines : public EnemyDeath {
protected:
    // Left empty so that no level is entered before Fight has built its own engine; Fight then
    // calls the base SetUp itself.
    void SetUp() override {}
    std::string Fight(std::uint64_t seed) {
        // The old engine goes first, while the store and statics its objects use are still in
        // place; only then are these replaced and reset.
        engine.reset();
        engine::Prefs::Use(std::make_shared<engine::MemoryStore>());
        game_testing::ResetGameStatics();
        engine = std::make_unique<engine::Engine>();
        // The first level bare, as the fight's fixture has it.
        engine::BuildList list;
        const engine::BuildList game = GameBuildList();
        for (const auto& entry : game.entries())
            list.Add(entry.name, entry.name == scene_names::kBlackEyeFortress
                                     ? std::function<void(engine::Scene&)>([](engine::Scene& scene) {
                                           BuildLevelCommon(scene, std::string_view(), scene_names::kCreekGarden);
                                       })
                                     : entry.build);
        engine->SetBuildList(std::move(list));
        Prefs::SetInt("TutorialShowed", 1);
        Prefs::SetInt("BlackEyeFortressStoryCutscenes1", 0);
        Prefs::SetInt("CurrentAttendanceForRewards", 15);
        // Seeded before the level is entered, so that numbers drawn during loading are the same in
        // both runs too.
        engine::Random::Default().Seed(seed);
        // The fixture's constructor put this 0 into the store that was replaced above.
        Prefs::SetInt("EnemyLootChances", 0);
        EnemyDeath::SetUp();
        EnemyAI& enemy = Spawn(Kind(), {0, 0, 7});
        enemy.debugStates = true;
        std::ostringstream out;
        engine::LogCapture log;
        const int urami = Prefs::GetInt("Urami");
        for (int frame = 0; frame < 60 * 12; ++frame) {
            // The player swings every 50 frames and lands a cut that plays no reaction every 40.
            if (frame % 50 == 25) PlayerAttacks();
            // Skipped while there is no opponent: the first poll comes at 0.5 s, about frame 30,
            // so frame 10 deals nothing and frame 50 is the first that can.
            if (frame % 40 == 10 && enemy.Opponent) Hit(enemy, "Right", 1, nullptr, 4);
            if (frame == 60 * 11) HealthOf(enemy).ChangeHealth(0);
            Frames(1);
            out << StateOf(enemy) << ' ' << enemy.transform().position().x << ' ' << enemy.transform().position().z
                << ' ' << enemy.isDead << ' ' << Prefs::GetInt("Urami") - urami << '\n';
        }
        for (const auto& line : log.Lines()) out << line.text << '\n';
        return out.str();
    }
};

}  // namespace

TEST_F(Timelines, AWholeFightTwiceOnOneSeedGivesOneTimeline) {
    const std::string first = Fight(5);
    // Two idle timelines would also be equal, so the first must show real fighting. The last entry
    // is the end of a frame's line: dead flag 1, then 30 Urami gained.
    for (const char* step : {"Engaged with opponent", "Dodge", "DodgeAttack", " 1 30\n"})
        EXPECT_NE(first.find(step), std::string::npos) << step;
    EXPECT_EQ(Fight(5), first);
}
