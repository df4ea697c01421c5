/*
 * Tests what sets the hunters apart: when they dodge, how often they use their special attacks,
 * opening scenes that play once, and the sorcerer's teleport. The arena is removed, so the tests
 * spawn bosses at chosen distances and call their event methods directly, such as OnOpponentFound
 * and OnOpponentAttack. OnOpponentFound usually comes first, as it starts the fight. Where chance
 * decides, the random source is seeded for rates or scripted for a single draw. A boss that must
 * behave as a called companion is placed unstarted, because its opponent and tag have to be set
 * before its first frame.
 */
#include <gtest/gtest.h>

#include "bosses/BossFixture.h"
#include "bosses/BossTeleport.h"
#include "bosses/KotaruOyaji.h"
#include "bosses/KuroHadan.h"
#include "bosses/SakamotoRonin.h"
#include "bosses/YasukeMasashige.h"
#include "bosses/YasunaTadayuki.h"
#include "platform/core/Random.h"

namespace boss_testing {
namespace {

// The hunters fight a player whom their blows cannot hurt, so no hit slows the game down.
class Hunters : public BossFight {
protected:
    // Hides the fixture's Enter, so tests here always load the default scene without the arena.
    // Immortality is set after loading because the motor belongs to the newly loaded player.
    void Enter() {
        BossFight::Enter();
        motor->isImmortal = true;
    }
    // How many of `attacks` opponent attacks the hunter dodges, freed between them.
    int Dodges(MeleeHunter& boss, int attacks) {
        int dodged = 0;
        for (int i = 0; i < attacks; ++i) {
            boss.isDodging = false;
            boss.isAttacking = false;
            boss.AttackAnimationTriggered = false;
            boss.OnOpponentAttack();
            dodged += boss.isDodging;
        }
        return dodged;
    }
};

TEST_F(Hunters, KuroHadanDodgesThreeAttacksInTenTheOthersEveryOne) {
    Enter();
    engine::Random::Default().Seed(11);
    auto& kuro = Spawn<KuroHadan>(templates::KuroHadan(), {0, 0, 2.5f});
    kuro.OnOpponentFound();
    // A chance of 0.3 gives about 300 dodges in 1000, with a standard deviation near 14.5; the
    // bounds lie 40 to either side, and the seed makes the count repeatable.
    const int dodged = Dodges(kuro, 1000);
    EXPECT_GT(dodged, 260);
    EXPECT_LT(dodged, 340);
    for (const engine::Template& hunter : {templates::KotaroOyaji(), templates::SakamotoRonin(), templates::YasukeMasashige()}) {
        // At (1, 0, 2.5) the boss is about 2.7 m from the player, still within the 3 m in which it
        // dodges.
        auto& boss = Spawn<MeleeHunter>(hunter, {1, 0, 2.5f});
        boss.OnOpponentFound();
        EXPECT_EQ(Dodges(boss, 50), 50) << hunter.name;
    }
}

// Closes one condition at a time: first the distance, then attacking, then being hit. The last
// call, with all three open, does dodge, which shows that the refusals came from those conditions.
TEST_F(Hunters, NoDodgeBeyondThreeMetresNorWhileHitOrAttacking) {
    Enter();
    auto& boss = Spawn<YasukeMasashige>(templates::YasukeMasashige(), {0, 0, 3.2f});
    boss.OnOpponentFound();
    boss.OnOpponentAttack();
    EXPECT_FALSE(boss.isDodging);
    boss.transform().SetPosition({0, 0, 2.5f});
    boss.isAttacking = true;
    boss.OnOpponentAttack();
    EXPECT_FALSE(boss.isDodging);
    boss.isAttacking = false;
    boss.isGettingDamage = true;
    boss.OnOpponentAttack();
    EXPECT_FALSE(boss.isDodging);
    boss.isGettingDamage = false;
    boss.OnOpponentAttack();
    EXPECT_TRUE(boss.isDodging);
    // The dodge does not make it immortal.
    EXPECT_FALSE(HealthOf(boss).isImmortal);
}

TEST_F(Hunters, TheRoninKicksAtMostOncePerSevenSecondsAndUsesItsCloseAttackBetween) {
    Enter();
    auto& boss = Spawn<SakamotoRonin>(templates::SakamotoRonin(), {0, 0, 0.8f});
    boss.OnOpponentFound();
    // Its draw ends at once.
    RunSeconds(1.5);
    int kicks = 0, closeAttacks = 0;
    std::string last;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        // Held within a metre of the player.
        boss.transform().SetPosition({0, 0, 0.8f});
        Frames(1);
        const std::string state = StateOf(boss);
        // Counts entries into a state, not frames spent in it; the same state twice in a row with
        // nothing seen between counts once.
        if (state != last) {
            kicks += state == "KickAttack";
            // The rfind call at position 0 is a prefix test, so the numbered variants of the close
            // attack count as well.
            closeAttacks += state.rfind("CloseRangeAttack", 0) == 0 || state == "UninterruptedAttack1";
            last = state;
        }
    }
    // One at the start and one at 7 s and at 14 s at most.
    EXPECT_GE(kicks, 2);
    EXPECT_LE(kicks, 3);
    EXPECT_GT(closeAttacks, 0);
}

// Held at 12 m for 15 s, the boss has room for a sequence at the start and another after 10 s, but
// not for a third.
TEST_F(Hunters, TheRoninStartsItsLongSequenceAtMostOncePerTenSeconds) {
    Enter();
    auto& boss = Spawn<SakamotoRonin>(templates::SakamotoRonin(), {0, 0, 12});
    boss.OnOpponentFound();
    RunSeconds(1.5);
    int sequences = 0;
    bool running = false;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        boss.transform().SetPosition({0, 0, 12});
        Frames(1);
        // Counts the moments the flag goes up. As `running` begins false, a sequence already under
        // way in the first frame is counted too.
        if (boss.isDoingLongRangeAttack && !running) ++sequences;
        running = boss.isDoingLongRangeAttack;
    }
    EXPECT_EQ(sequences, 2);
}

// Until the opponent is found, the boss cannot be interrupted or locked on to. Finding the
// opponent ends the scene and stores that it was seen, so the second boss starts with it done and
// without the gopher.
TEST_F(Hunters, KotaroOyajisOpeningSceneIsSeenOnce) {
    Enter();
    auto& first = Spawn<KotaruOyaji>(templates::KotaroOyaji(), {0, 0, 20});
    EXPECT_FALSE(first.OpeningScenarioDone);
    EXPECT_TRUE(first.DontGetInterrupt);
    EXPECT_TRUE(first.GetComponent<EnemyPreferences>()->DontLockOnMe);
    EXPECT_TRUE(AnimatorOf(first).GetBool("OpeningScenario"));
    EXPECT_TRUE(first.DeadGopher);
    first.OnOpponentFound();
    EXPECT_EQ(Prefs::GetInt("KotaruOyajiOpeningScenario"), 1);
    EXPECT_TRUE(first.OpeningScenarioDone);
    EXPECT_FALSE(first.DontGetInterrupt);
    EXPECT_FALSE(first.GetComponent<EnemyPreferences>()->DontLockOnMe);
    EXPECT_FALSE(AnimatorOf(first).GetBool("OpeningScenario"));

    auto& second = Spawn<KotaruOyaji>(templates::KotaroOyaji(), {6, 0, 20});
    Frames(1);
    EXPECT_TRUE(second.OpeningScenarioDone);
    EXPECT_FALSE(second.DeadGopher);
    EXPECT_FALSE(AnimatorOf(second).GetBool("OpeningScenario"));
}

TEST_F(Hunters, ACalledKotaroOyajiNeverPlaysItsOpening) {
    Enter();
    auto& hunter = Spawn<KuroHadan>(templates::KuroHadan(), {0, 0, 30});
    // Placed without its first frame, because the boss decides about its opening as it starts and
    // must by then have its opponent and the companion tag.
    engine::GameObject& object = Place(templates::KotaroOyaji(), {4, 0, 30}, false);
    object.GetComponent<KotaruOyaji>()->SetOpponent(hunter.gameObject());
    object.SetTag("CompanionAI");
    Frames(2);
    auto& companion = *object.GetComponent<KotaruOyaji>();
    EXPECT_TRUE(companion.OpeningScenarioDone);
    EXPECT_FALSE(companion.DeadGopher);
    // Stored although the scene never played, so a later Kotaro Oyaji that comes as a hunter skips
    // it as well.
    EXPECT_EQ(Prefs::GetInt("KotaruOyajiOpeningScenario"), 1);
}

// No frame runs after OnOpponentFound, so the boss makes no attack of its own and the left blade
// changes through these calls alone. It must follow the attack switch, take on the damage type and
// reaction of an uninterrupted attack, and go off when the boss dies.
TEST_F(Hunters, KuroHadansLeftBladeFollowsTheRightOne) {
    Enter();
    auto& boss = Spawn<KuroHadan>(templates::KuroHadan(), {0, 0, 20});
    boss.OnOpponentFound();
    engine::HitBox* left = boss.LeftKatanaWeaponDamageComponent.get();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->tags[0], "Player");
    EXPECT_FALSE(boss.LeftHandKatanaDamageCollider->activeSelf());
    boss.SetAttackBool(true);
    EXPECT_TRUE(boss.LeftHandKatanaDamageCollider->activeSelf());
    boss.SetInterruptionBool(true);
    EXPECT_EQ(left->damage.damageType, "UninterruptedAttack");
    EXPECT_EQ(left->damage.reactionID, 3);
    HealthOf(boss).ChangeHealth(0);
    EXPECT_FALSE(boss.LeftHandKatanaDamageCollider->activeSelf());
}

// The decision falls as the run begins, and a draw above 0.7 grants the long attack: 0.69 lets the
// boss run, 0.71 makes it attack.
TEST_F(Hunters, YasukeMasashigeDecidesOnItsLongAttackAsItStartsRunning) {
    Enter();
    auto& boss = Spawn<YasukeMasashige>(templates::YasukeMasashige(), {0, 0, 20});
    boss.OnOpponentFound();
    RunSeconds(1.5);
    // Following beyond 9 m, a granted long attack is thrown in the same frame.
    for (float draw : {0.69f, 0.71f}) {
        // Both draws begin from the same flags, following but not yet running, so the scripted
        // number alone makes the difference.
        boss.isRunning = false;
        boss.isFollowing = true;
        boss.AttackAnimationTriggered = false;
        boss.isDodging = false;
        boss.dontDodgeForward = true;
        boss.isGettingDamage = false;
        boss.transform().SetPosition({0, 0, 20});
        engine::Random::Default().Script({draw});
        Frames(1);
        // A granted attack stops the following, and with it the run.
        EXPECT_EQ(boss.isRunning, draw < 0.7f) << draw;
        EXPECT_EQ(boss.AttackAnimationTriggered, draw > 0.7f) << draw;
        // False after either draw: a refused attack is not kept for a later frame.
        EXPECT_FALSE(boss.longRangeAttackAvailable);
    }
}

TEST_F(Hunters, TheSorcerersTeleportTargetsLieFiveToTenMetresAlongAnAxisShiftedOnX) {
    Enter();
    auto& centre = Object("Centre");
    centre.transform().SetPositionAndRotation({3, 0, 25}, engine::Quaternion::Euler(0, 90, 0));
    engine::Random::Default().Seed(5);
    for (int i = 0; i < 500; ++i) {
        const Vector3 t = boss_teleport::Target(centre.transform());
        // The centre faces +x: along one axis the other coordinate stays, before the shift on x.
        const float dz = t.z - 25;
        const bool alongX = std::abs(dz) < 1e-3f;
        if (alongX) {
            // Along x the 5 to 10 m step and the shift of up to 5 m add up, so 15 m is the limit.
            // There is no lower bound, since a shift of 5 m can cancel a step of 5 m.
            EXPECT_LE(std::abs(t.x - 3), 15.001f);
        } else {
            EXPECT_GE(std::abs(dz), 5 - 1e-3f);
            EXPECT_LE(std::abs(dz), 10 + 1e-3f);
            EXPECT_LE(std::abs(t.x - 3), 5.001f);
        }
    }
}

// The timeline runs from the call: the lock-on is off at once; at 0.55 s the boss is immortal and
// its amulet effects are off; at 1.35 s it is vulnerable again in another place; by 2.35 s the
// teleport is over and the lock-on is back.
TEST_F(Hunters, TheSorcererTeleportsImmortalWhileUnseenWithoutThePlayersLockOn) {
    Enter();
    auto& centre = Object("Centre");
    centre.transform().SetPosition({0, 0, 25});
    auto& boss = Spawn<YasunaTadayuki>(templates::YasunaTadayuki(), {0, 0, 25});
    // Set by hand, because the arena is gone in these tests.
    boss.BattleGroundMidPosition = &centre.transform();
    boss.OnOpponentFound();
    auto* lockOn = player->GetComponent<AutoLockOn>();
    boss.TeleportEnemyElsewhere(false);
    EXPECT_TRUE(boss.isTeleporting);
    EXPECT_TRUE(boss.DontGetInterrupt);
    EXPECT_FALSE(lockOn->shouldWork);
    RunSeconds(0.55);
    EXPECT_TRUE(HealthOf(boss).isImmortal);
    EXPECT_FALSE(boss.WeaponAmuletEffects->activeSelf());
    RunSeconds(0.8);
    EXPECT_FALSE(HealthOf(boss).isImmortal);
    EXPECT_GT(engine::Vector3::PlanarDistance(boss.transform().position(), {0, 0, 25}), 0.1f);
    RunSeconds(1);
    EXPECT_FALSE(boss.isTeleporting);
    EXPECT_TRUE(lockOn->shouldWork);
}

TEST_F(Hunters, ASorcererDyingMidTeleportGivesTheLockOnBack) {
    Enter();
    auto& boss = Spawn<YasunaTadayuki>(templates::YasunaTadayuki(), {0, 0, 25});
    boss.OnOpponentFound();
    auto* lockOn = player->GetComponent<AutoLockOn>();
    boss.TeleportEnemyElsewhere(true);
    RunSeconds(0.9);
    ASSERT_FALSE(lockOn->shouldWork);
    // The teleport may still hold the boss immortal at this point, so that is lifted before its
    // health is set to zero.
    HealthOf(boss).isImmortal = false;
    HealthOf(boss).ChangeHealth(0);
    // Checked without running a frame: the death itself must give the lock-on back, as the rest of
    // the teleport will not.
    EXPECT_TRUE(lockOn->shouldWork);
}

TEST_F(Hunters, SmokeLeavesTheSorcererAloneButParalysisReachesIt) {
    Enter();
    auto& boss = Spawn<YasunaTadayuki>(templates::YasunaTadayuki(), {0, 0, 25});
    auto& preferences = *boss.GetComponent<EnemyPreferences>();
    preferences.Smoked();
    RunSeconds(0.3);
    EXPECT_NE(StateOf(boss), "Smoked");
    preferences.Paralyzed();
    RunSeconds(0.3);
    // Paralysis uses the animator state named "Smoked", so that name here proves the paralysis and
    // not the earlier smoke.
    EXPECT_EQ(StateOf(boss), "Smoked");
}

// The hunter is held by AttackAnimationTriggered from the moment it finds its opponent, while a
// companion starts its fight with that flag clear.
TEST_F(Hunters, TheSorcererWaitsForItsDrawButACalledOneDoesNot) {
    Enter();
    auto& hunter = Spawn<YasunaTadayuki>(templates::YasunaTadayuki(), {0, 0, 25});
    hunter.OnOpponentFound();
    EXPECT_TRUE(hunter.AttackAnimationTriggered);
    engine::GameObject& object = Place(templates::YasunaTadayuki(), {5, 0, 25}, false);
    auto& companion = *object.GetComponent<YasunaTadayuki>();
    companion.SetOpponent(hunter.gameObject());
    object.SetTag("CompanionAI");
    // Drawing its weapon: its choice waits, so only the fight's start has run.
    companion.isEquiping = true;
    Frames(1);
    EXPECT_TRUE(companion.FightStarted);
    EXPECT_FALSE(companion.AttackAnimationTriggered);
    // A companion gets 30 % of the hunter's maximum health, with the fraction cut off: 505 would
    // give 151.
    EXPECT_EQ(HealthOf(companion).maxHealth(), int(0.3f * float(HealthOf(hunter).maxHealth())));
}

}  // namespace
}  // namespace boss_testing
