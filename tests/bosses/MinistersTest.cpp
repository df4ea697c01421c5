/*
 * Puts the ministers and the Werewolf in front of a player at measured distances and checks what
 * they do as time is stepped on by hand. Tests enter a scene, build a boss through the fixture,
 * then move it, wound it or raise its animation events, and read the outcome from its flags, its
 * animator state and the objects spawned. AttackAnimationTriggered is the flag to watch: while it
 * is set the boss chooses no new attack, so tests clear it when they want a fresh choice. Defeats
 * reach the next visit only through Prefs, which the level reads as it is entered.
 */
#include <gtest/gtest.h>

#include "bosses/BossFixture.h"
#include "bosses/CallerTree.h"
#include "bosses/Minister1.h"
#include "bosses/Minister2.h"
#include "bosses/Minister3.h"
#include "bosses/Werewolf.h"
#include "platform/controller/AnimationEventReceiver.h"
#include "scenes/bosses/FinalBossScenes.h"

namespace boss_testing {
namespace {

// The ministers and the Werewolf, standing where a test puts them, against a player their blows cannot hurt.
class Ministers : public BossFight {
protected:
    // Hides the base Enter, passing false for its first argument; the dungeon test needs true
    // there and calls the base directly, so its player is not made immortal. The flag is set again
    // on each call because a test may enter a second scene.
    void Enter(std::string_view scene = "CreekGarden") {
        BossFight::Enter(false, scene);
        motor->isImmortal = true;
    }
    // Minister n on the body the level gives it, with a gate trigger of its own.
    Minister& Spawned(int n, Vector3 at) {
        // Made before the spawn and captured as a pointer by value, so the builder holds no
        // reference to this function's locals.
        engine::GameObject* trigger = &Object("CloseGateTrigger");
        return Spawn<Minister>({engine::Str("Minister", n),
                                [n, trigger](engine::GameObject& root) { boss_scenes::BuildMinister(root, n, *trigger); }},
                               at);
    }
    Werewolf& Beast(Vector3 at) {
        return Spawn<Werewolf>({"Werewolf", [](engine::GameObject& root) { boss_scenes::BuildWerewolf(root); }}, at);
    }
    // Its fight started (it finds the player by distance within 10 m) and its intro behind it.
    Minister& Fighting(int n, Vector3 at) {
        Minister& minister = Spawned(n, at);
        // Called directly, so the fight starts at any distance, even beyond the 10 m.
        minister.OnOpponentFound();
        RunSeconds(2.5);
        // The intro, or an attack begun during the wait, may have left this set; cleared, the
        // minister can choose on the very next frame.
        minister.AttackAnimationTriggered = false;
        return minister;
    }
    // Goes in by the receiver, as a clip's event would, so the link from event name to handler is
    // tested along with the effect.
    void Raise(engine::Component& boss, std::string_view event) {
        boss.GetComponent<engine::AnimationEventReceiver>()->OnAnimatorEvent(event, "");
    }
};

TEST_F(Ministers, TheNightLevelHoldsThreeAndADefeatedOneIsGoneWithItsGateTrigger) {
    // Must be stored before Enter, since the level decides on entering which ministers to leave
    // out.
    Prefs::SetInt("Minister2One", 1);
    Enter("MinistryTownNight");
    EXPECT_EQ(Count("Minister2"), 0);
    EXPECT_EQ(engine->Find("Minister2Place/CloseGateTrigger"), nullptr);
    for (const char* name : {"Minister1", "Minister3"}) {
        engine::GameObject* object = engine->Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* minister = object->GetComponent<Minister>();
        // Compares addresses: each minister must hold the trigger under its own place, not merely
        // some trigger.
        EXPECT_EQ(minister->CloseGateTrigger.get(), engine->Find(engine::Str(name, "Place/CloseGateTrigger"))) << name;
        EXPECT_TRUE(minister->DetectOpponent) << name;
        // 1000 before the scaling, 30 % more with no hunter still to come.
        EXPECT_EQ(HealthOf(*object).maxHealth(), 1300) << name;
    }

    // A defeat is stored under the object's name, and the next visit finds that minister gone too.
    HealthOf(*engine->Find("Minister1")).ChangeHealth(0);
    // Recorded within the health change itself, as no frame has run since. The count is 1 although
    // two ministers are marked: the mark set by hand above was never counted.
    EXPECT_EQ(Prefs::GetInt("Minister1One"), 1);
    EXPECT_EQ(Prefs::GetInt("NumberOfMinistersDefeated"), 1);
    Enter("MinistryTownNight");
    EXPECT_EQ(Count("Minister1"), 0);
    EXPECT_EQ(engine->Find("Minister1Place/CloseGateTrigger"), nullptr);
    EXPECT_NE(engine->Find("Minister3"), nullptr);
}

TEST_F(Ministers, TheFirstTwoOpenWithTheirIntroAndTheFirstFightsCloser) {
    Enter();
    struct Case {
        int minister;
        float closeRange;
        bool intro;
    };
    for (const Case c : {Case{1, 3, true}, Case{2, 4, true}, Case{3, 4, false}}) {
        // 30 m ahead is outside the 10 m search, so nothing but the call below can start the
        // fight.
        Minister& minister = Spawned(c.minister, {3.f * float(c.minister), 0, 30});
        EXPECT_EQ(minister.CloseRange, c.closeRange) << c.minister;
        minister.OnOpponentFound();
        EXPECT_TRUE(minister.FightStarted) << c.minister;
        // An intro occupies the attack flag and so holds back attacks; minister 3 has none and
        // stays free.
        EXPECT_EQ(minister.AttackAnimationTriggered, c.intro) << c.minister;
        RunSeconds(0.3);
        EXPECT_EQ(StateOf(minister) == "Intro", c.intro) << c.minister;
        engine::Destroy(&minister.gameObject());
        Frames(1);
    }
}

TEST_F(Ministers, BetweenItsRangesItStandsBeyondThemItTakesItsLongAttacksInTurn) {
    Enter();
    // Minister 2 has a close range of 4 m, so 4.5 m is too far for the close attack and still too
    // near for the long ones, which 5.1 m below allows.
    Minister& minister = Fighting(2, {0, 0, 4.5f});
    const Vector3 place = minister.transform().position();
    RunSeconds(1);
    EXPECT_FALSE(minister.AttackAnimationTriggered);
    EXPECT_NEAR(Vector3::Distance(minister.transform().position(), place), 0, 1e-4f);

    // Each attack runs to its end before the next is chosen.
    minister.transform().SetPosition({0, 0, 5.1f});
    std::vector<int> order;
    std::vector<std::string> states;
    // The limit of 600 frames ends the loop if no attack comes; the 0.3 s waits inside are not
    // counted in it.
    for (int frame = 0; frame < 60 * 10 && order.size() < 4; ++frame) {
        const int before = minister.LongRangeAttackIndex;
        Frames(1);
        // An attack is noticed by the index changing within one frame. This works because the two
        // attacks alternate; the same one twice running would go unseen.
        if (minister.LongRangeAttackIndex != before) {
            order.push_back(minister.LongRangeAttackIndex);
            RunSeconds(0.3);
            states.push_back(StateOf(minister));
        }
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(states, (std::vector<std::string>{"LongAttackRange1", "LongAttackRange2", "LongAttackRange1",
                                                 "LongAttackRange2"}));

    // Within its close range the close attack.
    minister.transform().SetPosition({0, 0, 3.9f});
    // Drops the long attack still running, so the choice at 3.9 m need not wait for its end.
    minister.AttackAnimationTriggered = false;
    Frames(1);
    RunSeconds(0.3);
    EXPECT_EQ(StateOf(minister), "CloseAttackRange1");
}

TEST_F(Ministers, TheHalfHealthEffectsComeOnlyBelowSeventyPercentAndTheAreaAttackHoldsItSixSeconds) {
    Enter();
    struct Case {
        const char* event;
        const char* spawned;
    };
    const Case cases[] = {{"SpawnCloseRangeAttackKickSlash", "CloseRangeAttackKickSlash(Clone)"},
                          {"SpawnLongRangeAttack1Slash", "LongRangeAttack1Slash(Clone)"},
                          {"SpawnAreaAttackHalfHealth", "AreaAttack2(Clone)"}};
    Minister& minister = Fighting(1, {0, 0, 5.1f});
    // The same events are raised again below the threshold, so this round shows that health alone
    // makes the difference.
    for (const Case& c : cases) {
        Raise(minister, c.event);
        EXPECT_EQ(Count(c.spawned), 0) << c.event;
    }
    EXPECT_FALSE(minister.doNothing);

    // 69 % after a hit.
    HealthOf(minister).ChangeHealth(0.69f * float(HealthOf(minister).maxHealth()) + 1);
    HitFromPlayer(minister, "Left", 1);
    ASSERT_TRUE(minister.healthIsHalf);
    for (const Case& c : cases) {
        Raise(minister, c.event);
        EXPECT_EQ(Count(c.spawned), 1) << c.event;
    }
    // Held still from the area attack: no attack for 6 s, then at once.
    RunSeconds(2);
    // With both flags cleared only doNothing can hold the minister back. The waits add up to 5.9 s
    // here and 6.05 s after the next one, either side of the 6 s.
    minister.AttackAnimationTriggered = false;
    minister.isGettingDamage = false;
    RunSeconds(3.9);
    EXPECT_FALSE(minister.AttackAnimationTriggered);
    RunSeconds(0.15);
    EXPECT_FALSE(minister.doNothing);
    EXPECT_TRUE(minister.AttackAnimationTriggered);
}

TEST_F(Ministers, ContinuousHitsAnswerWithAnUninterruptibleCloseAttack) {
    Enter();
    Minister& minister = Fighting(3, {0, 0, 6});
    // Replaces the random limit, so that exactly three hits are enough.
    minister.randomContinuousGettingHitLimit = 3;
    for (int i = 0; i < 3; ++i) HitFromPlayer(minister, "Middle", 1);
    Frames(1);
    EXPECT_TRUE(minister.DontGetInterrupt);
    EXPECT_EQ(minister.WeaponDamageComponent->damage.damageType, "UninterruptedAttack");
    RunSeconds(0.3);
    // At 6 m the minister stands beyond its close range, so this attack can only be the answer to
    // the hits.
    EXPECT_EQ(StateOf(minister), "CloseAttackRange1");
}

TEST_F(Ministers, TheMinisterKickWithItsFootAndItsEffects) {
    Enter();
    // The cast holds only for number 1, which is built as a Minister1.
    auto& minister = static_cast<Minister1&>(Fighting(1, {0, 0, 6}));
    ASSERT_TRUE(minister.FootDamageCollider);
    EXPECT_FALSE(minister.FootDamageCollider->activeSelf());
    Raise(minister, "FootAttackTrue");
    EXPECT_TRUE(minister.FootDamageCollider->activeSelf());
    Raise(minister, "FootAttackFalse");
    EXPECT_FALSE(minister.FootDamageCollider->activeSelf());
    minister.KickEffects();
    Raise(minister, "SpawnFootSlash");
    EXPECT_EQ(Count("KickHitEffects(Clone)"), 1);
    // Detached: the effects stay where they were made.
    EXPECT_EQ(engine->Find("FootSlash(Clone)")->transform().parent(), nullptr);
}

// ---- the Werewolf ------------------------------------------------------------------------------------------------------

TEST_F(Ministers, TheWerewolfsFirstWoundStartsItsStruggleAndNoHitPushesOrTurnsIt) {
    Enter();
    Werewolf& beast = Beast({0, 0, 6});
    Frames(1);
    // The player came within its reach.
    EXPECT_TRUE(beast.FightStarted);
    auto& animator = AnimatorOf(beast);
    // Kept from before the hits, to compare with after them.
    const engine::Quaternion facing = beast.transform().rotation();
    EXPECT_FALSE(animator.GetBool("StartToBreak"));
    HitFromPlayer(beast, "Middle", 5);
    EXPECT_TRUE(animator.GetBool("StartToBreak"));
    EXPECT_TRUE(beast.isTryingToBreakFree);
    // Later hits leave the bool alone.
    animator.SetBool("StartToBreak", false);
    HitFromPlayer(beast, "GunAttack", 5);
    EXPECT_FALSE(animator.GetBool("StartToBreak"));

    // Moved off to the side, where a boss that follows its opponent would have to turn by half a
    // second later.
    MovePlayer({6, 0, 0});
    RunSeconds(0.5);
    EXPECT_NEAR(beast.transform().position().z, 6, 1e-4f);
    EXPECT_NEAR(engine::Quaternion::Angle(beast.transform().rotation(), facing), 0, 1e-3f);
    EXPECT_TRUE(beast.GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(Ministers, TheDeadWerewolfSlidesBackFifteenFrames) {
    Enter();
    Werewolf& beast = Beast({0, 0, 6});
    Frames(1);
    HealthOf(beast).ChangeHealth(0);
    // One frame more than the slide lasts: 6 + 15 x 0.5 = 13.5, while a sixteenth step would give
    // 14.
    Frames(16);
    // Facing the player, so its back is away from it: 15 frames of 0.5 m.
    EXPECT_NEAR(beast.transform().position().z, 13.5f, 1e-3f);
}

TEST_F(Ministers, TheDungeonsBellTreeCallsAFriendAgainstTheWerewolf) {
    BossFight::Enter(true, "LegacyDungeon");
    engine::GameObject* arenaObject = engine->Find("BattleGround");
    ASSERT_NE(arenaObject, nullptr);
    auto* arena = arenaObject->GetComponent<BattleGround>();
    // The instance is empty in this scene, so the arena has to be reached through its object.
    EXPECT_EQ(BattleGround::instance.get(), nullptr);
    engine::GameObject* beast = arena->Werewolf.get();
    ASSERT_NE(beast, nullptr);
    EXPECT_EQ(beast->name(), "Werewolf");
    EXPECT_TRUE(arena->CallerTree->activeSelf());
    EXPECT_EQ(HealthOf(*beast).maxHealth(), 1300);

    arena->CallerTree->GetComponent<CallerTree>()->OnInteractButtonClick();
    RunSeconds(1.1);
    engine::GameObject* friendObject = arena->companionHunter.get();
    ASSERT_NE(friendObject, nullptr);
    EXPECT_EQ(friendObject->tag(), "CompanionAI");
    // The friend must be set on this very Werewolf, not on the player.
    EXPECT_EQ(friendObject->GetComponent<HunterBoss>()->CurrentOpponent(), beast);
}

}  // namespace
}  // namespace boss_testing
