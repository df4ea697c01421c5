/*
 * Exercises the settings component of an enemy inside an entered level: how its level becomes
 * health, and how it answers difficulty, visibility, disabling and finishers. Each test calls
 * Enter, creates an enemy, lets frames pass where the component needs them, and then reads the
 * enemy's fields, health, animator or body. Difficulty and weapon class are static values and
 * other settings come from the preferences store, so a test writes them before the step that reads
 * them. The difficulty in particular is set before Enter, while the weapon class is set just
 * before the finisher.
 */
#include <gtest/gtest.h>

#include "app/GameDifficulty.h"
#include "enemies/FieryDemonHunter.h"
#include "platform/effects/Effects.h"
#include "player/CombatFixture.h"
#include "world/DestroyOnInvisible.h"
#include "world/OnVisibleInvisible.h"

using combat_testing::Fight;
using combat_testing::Type;
using engine::Vector3;

namespace {

class Enemies : public Fight {
protected:
    // An enemy built by hand, so its level is in place at its creation.
    engine::GameObject& Enemy(int level, bool fireDemon = false) {
        engine::GameObject& enemy = Object("Enemy");
        // The object stays inactive while components are added and fields filled in, so the later
        // activation finds both the level and the body in place.
        enemy.SetActive(false);
        enemy.AddComponent<engine::Health>();
        // This component alone separates the two enemies of the Easy test: at the same level 35,
        // the one with it ends at 426 health and the other at 100.
        if (fireDemon) enemy.AddComponent<FieryDemonHunter>();
        auto& body = Object("Body", &enemy.transform());
        body.AddComponent<engine::Renderer>();
        auto* preferences = enemy.AddComponent<EnemyPreferences>();
        preferences->Level = level;
        preferences->BodyRenderer = &body;
        enemy.SetActive(true);
        return enemy;
    }
};

}  // namespace

TEST_F(Enemies, TheMaximumHealthOfALevel) {
    Enter();
    // Health grows faster than the level, from 146 at level 10 to 426 at level 20. Level 1000
    // breaks the curve: 999 gives 673326 but 1000 gives 3000, so one formula cannot cover the
    // table.
    const std::pair<int, int> cases[] = {{1, 8},     {5, 56},      {10, 146},    {20, 426},    {30, 840},
                                         {50, 2066}, {100, 7466},  {999, 673326}, {1000, 3000}};
    for (auto [level, health] : cases) {
        engine::GameObject& enemy = Enemy(level);
        Frames(1);
        EXPECT_EQ(enemy.GetComponent<engine::Health>()->maxHealth(), health) << level;
        // The level also fills the current health, so an enemy does not start out wounded against
        // its new maximum.
        EXPECT_FLOAT_EQ(enemy.GetComponent<engine::Health>()->currentHealth(), float(health)) << level;
    }
    // Level 0 keeps what the scene gave.
    engine::GameObject& scene = Object("SceneEnemy");
    scene.SetActive(false);
    scene.AddComponent<engine::Health>()->SetMaxHealth(77);
    scene.AddComponent<EnemyPreferences>()->Level = 0;
    scene.SetActive(true);
    Frames(1);
    EXPECT_EQ(scene.GetComponent<engine::Health>()->maxHealth(), 77);
}

TEST_F(Enemies, OnEasyAfterTheTutorialLevelsStopAtTwentyAndHealthIsAHundredButTheFireDemons) {
    // The mode is put both in the static and in the store before the level is entered. The assert
    // after Enter makes sure Easy is still in force, as the numbers below mean nothing in another
    // mode.
    GameDifficulty::currentDifficultyMode = GameDifficulty::DifficultyMode::Easy;
    engine::Prefs::SetInt("DifficultyMode", 0);
    Enter();
    ASSERT_EQ(GameDifficulty::currentDifficultyMode, GameDifficulty::DifficultyMode::Easy);
    engine::GameObject& enemy = Enemy(35);
    engine::GameObject& demon = Enemy(35, true);
    Frames(1);
    EXPECT_EQ(Preferences(enemy).Level, 20);
    EXPECT_EQ(enemy.GetComponent<engine::Health>()->maxHealth(), 100);
    // 426 is the table's health for level 20, so the demon's level is capped from 35 like the
    // other's, and only the flat 100 health passes it by.
    EXPECT_EQ(demon.GetComponent<engine::Health>()->maxHealth(), 426);
    // Easy's stored vulnerable state.
    EXPECT_FLOAT_EQ(Preferences(enemy).CriticalHealth, 0.3f);
}

TEST_F(Enemies, TheCriticalHealthIsTheStoredVulnerableState) {
    Enter();
    // The store holds a whole percentage and the enemy a fraction: 22 becomes 0.22. It is written
    // after Enter but before the enemy exists, and no frame runs in between, so the value has to
    // be taken up during activation.
    engine::Prefs::SetInt("EnemyVulnerableState", 22);
    EXPECT_FLOAT_EQ(Preferences(Enemy(10)).CriticalHealth, 0.22f);
}

TEST_F(Enemies, OnHardEnemiesRunAtOnePointThreeOnlyFromAnAnimatorSpeedOfOne) {
    GameDifficulty::currentDifficultyMode = GameDifficulty::DifficultyMode::Hard;
    engine::Prefs::SetInt("DifficultyMode", 2);
    Enter();
    engine::GameObject& dummy = Dummy({5, 0, 5});
    Frames(2);
    auto* a = dummy.GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(a->speed, 1.3f);
    // A speed other than 1 belongs to whoever set it, such as a slowdown, and must survive the
    // following frames. The same test keeps the boost from compounding, since 1.3 is itself not 1.
    // Once the speed is 1 again, a single frame brings the boost back.
    a->speed = 0.2f;
    Frames(3);
    EXPECT_FLOAT_EQ(a->speed, 0.2f);
    a->speed = 1;
    Frames(1);
    EXPECT_FLOAT_EQ(a->speed, 1.3f);
}

TEST_F(Enemies, TheBodyGetsTheVisibilityRelaysAndAnEnemyGoingBackReturnsUnseen) {
    Enter();
    engine::GameObject& dummy = Dummy({4, 0, 6}, 90);
    Frames(2);
    engine::GameObject& body = *Preferences(dummy).BodyRenderer;
    ASSERT_NE(body.GetComponent<DestroyOnInvisible>(), nullptr);
    ASSERT_NE(body.GetComponent<OnVisibleInvisible>(), nullptr);

    // Both position and heading now differ from the start at (4, 0, 6) facing 90 degrees, so the
    // later checks can tell a real return from an enemy that stayed put.
    dummy.transform().SetPositionAndRotation({20, 0, 30}, engine::Quaternion::Euler(0, 10, 0));
    // Out of sight while not going back: it stays where it is.
    Preferences(dummy).OnInvisible();
    EXPECT_FLOAT_EQ(dummy.transform().position().x, 20);
    Preferences(dummy).isGoingBack = true;
    Preferences(dummy).OnInvisible();
    EXPECT_NEAR(dummy.transform().position().x, 4, 1e-5f);
    EXPECT_NEAR(dummy.transform().position().z, 6, 1e-5f);
    // The angle gets a wider tolerance than the position because it goes through a quaternion and
    // back.
    EXPECT_NEAR(dummy.transform().rotation().ToEulerAngles().y, 90, 1e-3f);
}

TEST_F(Enemies, ABossGetsNoVisibilityRelays) {
    Enter();
    engine::GameObject& boss = Object("Boss");
    boss.SetActive(false);
    boss.AddComponent<engine::Health>();
    auto& body = Object("Body", &boss.transform());
    auto* preferences = boss.AddComponent<EnemyPreferences>();
    // Set before activation, so the flag is already there when the choice about the relays is
    // made.
    preferences->isBoss = true;
    preferences->BodyRenderer = &body;
    boss.SetActive(true);
    Frames(2);
    EXPECT_EQ(body.GetComponent<DestroyOnInvisible>(), nullptr);
    EXPECT_EQ(body.GetComponent<OnVisibleInvisible>(), nullptr);
}

TEST_F(Enemies, DisablingAnEnemyThatSeesThePlayerClearsTheDetection) {
    Enter();
    engine::GameObject& dummy = Dummy({5, 0, 5});
    Frames(1);
    // Detection is kept in two places, the enemy's own flag and the player's detection system, so
    // both are set here. Disabling must clear both at once, as no frame runs before the checks;
    // otherwise the player would still count as seen by an enemy that is gone.
    Preferences(dummy).PlayerDetected = true;
    player->GetComponent<PlayerDetectSystem>()->PlayerDetected(dummy, true);
    ASSERT_TRUE(PlayerDetectSystem::isDetected);
    dummy.SetActive(false);
    EXPECT_FALSE(Preferences(dummy).PlayerDetected);
    EXPECT_FALSE(PlayerDetectSystem::isDetected);
}

// One finisher: the weapon class held, whether the enemy had found its opponent, and the animator
// state expected. The state is compared by name, so its spelling has to match the controller
// letter for letter. Sword and twin swords share one reaction from behind.
struct ReactionCase {
    Type inHand;
    bool engaged;
    const char* state;
};

TEST_F(Enemies, TheFinisherReactionByClassFrontAndBackThenDeath) {
    Enter();
    const ReactionCase cases[] = {
        {Type::Sword, true, "SwordFinisherMoveReaction"},
        {Type::Sword, false, "TwinSwordsBackStabFinisherMoveReaction"},
        {Type::GreatSword, true, "GreatwordFinisherMoveReaction"},
        {Type::GreatSword, false, "GreatSwordBackStabFinisherMoveReaction"},
        {Type::TwinSwords, true, "TwinSwordsFinisherMoveReaction"},
        {Type::TwinSwords, false, "TwinSwordsBackStabFinisherMoveReaction"},
    };
    for (const ReactionCase& c : cases) {
        engine::GameObject& dummy = Dummy({5, 0, 5});
        Frames(1);
        int deaths = 0;
        HealthOf(dummy).onDead.Add(&dummy, std::function<void(engine::GameObject&)>([&](engine::GameObject&) { ++deaths; }));
        // This flag picks the side: an enemy that has found its opponent is finished from the
        // front, an unaware one from the back.
        Preferences(dummy).OpponentFound = c.engaged;
        WeaponManager::weaponType = c.inHand;
        Preferences(dummy).EnableFinisherMoveReaction();
        Frames(1);
        auto* a = dummy.GetComponent<engine::Animator>();
        // One frame after the call the reaction may still be blending in, so it counts as playing
        // whether it is the current state or the next one.
        const bool playing = a->GetCurrentAnimatorStateInfo(0).IsName(c.state) || a->GetNextAnimatorStateInfo(0).IsName(c.state);
        EXPECT_TRUE(playing) << c.state;
        EXPECT_EQ(Preferences(dummy).BackFinish, !c.engaged);
        EXPECT_TRUE(Preferences(dummy).deathByFinisherMove);
        // Exactly one death event: the finisher must neither miss the kill nor report it twice.
        EXPECT_EQ(deaths, 1);
        EXPECT_FLOAT_EQ(HealthOf(dummy).currentHealth(), 0);
        // The next case places its enemy at the same spot, so this one is removed and a frame is
        // run first.
        engine->Destroy(dummy);
        Frames(1);
    }
}

TEST_F(Enemies, AFinisherWithNothingInHandPlaysNoReactionButKillsAndABossIsAlwaysFront) {
    Enter();
    engine::GameObject& dummy = Dummy({5, 0, 5});
    Frames(1);
    WeaponManager::weaponType = Type::None;
    Preferences(dummy).EnableFinisherMoveReaction();
    Frames(1);
    EXPECT_TRUE(dummy.GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(HealthOf(dummy).isDead());

    engine::GameObject& boss = Dummy({-5, 0, 5});
    Frames(1);
    // Set after the enemy is already live, which works because the flag is read when the finisher
    // lands. With OpponentFound false, an ordinary enemy would be taken from behind.
    Preferences(boss).isBoss = true;
    WeaponManager::weaponType = Type::GreatSword;
    Preferences(boss).EnableFinisherMoveReaction();
    EXPECT_FALSE(Preferences(boss).BackFinish);
}

TEST_F(Enemies, TheForwardingOperationsRaiseTheirEvents) {
    Enter();
    engine::GameObject& dummy = Dummy({5, 0, 5});
    int befriended = 0, paralysed = 0, smoked = 0;
    Preferences(dummy).OnBefriended.Add(&dummy, std::function<void()>([&] { ++befriended; }));
    Preferences(dummy).OnParalyzed.Add(&dummy, std::function<void()>([&] { ++paralysed; }));
    Preferences(dummy).OnSmoked.Add(&dummy, std::function<void()>([&] { ++smoked; }));
    // The operations are reached by their names as text, so renaming one would not be caught by
    // the compiler here.
    dummy.SendMessage("TurnIntoCompanion");
    dummy.SendMessage("Paralyzed");
    dummy.SendMessage("Smoked");
    EXPECT_EQ(befriended + paralysed + smoked, 3);
}
