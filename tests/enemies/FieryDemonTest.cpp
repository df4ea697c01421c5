/*
 * Fights a fire demon in simulated time and checks how distance, the water elixir, hits and death
 * change what it does. A test places the demon on the z axis, lets it find the player or hands it
 * one, runs frames or seconds, then reads animator states, health, orb counts or the saved Urami.
 * The static PlayerEvents::isMizuElixirInEffect decides between an ordinary fight and one where
 * the player is fire-bound and killed, so it is set before the demon is made. Attack logs hold
 * only what is entered after they are attached, so they come before the moment under test.
 */
#include <gtest/gtest.h>

#include "enemies/FightPracticeManager.h"
#include "enemies/KindsFixture.h"
#include "platform/effects/Effects.h"
#include "player/HUDController.h"
#include "world/LightFade.h"

using enemy_testing::DemonKind;
using enemy_testing::KindsTest;
using engine::Prefs;
using engine::Vector3;

namespace {

// Both helpers of this fixture go by animator state names, so renaming a state in the controller
// breaks the tests built on them even when the demon behaves the same.
class FireDemon : public KindsTest {
protected:
    // The attack states the demon enters from now on.
    std::shared_ptr<std::vector<std::string>> Attacks(EnemyBase& enemy) {
        // The listener captures this pointer by value and the caller gets a copy, so both share
        // one list and it outlives this call.
        auto names = std::make_shared<std::vector<std::string>>();
        AnimatorOf(enemy).stateEntered.Add(&enemy, std::function<void(const engine::AnimatorStateInfo&)>(
                                                       [names](const engine::AnimatorStateInfo& info) {
                                                           // Matching a part of the name lets both the close
                                                           // and the long attack in, while reactions and
                                                           // movement on layer 0 stay out.
                                                           if (info.layer() == 0 && info.name().find("RangeAttack") != std::string::npos)
                                                               names->push_back(info.name());
                                                       }));
        return names;
    }
    bool FireBound() const { return StateOf(*hub, 0) == "FireBinded"; }
    // Declaring this overload hides the one-argument StateOf of KindsTest; the using-declaration
    // after it brings that one back for calls such as StateOf(demon).
    static std::string StateOf(engine::Component& c, int layer) {
        auto* a = c.GetComponent<engine::Animator>();
        // During a blend the state being entered counts, so a test sees it from the blend's first
        // frame. Without a blend the next state is invalid and the current one is read.
        const auto next = a->GetNextAnimatorStateInfo(layer);
        return next.valid() ? next.name() : a->GetCurrentAnimatorStateInfo(layer).name();
    }
    using KindsTest::StateOf;
    void Clear(EnemyBase& enemy) {
        // The frame after Destroy lets the removal take place before the next pass of a loop puts
        // a new demon into the scene.
        engine::Destroy(&enemy.gameObject());
        Frames(1);
    }
};

}  // namespace

TEST_F(FireDemon, FoundAtExactlyFourMetresItWakesWithItsLongAttackBelowWithItsClose) {
    PlayerEvents::isMizuElixirInEffect = true;
    // The two distances bracket the wake-up limit, which belongs to the long attack: 3.9 m is
    // below 4 and gives the close one, 4.0 m already gives the long one.
    for (const auto& [distance, attack] : {std::pair{3.9f, "CloseRangeAttack"}, std::pair{4.0f, "LongRangeAttack"}}) {
        SCOPED_TRACE(distance);
        FieryDemonHunter& demon = Demon({}, {0, 0, distance});
        // Attached before the demon finds the player, because the wake-up strike is the first
        // entry the test wants to see.
        auto attacks = Attacks(demon);
        ASSERT_GT(SecondsUntilFound(demon, 2), 0);
        Frames(3);
        ASSERT_FALSE(attacks->empty());
        EXPECT_EQ(attacks->front(), attack);
        EXPECT_TRUE(demon.isInAttackAnimation);
        Clear(demon);
    }
}

TEST_F(FireDemon, UnderTheWaterElixirItAttacksFromPlaceCloseWithinSixMetresAndLongBeyond) {
    PlayerEvents::isMizuElixirInEffect = true;
    // Keeps the player alive through the wake-up strike and the three attacks that follow, so the
    // demon still has an opponent at the last distance.
    playerHealth->isImmortal = true;
    FieryDemonHunter& demon = Demon({}, {0, 0, 3});
    ASSERT_GT(SecondsUntilFound(demon, 2), 0);
    Frames(2);
    ASSERT_TRUE(demon.isInAttackAnimation) << "the wake-up strike";
    // Here the limit belongs to the close attack, unlike at waking: 6.0 m is still close and 6.1 m
    // is long. The return to 2.0 m shows that the choice is made afresh for the next attack.
    for (const auto& [distance, attack] : {std::pair{6.0f, "CloseRangeAttack"}, std::pair{6.1f, "LongRangeAttack"},
                                           std::pair{2.0f, "CloseRangeAttack"}}) {
        SCOPED_TRACE(distance);
        // The first pass waits here for the wake-up strike to end, later passes for the attack
        // before. Moving the two earlier would measure an attack chosen at the old distance.
        ASSERT_TRUE(RunUntil([&] { return !demon.isInAttackAnimation; }, 4));
        // Its leaps moved it: the two are put back on one line, exactly that far apart.
        demon.transform().SetPosition({0, 0, 3});
        PlacePlayer({0, 0, 3 + distance});
        // A fresh list for this pass starts empty, so its front is the attack chosen at the
        // distance just set; 0.1 s leaves no time for a different one first.
        auto attacks = Attacks(demon);
        ASSERT_TRUE(RunUntil([&] { return !attacks->empty(); }, 0.1));
        // rfind with position 0 can match only at the start, so this is a prefix test: a state
        // named after the attack with something appended passes too.
        EXPECT_EQ(attacks->front().rfind(attack, 0), 0u) << attacks->front();
        // The next one waits for this one's end.
        RunSeconds(1);
        EXPECT_EQ(attacks->size(), 1u);
    }
}

TEST_F(FireDemon, APlayerWithoutTheWaterElixirIsFireBoundAtItsWakingAndKilledByTheStrike) {
    FieryDemonHunter& demon = Demon({}, {0, 0, 3});
    auto attacks = Attacks(demon);
    ASSERT_GT(SecondsUntilFound(demon, 2), 0);
    // Two frames after the find the player is already bound but still alive; the kill belongs to
    // the strike and comes within the following second.
    Frames(2);
    EXPECT_TRUE(FireBound());
    EXPECT_FALSE(playerHealth->isDead());
    RunSeconds(1);
    EXPECT_TRUE(playerHealth->isDead()) << "the strike's KillOpponent";
    RunSeconds(3);
    // About four seconds have passed, more than an ordinary fight needs for a second attack, so a
    // count of 1 shows that the binding strike stands alone.
    EXPECT_EQ(attacks->size(), 1u) << "no other attack meanwhile";
}

TEST_F(FireDemon, WhenTheWaterElixirEndsItFireBindsAndStrikesWithinASecond) {
    PlayerEvents::isMizuElixirInEffect = true;
    FieryDemonHunter& demon = Demon({}, {0, 0, 3});
    auto attacks = Attacks(demon);
    ASSERT_GT(SecondsUntilFound(demon, 2), 0);
    Frames(2);
    EXPECT_FALSE(FireBound());
    // Long enough for the wake-up strike and at least one attack after it, hence the lower bound
    // of 2 rather than an exact count.
    RunSeconds(2.5);
    EXPECT_GE(attacks->size(), 2u) << "fought as anyone";
    EXPECT_FALSE(playerHealth->isDead()) << "its strikes kill nobody under the elixir";

    PlayerEvents::isMizuElixirInEffect = false;
    // The limit is the one second of the rule plus 0.02 s of slack for the frame in which the
    // change is noticed.
    ASSERT_TRUE(RunUntil([&] { return FireBound(); }, 1.02));
    EXPECT_TRUE(demon.isInAttackAnimation);
    RunSeconds(1.5);
    EXPECT_TRUE(playerHealth->isDead());
}

TEST_F(FireDemon, NoFireBindComesWhileItIsInAHitAnimation) {
    PlayerEvents::isMizuElixirInEffect = true;
    FieryDemonHunter& demon = Demon({}, {0, 0, 3});
    ASSERT_GT(SecondsUntilFound(demon, 2), 0);
    RunSeconds(1);
    PlayerEvents::isMizuElixirInEffect = false;
    // Hit again and again for two seconds: each reaction holds it in its hit animation.
    for (int i = 0; i < 5; ++i) {
        // The hits fall at 0, 0.5, 1, 1.5 and 2 s after the elixir ended and the check comes at
        // 2.5 s, well past the second in which the bind would otherwise have come.
        Hit(demon, "SilverGunAttack");
        RunSeconds(0.5);
    }
    EXPECT_FALSE(FireBound());
    // Once the hits stop, the bind must still come: it was held back, not cancelled.
    ASSERT_TRUE(RunUntil([&] { return FireBound(); }, 1.9));
}

TEST_F(FireDemon, AForwardSlashDoesNothingAndAFlyingBombKillsADemonHoldingNoOpponent) {
    FieryDemonHunter& demon = Demon({}, {0, 0, 12});
    // Switched off, the demon neither looks for the player nor moves, so a change of state or
    // opponent could come only from the hit. Damage still reaches it.
    demon.SetEnabled(false);
    const std::string state = StateOf(demon);
    const int orbs = Orbs();
    const float health = HealthOf(demon).currentHealth();
    // The last argument is the damage: health must fall by 5 although no orb, reaction or opponent
    // follows.
    Hit(demon, "ForwardSlash", 3, nullptr, 5);
    Frames(1);
    EXPECT_EQ(Orbs(), orbs);
    EXPECT_EQ(StateOf(demon), state);
    EXPECT_EQ(HealthOf(demon).currentHealth(), health - 5) << "it still hurts";
    EXPECT_EQ(demon.Opponent.get(), nullptr);

    Hit(demon, "FlyingBomb", 1, &Object("Bomb"));
    EXPECT_TRUE(demon.isDead);
    // Held by an opponent, a bomb is a hit like another.
    FieryDemonHunter& fighting = Demon({}, {0, 0, 12});
    Found(fighting);
    Hit(fighting, "FlyingBomb");
    EXPECT_FALSE(fighting.isDead);
}

TEST_F(FireDemon, WithoutAnOpponentASideCutStillGivesItsOrbTowardTheHit) {
    FieryDemonHunter& demon = Demon({}, {0, 0, 12});
    for (const char* type : {"Left", "Right", "GunAttack", "Middle"}) {
        SCOPED_TRACE(type);
        const int orbs = Orbs();
        engine::DamageRecord record(1);
        record.damageType = type;
        record.hitPosition = {1, 0, 0};
        // The sender is a bare object rather than the player, and the record goes straight to the
        // health component so that the test can set the hit position itself.
        record.sender = &Object("Thrown").transform();
        HealthOf(demon).TakeDamage(record);
        EXPECT_EQ(Orbs(), orbs + 1);
        EXPECT_EQ(demon.Opponent.get(), nullptr);
    }
}

TEST_F(FireDemon, SilverBulletsDoNotStaggerItAndNoItemBefriendsSmokesOrParalysesIt) {
    FieryDemonHunter& demon = Demon({}, {0, 0, 12});
    demon.SetEnabled(false);
    Hit(demon, "SilverGunAttack");
    Frames(1);
    EXPECT_EQ(StateOf(demon), "Big Hit Reaction");
    RunSeconds(1);
    EXPECT_FALSE(demon.isStaggered);
    EXPECT_FALSE(PreferencesOf(demon).FinisherAvailable);

    EnemyPreferences& preferences = PreferencesOf(demon);
    preferences.TurnIntoCompanion();
    preferences.Smoked();
    preferences.Paralyzed();
    Frames(1);
    EXPECT_EQ(demon.gameObject().tag(), "Enemy");
    EXPECT_FALSE(demon.isCompanionAI);
    EXPECT_FALSE(preferences.DontLockOnMe);
    EXPECT_FALSE(preferences.isParalyzed);
    for (const char* state : {"Befriended", "Smoked", "Paralyzed"}) EXPECT_NE(StateOf(demon), state);
    // Longer than the 120 s after which a befriended gunman dies, so a companion timer started by
    // the calls above would have run out by now.
    RunSeconds(150);
    EXPECT_FALSE(demon.isDead);
}

TEST_F(FireDemon, InThePracticeFightLowHealthNeverOffersAFinisher) {
    for (const bool practice : {true, false}) {
        SCOPED_TRACE(practice);
        FightPracticeManager::isTrainingMode = practice;
        FieryDemonHunter& demon = Demon({}, {0, 0, 12});
        demon.SetEnabled(false);
        // Nine tenths of full health in one hit leaves a tenth, for example 10 of 100, which is
        // low enough for a finisher; the pass without practice proves that.
        Hit(demon, "Middle", 1, nullptr, float(HealthOf(demon).maxHealth()) * 0.9f);
        EXPECT_EQ(PreferencesOf(demon).FinisherAvailable, !practice);
        Clear(demon);
    }
    FightPracticeManager::isTrainingMode = false;
}

TEST_F(FireDemon, ItsDeathPutsItsFireOutStopsItsBreathAndLetsItsArmTrailsDieAfterFourSeconds) {
    FieryDemonHunter& demon = Demon({}, {0, 0, 12});
    // A Ref tests false once its object is destroyed, so it can be asked after the death, where a
    // plain pointer would dangle.
    engine::Ref<engine::GameObject> breath = demon.BreathingSFX;
    engine::Ref<engine::GameObject> fire = &demon.BodyFireEffects->gameObject();
    engine::Light* light = fire->GetComponentInChildren<engine::Light>();
    demon.KillMe();
    Frames(1);
    EXPECT_FALSE(breath);
    EXPECT_FALSE(demon.BodyFireEffects->IsActive);
    EXPECT_FALSE(demon.WeaponFireEffects->IsActive);
    EXPECT_EQ(light->transform().parent(), nullptr) << "the light is set free to fade";
    EXPECT_TRUE(light->GetComponent<LightFade>()->enabled());
    // With the one frame before it this stops just short of 4 s, and the 0.2 s that follow pass
    // it, so the trails' end is pinned between about 3.9 and 4.1 s.
    RunSeconds(3.9);
    EXPECT_TRUE(demon.ArmTrails[0]->IsActive);
    RunSeconds(0.2);
    EXPECT_FALSE(demon.ArmTrails[0]->IsActive);
    EXPECT_FALSE(fire) << "gone after its fade time";
}

// The Part's worked example: a level-10 demon in the scene of build index 6 on Normal, both multipliers at 2.
class FireDemonInTheSixthScene : public FireDemon {
protected:
    void SetUp() override { EnterLevelPlayerStill(scene_names::kDesertedCastle); }
};

TEST_F(FireDemonInTheSixthScene, AFinisherPaysByTheBuildIndexAnOrdinaryDeathByTheLevel) {
    // The finisher's pay below depends on this index. If the scene order changes, the test stops
    // here instead of failing on a sum that is hard to explain.
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 6);
    PlayerEvents::isMizuElixirInEffect = true;
    WeaponManager::weaponType = WeaponManager::WeaponType::Sword;
    FieryDemonHunter& finished = Demon({}, {0, 0, 3});
    Found(finished);
    const int urami = Prefs::GetInt("Urami");
    PreferencesOf(finished).EnableFinisherMoveReaction();
    // A finisher pays with a delay, so the test has to wait; the ordinary death below pays within
    // KillMe and is read at once.
    RunSeconds(4);
    EXPECT_EQ(Prefs::GetInt("Urami"), urami + 1);

    FieryDemonHunter& killed = Demon({}, {0, 0, 3});
    Found(killed);
    killed.KillMe();
    // The expectation adds up over both deaths: 1 from the finisher, then 30 from the level-10
    // demon killed without one.
    EXPECT_EQ(Prefs::GetInt("Urami"), urami + 1 + 30);
}
