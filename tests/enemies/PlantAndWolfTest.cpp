/*
 * Checks how the plants and wolves of the scene templates attack, take hits, die and serve as
 * companions, by running game time against the player at the origin. A test spawns an enemy at a
 * chosen distance, lets it get hold of the player or befriends it, and then reads its fields,
 * preferences, animator and thrown objects. Limits of distance and time are pinned by values just
 * inside and just outside them. Loops that spawn an enemy per case end each turn with Clear, so
 * that nothing of one case is counted in the next.
 */
#include <gtest/gtest.h>

#include "enemies/KindsFixture.h"
#include "platform/controller/HitBox.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using enemy_testing::KindsTest;
using enemy_testing::WolfKind;
using engine::Prefs;
using engine::Vector3;

namespace {

class PlantsAndWolves : public KindsTest {
protected:
    // How many times the enemy enters a state from now on.
    std::shared_ptr<int> Entries(EnemyBase& enemy, std::string state) {
        // The listener holds its own share of the counter, so the count stays valid whichever goes
        // first, the enemy or the test's handle. Entries before this call are not counted, so
        // subscribe before anything that can trigger the state.
        auto count = std::make_shared<int>(0);
        AnimatorOf(enemy).stateEntered.Add(&enemy, std::function<void(const engine::AnimatorStateInfo&)>(
                                                       [count, state](const engine::AnimatorStateInfo& info) {
                                                           if (info.name() == state) ++*count;
                                                       }));
        return count;
    }
    // Takes away the enemy and the spits and bombs lying about under their clone names, then runs
    // a frame before the next case spawns.
    void Clear(EnemyBase& enemy) {
        engine::Destroy(&enemy.gameObject());
        for (const char* left : {"PoisonSpit(Clone)", "PlantBomb(Clone)"})
            while (engine::GameObject* o = engine->Find(left)) {
                // A destroyed object can still be found until it is really gone. The new name
                // takes it out of the search; without it Find could return the same object again
                // and the loop would not end.
                o->SetName("Gone");
                engine::Destroy(o);
            }
        Frames(1);
    }
};

}  // namespace

// ---- the plant ------------------------------------------------------------------------------------------------

TEST_F(PlantsAndWolves, APlantBitesWithinFourMetresAndSpitsBeyond) {
    // The two distances lie 0.1 m on either side of the four-metre limit, and each attack's
    // counter must stay at 0 where the other one is due.
    for (const auto& [distance, bites] : {std::pair{3.9f, true}, std::pair{4.1f, false}}) {
        SCOPED_TRACE(distance);
        PlantAI& plant = Plant({0, 0, distance});
        auto bite = Entries(plant, "Bite");
        auto spit = Entries(plant, "PoisonSpit");
        ASSERT_GT(SecondsUntilFound(plant, 1), 0);
        RunSeconds(0.7);
        EXPECT_EQ(*bite, bites ? 1 : 0);
        EXPECT_EQ(*spit, bites ? 0 : 1);
        if (!bites) {
            engine::GameObject* thrown = engine->Find("PoisonSpit(Clone)");
            ASSERT_NE(thrown, nullptr);
            // The spit hangs under the plant's transform, and its hit box names the plant as the
            // sender of the damage.
            EXPECT_EQ(thrown->transform().parent(), &plant.transform());
            auto* box = thrown->GetComponentInChildren<engine::HitBox>(true);
            EXPECT_EQ(box->damageSender.get(), &plant.transform());
            EXPECT_EQ(box->tags[0], "Player");
        }
        Clear(plant);
    }
}

TEST_F(PlantsAndWolves, APlantDropsItsBombsUnderAnOpponentOnItsOwnLevelOncePerDelay) {
    struct Case {
        // Metres from the plant down to the player, who stands at height 0: the plant itself is
        // raised by this much. The limit lies between 0.3 and 0.5.
        float below;
        bool bombs;
    };
    for (const Case& c : {Case{0.3f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.below);
        PlantAI& plant = Plant({0, c.below, 3});
        plant.PlantBombDelay = 1;
        // It bites nobody meanwhile: only its bombs are seen.
        plant.isAttacking = true;
        Found(plant);
        // The half second allowed is shorter than the delay of 1, so the first bomb has to fall
        // without waiting out a whole delay.
        const bool dropped = RunUntil([&] { return Count("PlantBomb(Clone)") > 0; }, 0.5);
        EXPECT_EQ(dropped, c.bombs);
        if (dropped) {
            engine::GameObject* bomb = engine->Find("PlantBomb(Clone)");
            EXPECT_LT(Vector3::Distance(bomb->transform().position(), player->transform().position()), 1e-4f);
            // The hit box sits three levels below the bomb's root, so this chain has to follow the
            // template if its hierarchy changes.
            auto* box = bomb->transform().GetChild(0)->GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::HitBox>();
            EXPECT_EQ(box->damageSender.get(), &plant.transform());
            EXPECT_EQ(box->tags[0], "Player");
            // The blast goes off a second after it lands; by then the next bomb falls.
            const float health = playerHealth->currentHealth();
            RunSeconds(0.95);
            // The two waits bracket the one-second mark: at 0.95 s there is no harm and one bomb,
            // at 1.10 s the blast has hurt the player and the second bomb is there.
            EXPECT_EQ(playerHealth->currentHealth(), health);
            EXPECT_EQ(Count("PlantBomb(Clone)"), 1);
            RunSeconds(0.15);
            EXPECT_LT(playerHealth->currentHealth(), health);
            EXPECT_EQ(Count("PlantBomb(Clone)"), 2);
        }
        Clear(plant);
    }
}

TEST_F(PlantsAndWolves, ARestingPlantTakesItsAttackerAndGivesThatHitsOrb) {
    PlantAI& plant = Plant({0, 0, 20});
    ASSERT_TRUE(plant.isRelaxing);
    // The plant and its preferences each have an isRelaxing, and only the plant's own is set here.
    EXPECT_FALSE(PreferencesOf(plant).isRelaxing) << "its own flag";
    const int orbs = Orbs();
    Hit(plant, "Middle");
    EXPECT_EQ(plant.Opponent.get(), player);
    EXPECT_EQ(Orbs(), orbs + 1);
    // The hit sets the opponent directly, and the preferences' OpponentFound stays false even so.
    EXPECT_FALSE(PreferencesOf(plant).OpponentFound);
}

TEST_F(PlantsAndWolves, SmokeAndParalysisPassAPlantByAndAFlyingBombKillsIt) {
    PlantAI& plant = Plant({0, 0, 3});
    Found(plant);
    // Both calls go through the preferences, yet neither may leave its flag set or cost the plant
    // its opponent.
    PreferencesOf(plant).Smoked();
    PreferencesOf(plant).Paralyzed();
    Frames(2);
    EXPECT_EQ(plant.Opponent.get(), player);
    EXPECT_FALSE(PreferencesOf(plant).DontLockOnMe);
    EXPECT_FALSE(PreferencesOf(plant).isParalyzed);
    Hit(plant, "FlyingBomb", 1, nullptr, 1);
    EXPECT_TRUE(plant.isDead);
}

TEST_F(PlantsAndWolves, ABefriendedPlantStaysACompanionForEver) {
    PlantAI& plant = Plant({0, 0, 3});
    Found(plant);
    PreferencesOf(plant).TurnIntoCompanion();
    Frames(1);
    EXPECT_EQ(plant.gameObject().tag(), "CompanionAI");
    EXPECT_EQ(StateOf(plant), "Befriended");
    EXPECT_EQ(plant.Opponent.get(), nullptr) << "the player is no foe now";
    // Five minutes is well past the 120 seconds after which a befriended wolf dies.
    RunSeconds(300);
    EXPECT_FALSE(plant.isDead);
}

// ---- the wolf -------------------------------------------------------------------------------------------------

TEST_F(PlantsAndWolves, AFreshWolfBitesWithinTwoMetresChasesBeyondTwoAndAHalfAndBetweenDoesNeither) {
    struct Case {
        float distance;
        bool bites, chases;
    };
    // At 2.6 m the wolf has to run first, and the chase brings it into biting range within the 1.5
    // s, so that case counts one run and one bite. At 2.2 m it is too far to bite and too near to
    // chase.
    for (const Case& c : {Case{1.9f, true, false}, Case{2.2f, false, false}, Case{2.6f, true, true}}) {
        SCOPED_TRACE(c.distance);
        WolfAI& wolf = Wolf({}, {0, 0, c.distance});
        auto bites = Entries(wolf, "Bite");
        auto runs = Entries(wolf, "Run");
        // Found already runs two frames, so the counters are attached before it.
        Found(wolf);
        RunSeconds(1.5);
        EXPECT_EQ(*bites, c.bites ? 1 : 0);
        EXPECT_EQ(*runs, c.chases ? 1 : 0);
        Clear(wolf);
    }
}

TEST_F(PlantsAndWolves, AWolfBitesOnceAndAgainOnlyAfterAFreshChase) {
    WolfAI& wolf = Wolf({}, {0, 0, 1.5f});
    auto bites = Entries(wolf, "Bite");
    Found(wolf);
    RunSeconds(4);
    EXPECT_EQ(*bites, 1) << "an opponent within 2.5 m is not bitten again";
    // DontAttack is still set after the four seconds, which goes with the single bite; the second
    // one comes only after the chase below.
    EXPECT_TRUE(wolf.DontAttack);
    // Away beyond 2.5 m: it runs after the player on its clip, its agent standing, and bites anew.
    PlacePlayer(wolf.transform().position() + wolf.transform().forward() * 6);
    ASSERT_TRUE(RunUntil([&] { return wolf.isFollowing; }, 0.1));
    EXPECT_TRUE(wolf.GetComponent<engine::NavMeshAgent>()->isStopped);
    EXPECT_TRUE(AnimatorOf(wolf).applyRootMotion);
    ASSERT_TRUE(RunUntil([&] { return *bites == 2; }, 3));
    // The bite range is two metres; the extra 0.1 m is tolerance.
    EXPECT_LT(wolf.CheckDistance(), 2.1f);
}

TEST_F(PlantsAndWolves, AHitPushesAWolfOneAndAHalfMetresAndDeathFiveThroughAnyWall) {
    WolfAI& wolf = Wolf({}, {0, 0, 5});
    // Keeps the wolf from chasing or biting, which would add movement of its own to the measured
    // push.
    wolf.DoNothing = true;
    Found(wolf);
    // Nothing but the push moves it: no body pushed out of the wall either.
    wolf.GetComponent<engine::Rigidbody>()->isKinematic = true;
    const Vector3 back = -wolf.transform().forward();
    auto& wall = Object("Wall");
    // The wall's middle is 0.8 m behind the wolf and it is 0.3 m thick, so it fills 0.65 to 0.95
    // m. A push of 1.5 m therefore ends beyond it. Raised by 1 and 3 high, it spans heights -0.5
    // to 2.5.
    wall.transform().SetPosition(wolf.transform().position() + back * 0.8f + Vector3::Up());
    wall.AddComponent<engine::BoxCollider>()->size = {4, 3, 0.3f};
    Vector3 start = wolf.transform().position();
    Hit(wolf, "Middle");
    Frames(4);
    EXPECT_LT(Vector3::Distance(wolf.transform().position(), start + back * 1.5f), 1e-3f);
    // Measured anew, so the five metres of death count from where the hit left the wolf, 6.5 m
    // from its first place in all.
    start = wolf.transform().position();
    wolf.KillMe();
    Frames(11);
    EXPECT_LT(Vector3::Distance(wolf.transform().position(), start + back * 5), 1e-3f);
    EXPECT_TRUE(wolf.GetComponent<engine::CapsuleCollider>()->enabled()) << "a dead wolf keeps its capsule";
}

TEST_F(PlantsAndWolves, ACompanionWolfRunsAfterThePlayerBeyondFourMetresAndStopsWithinThree) {
    WolfAI& wolf = Wolf({}, {0, 0, 3.5f});
    PreferencesOf(wolf).TurnIntoCompanion();
    auto* agent = wolf.GetComponent<engine::NavMeshAgent>();
    // It stays where the test puts it.
    agent->speed = 0;
    Frames(2);
    EXPECT_FALSE(wolf.isFollowingPlayer);
    // The order of the cases matters, because between three and four metres the wolf keeps doing
    // what it did before. 3.9 m leaves it standing, 4.1 m starts it, 3.1 m still finds it running
    // and 2.9 m stops it.
    for (const auto& [distance, following] : {std::pair{3.9f, false}, std::pair{4.1f, true}, std::pair{3.1f, true},
                                              std::pair{2.9f, false}}) {
        SCOPED_TRACE(distance);
        PlacePlayer(wolf.transform().position() + Vector3{0, 0, -distance});
        Frames(1);
        EXPECT_EQ(wolf.isFollowingPlayer, following);
        EXPECT_EQ(AnimatorOf(wolf).GetBool("Run"), following);
        // A companion follows with its agent released, whereas a wolf chasing a foe keeps its
        // agent stopped.
        EXPECT_EQ(agent->isStopped, !following);
    }
}

TEST_F(PlantsAndWolves, ABefriendedWolfDiesAfter120Seconds) {
    WolfAI& wolf = Wolf({}, {0, 0, 12});
    PreferencesOf(wolf).TurnIntoCompanion();
    EXPECT_EQ(wolf.gameObject().tag(), "CompanionAI");
    // Together the two waits make 120.1 s, so death must fall within the 0.2 s around the limit.
    RunSeconds(119.9);
    EXPECT_FALSE(wolf.isDead);
    RunSeconds(0.2);
    EXPECT_TRUE(wolf.isDead);
}

TEST_F(PlantsAndWolves, OnlyAWolfWhoseControllerSaysPatrolPatrols) {
    for (const bool patrol : {true, false}) {
        SCOPED_TRACE(patrol);
        WolfKind kind;
        kind.patrol = patrol;
        WolfAI& wolf = Wolf(kind, {0, 0, 20});
        // The template's setting must reach the wolf's own Patrol field first; the walk and the
        // released agent are then checked after 1.1 s.
        EXPECT_EQ(wolf.Patrol, patrol);
        RunSeconds(1.1);
        EXPECT_EQ(AnimatorOf(wolf).GetBool("PatrolWalk"), patrol);
        EXPECT_EQ(wolf.GetComponent<engine::NavMeshAgent>()->isStopped, !patrol);
        Clear(wolf);
    }
}
