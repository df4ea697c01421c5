/*
 * Checks how a player in a built level reacts to dodges, hits, mana gains, movement modes, rest
 * and revival. A test usually calls StartLevel, drives PlayerEvents, the motor or the animator
 * directly, advances frames or seconds, and reads the result from those components, the HUD, the
 * stored prefs or the number of sound plays. The lock target, the dodge window and the cinematic
 * flag are statics that live outside the level, so tests set them by hand, and the table-driven
 * tests clear what one case would pass on to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/DisableOnLowEndDevices.h"
#include "platform/ui/Canvas.h"
#include "player/AnimationEvents.h"
#include "player/AutoLockOn.h"
#include "player/GameControllerHooks.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerFixture.h"
#include "platform/effects/Effects.h"
#include "platform/input/TouchControls.h"
#include "progression/Shrine.h"

using engine::Prefs;
using Mode = GameDifficulty::DifficultyMode;

namespace {

class Hub : public player_testing::PlayerTest {
protected:
    // A locked enemy at this distance ahead, with the perfect-dodge window open.
    engine::GameObject& LockedEnemy(float distance, bool finisherAvailable) {
        engine::GameObject& enemy = Enemy("Enemy", {0, 0, distance}, finisherAvailable);
        // The lock is placed by hand: the automatic lock-on would drop it, or strafe at it, by its own ranges.
        if (auto* lockOn = player->GetComponent<AutoLockOn>()) lockOn->SetEnabled(false);
        AutoLockOn::currentEnemy = &enemy;
        PlayerEvents::PerfectDodgeDuration = true;
        Frames(1);
        return enemy;
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name(); }
    // The state playing now, or the one a transition under way leads to.
    bool Playing(std::string_view state) const {
        return animator->GetCurrentAnimatorStateInfo(0).name() == state || animator->GetNextAnimatorStateInfo(0).name() == state;
    }
    bool Highlighted() const { return player->GetComponent<engine::Outline>()->enabled(); }
};

}  // namespace

TEST_F(Hub, ThePlayerRegistersTheGamesHooksOnceAndKeepsOthers) {
    StartLevel();
    EXPECT_TRUE(engine::HasControllerHooks());
    EXPECT_NE(dynamic_cast<GameControllerHooks*>(&engine::Hooks()), nullptr);
    // The address is kept because a freshly made hooks object of the same type would pass a type
    // check; equal addresses show that the first registration survived.
    engine::ControllerHooks* first = &engine::Hooks();
    StartLevel();  // a second player keeps the registration
    EXPECT_EQ(&engine::Hooks(), first);
    EXPECT_EQ(PlayerEvents::Player.get(), player);
}

TEST_F(Hub, APerfectDodgeNeedsTheWindowALockedEnemyAndTheRightRoll) {
    struct Case {
        const char* name;
        const char* roll;
        float distance;
        bool finisherAvailable;
        bool strafing;
        bool immortal;
        const char* outcome;  // the state the dodge leads to; empty: no perfect dodge
    };
    // Neighbouring cases isolate one condition each. 3.9 m works and 4.0 m does not, so the side
    // roll's limit excludes 4 itself, while the finisher case at 6 m shows that the front roll is
    // not held to that limit.
    const Case cases[] = {
        {"a side roll close by", "Roll", 3.9f, false, false, false, "DodgeAttack"},
        {"a side roll 4 m away", "Roll", 4.0f, false, false, false, ""},
        {"a front roll at a finisher-ready enemy", "RollFrontSwordFullBody", 6, true, true, false, "SwordFinisherMove"},
        {"a front roll at an enemy not ready", "RollFrontSwordFullBody", 2, false, true, false, ""},
        {"a front roll while not strafing", "RollFrontSwordFullBody", 2, true, false, false, ""},
        {"an immortal player", "Roll", 2, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prefs and statics outlast a level, so both are cleared before StartLevel; otherwise a
        // case would begin with the dodge window left open by the one before.
        Prefs::DeleteAll();
        PlayerEvents::PerfectDodgeDuration = false;
        StartLevel();
        engine::GameObject& enemy = LockedEnemy(c.distance, c.finisherAvailable);
        motor->isStrafing = c.strafing;
        motor->isImmortal = c.immortal;
        // Counted before the roll, so that the check below sees just the sound this roll adds: one
        // more for a perfect dodge, no more without one.
        const int sounds = Plays("PerfectDodgeSFX");
        animator->Play(c.roll);
        Frames(2);
        const bool dodged = *c.outcome != 0;
        EXPECT_EQ(Plays("PerfectDodgeSFX"), sounds + (dodged ? 1 : 0));
        EXPECT_EQ(Highlighted(), dodged);
        if (dodged) EXPECT_TRUE(Playing(c.outcome)) << State();
        else EXPECT_TRUE(Playing(c.roll) && !Playing("DodgeAttack") && !Playing("SwordFinisherMove")) << State();
        if (std::string(c.outcome) == "DodgeAttack") {
            // The enemies around are slowed for 0.4 s, the highlight lasts 0.8 s.
            EXPECT_FLOAT_EQ(enemy.GetComponent<engine::Animator>()->speed, 0.2f);
            // 0.45 s lies past the slowdown's 0.4 s but inside the highlight's 0.8 s. The next 0.4
            // s bring the total to 0.85 s, when the highlight has ended too.
            RunSeconds(0.45);
            EXPECT_FLOAT_EQ(enemy.GetComponent<engine::Animator>()->speed, 1);
            EXPECT_TRUE(Highlighted());
            RunSeconds(0.4);
            EXPECT_FALSE(Highlighted());
        }
        AutoLockOn::currentEnemy.reset();
    }
}

TEST_F(Hub, AHitStartsTheFinisherRollOnEasyAndHardButNeverOnNormal) {
    struct Case {
        Mode mode;
        bool roll;
    };
    for (const Case& c : {Case{Mode::Easy, true}, Case{Mode::Normal, false}, Case{Mode::Hard, true}}) {
        SCOPED_TRACE(GameDifficulty::ModeName(c.mode));
        Prefs::DeleteAll();
        Prefs::SetInt(GameDifficulty::kDifficultyMode, int(c.mode));
        // Has to follow DeleteAll, which would wipe the tutorial flag again, and to precede
        // StartLevel, which builds the level with it.
        TutorialShown();
        StartLevel();
        engine::GameObject& enemy = LockedEnemy(1.5f, true);
        motor->isStrafing = true;
        // The hit is reported by hand, so no swing or hit box has to land. Enemy, distance and
        // strafing are the same in all three cases, which leaves the difficulty as the one thing
        // that can change the outcome.
        events->OnGiveHit(engine::DamageRecord(10), *enemy.GetComponent<engine::Collider>());
        // No frame has run yet, so the block on the weak attack must be set within the OnGiveHit
        // call itself. By the check after the further 0.52 s it has to be lifted again.
        EXPECT_EQ(input->DontTriggerWeakAttack, c.roll);
        Frames(2);
        EXPECT_EQ(Playing("RollFrontSwordFullBody") || Playing("SwordFinisherMove"), c.roll) << State();
        EXPECT_EQ(Highlighted(), c.roll);
        RunSeconds(0.52);
        EXPECT_FALSE(input->DontTriggerWeakAttack);
        AutoLockOn::currentEnemy.reset();
    }
}

TEST_F(Hub, ASecondHitRestartsTheHitSlowMotionAndTimeComesBack) {
    StartLevel();
    engine::DamageRecord hit(5);
    motor->TakeDamage(hit);
    RunSeconds(0.05);
    motor->TakeDamage(hit);
    // The first slow motion would have begun 0.1 s after the first hit: it was stopped.
    RunSeconds(0.07);
    // The clock stands at 0.05 + 0.07 = 0.12 s. The first hit's start at 0.1 s has passed without
    // effect, and the second's is due at 0.05 + 0.1 = 0.15 s. The next 0.05 s lead to 0.17 s,
    // where the slow motion is on.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    RunSeconds(0.05);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Key("CurrentHealth"), 90);
}

TEST_F(Hub, SlowTimeAtZeroPausesForRealSeconds) {
    StartLevel();
    events->StartRoutine(events->SlowTime(0, 0, 1));
    // No frame passes between starting the routine and this check, so the routine must set the
    // scale before its first wait.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    const double start = engine->clocks().realtime;
    // The pause is measured on the real clock, because scaled time does not move at scale 0 and a
    // wait on it would never end. The checks at 0.98 s and 1.02 s bracket the one second.
    RunUntilRealtime(start + 0.98);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    RunUntilRealtime(start + 1.02);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Hub, AManaGainAnimatesTheBlockItFills) {
    StartLevel();
    events->StaminaPerHit = 15;
    motor->currentStamina = 30;
    events->IncreaseMana();
    EXPECT_FLOAT_EQ(motor->currentStamina, 45);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("CurrentMana"), 45);
    // The gain from 30 to 45 completes no block, so none is animated. The next one, from 45 to 60,
    // completes the second block, which has index 1, and leaves the first alone.
    for (const auto& block : hud->ManaBlocksForAnimation) EXPECT_FALSE(block->activeSelf());
    events->IncreaseMana();
    EXPECT_TRUE(hud->ManaBlocksForAnimation[1]->activeSelf());
    EXPECT_FALSE(hud->ManaBlocksForAnimation[0]->activeSelf());
    // At the maximum a gain adds nothing and lands on the last block again.
    events->IncreaseMana();
    EXPECT_FLOAT_EQ(motor->currentStamina, 60);
    // The third gain changes no mana but still plays its sound, hence three plays for three calls.
    EXPECT_EQ(Plays("ManaIncreaseSFX"), 3);
}

TEST_F(Hub, WalkOnlyModeStaysWhileThePlayerIsInvisible) {
    StartLevel();
    events->WalkOnly(true);
    EXPECT_TRUE(motor->freeSpeed.walkByDefault);
    EXPECT_FALSE(input->sprintInput.enabled);
    player->GetComponent<PlayerDetectSystem>()->DontDetectMe = true;
    // A request to leave walk mode is ignored while DontDetectMe is set. The same call goes
    // through once the flag is cleared, so whoever clears it can end the mode by asking again.
    events->WalkOnly(false);
    EXPECT_TRUE(motor->freeSpeed.walkByDefault);
    EXPECT_FALSE(input->sprintInput.enabled);
    player->GetComponent<PlayerDetectSystem>()->DontDetectMe = false;
    events->WalkOnly(false);
    EXPECT_FALSE(motor->freeSpeed.walkByDefault);
    EXPECT_TRUE(input->sprintInput.enabled);
}

TEST_F(Hub, MovementLockHidesTheStickAndKeepsTheAttack) {
    StartLevel();
    events->DisableMovement();
    EXPECT_TRUE(hud->touchStick->hiddenCompletely);
    EXPECT_FALSE(input->horizontalInput.enabled);
    EXPECT_FALSE(input->verticalInput.enabled);
    EXPECT_TRUE(input->weakAttackInput.enabled);
    // Switched off by hand to show that the pair is not symmetrical: DisableMovement leaves the
    // attack alone, but EnableMovement turns it on as well. A block put on the attack for another
    // reason is therefore lost when movement comes back.
    input->weakAttackInput.enabled = false;
    events->EnableMovement();
    EXPECT_FALSE(hud->touchStick->hiddenCompletely);
    EXPECT_TRUE(input->horizontalInput.enabled && input->verticalInput.enabled && input->weakAttackInput.enabled);
}

TEST_F(Hub, ARestEndsTheImmortalModeAndItsScheduledEnd) {
    StartLevel();
    auto* animationEvents = player->GetComponent<AnimationEvents>();
    motor->isImmortal = true;
    // Thirty seconds are far more than this test runs, so the rest alone can have ended the mode.
    // The pending call must go too, or it would later cut short an immortality granted in the
    // meantime.
    animationEvents->Invoke("MortalMode", 30);
    Shrine& shrine = *Object("Shrine").AddComponent<Shrine>();
    Shrine::OnReset.Raise(shrine);
    EXPECT_FALSE(motor->isImmortal);
    EXPECT_FALSE(animationEvents->IsInvoking("MortalMode"));

    // The listener goes with its player.
    engine::Destroy(player);
    Frames(1);
    // OnReset is static and outlives the player; a listener left in it would be called for an
    // object that no longer exists.
    EXPECT_EQ(Shrine::OnReset.Count(), 0u);
}

TEST_F(Hub, ARevivalHidesThePlayerFromEnemiesForThreeSeconds) {
    StartLevel();
    // Locked beforehand so that the unlocking by the revival can be seen.
    motor->lockMovement = true;
    engine::LogCapture log;
    motor->onRevived.Raise();
    auto* detection = player->GetComponent<PlayerDetectSystem>();
    EXPECT_TRUE(log.Contains("Player Revived"));
    EXPECT_FALSE(motor->lockMovement);
    EXPECT_TRUE(detection->DontDetectMeDemon);
    // The checks fall at 2.95 s and 3.05 s, just before and just after the three seconds end.
    RunSeconds(2.95);
    EXPECT_TRUE(detection->DontDetectMeDemon);
    RunSeconds(0.1);
    EXPECT_FALSE(detection->DontDetectMeDemon);
}

TEST_F(Hub, TheTemporaryImmortalityEndsAfterItsDelay) {
    StartLevel();
    events->DontTakeDamageForAWhile(2);
    events->DontTakeDamageForAWhile(1);  // the later call decides
    // The second call replaces the end set by the first: still immortal at 0.98 s, mortal at 1.03
    // s. The last 1.5 s run past the 2 s of the first call, to show that nothing happens there any
    // more.
    RunSeconds(0.98);
    EXPECT_TRUE(motor->isImmortal);
    RunSeconds(0.05);
    EXPECT_FALSE(motor->isImmortal);
    RunSeconds(1.5);
    EXPECT_FALSE(motor->isImmortal);
}

TEST_F(Hub, ACinematicEntryFadesTheHudIn) {
    // Set before StartLevel, because the delayed start that begins the fade already runs inside
    // it.
    PlayerEvents::CinematicEntry = true;
    StartLevel();
    ASSERT_FALSE(DisableOnLowEndDevices::isLowEndDevice);
    // Counting the 0.2 s of StartLevel, the alpha is read at about 1.05 s, 1.65 s and 2.25 s:
    // still zero, part of the way, full. The middle check takes a wide range, so it does not hang
    // on the exact frame.
    auto* group = engine->Find("PlayerHud(Clone)")->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    RunSeconds(0.85);  // 1 s after the delayed start the alpha starts to rise
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    RunSeconds(0.6);
    EXPECT_GT(group->alpha(), 0.3f);
    EXPECT_LT(group->alpha(), 0.7f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(Hub, TheDodgeButtonGreysWhileTheControllerCannotRoll) {
    StartLevel();
    // Checked first, since a button that was grey from the beginning would pass the check during
    // the roll for the wrong reason.
    ASSERT_TRUE(hud->DodgeButton->interactable);
    animator->Play("Roll");
    Frames(5);
    EXPECT_FALSE(hud->DodgeButton->interactable);
    RunSeconds(1);
    EXPECT_TRUE(hud->DodgeButton->interactable);
}
