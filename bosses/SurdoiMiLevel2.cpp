/*
 * Adds a dialogue, a choice of attacks by distance and a stronger second half to the shared boss
 * logic. Each frame the base step runs first; then Update rolls chances when the distance band
 * changes and picks one attack, dodge or run. AttackAnimationTriggered blocks further choices
 * while a move plays, and doNothing adds a pause after attacks above half health. Hits and the
 * opponent's attacks come in through base callbacks, which may end the pause or answer with a
 * dodge. Overrides that extend the base call it at a fixed point, and that order matters.
 */
#include "bosses/SurdoiMiLevel2.h"

#include <algorithm>
#include <array>

#include "app/StoredValues.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Motor.h"
#include "platform/core/Random.h"
#include "platform/effects/Effects.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Selectable.h"
#include "player/PlayerEvents.h"

namespace {

constexpr std::string_view kOwner = "SurdoiMiLevel2";

// Shown from the first (n = 8) down to the last (n = 2).
constexpr std::array<std::string_view, 7> kLines{
    "<color=green>Kirue:</color> I understand now… your hunting oath, your Science of Urami \nand you are one "
    "of those freak ministry hunters.",
    "<color=red>Surdoi Mi:</color> Ha ha ha haaaa…, spirit warrior! You know what? \nYou remind me of that old "
    "man Taguchi, the ministry calls him Gosuto.",
    "<color=green>Kirue:</color> Grandfather!!! Where is he? Tell me before I take rest of your Urami.",
    "<color=red>Surdoi Mi:</color> Have you ever seen the future for a rat hunted by the wild wolves? \nGosuto "
    "is just like that rat running around from the ministry and ME.",
    "<color=red>Surdoi Mi:</color> Any one who finds him is no more but a corpse. By killing you, \nI will put "
    "his blood in test and then he will come to me by himself.",
    "<color=green>Kirue:</color> I said where is my grandfather???",
    "<color=red>Surdoi Mi:</color> Calm down girl, Let me kill you first, so I can find out as well.",
};

// Every draw in this boss comes from the one default generator, through this function or Draw.
engine::Random& Rng() { return engine::Random::Default(); }
float Draw() { return Rng().Value(); }

}  // namespace

// The dialogue is given the same stored key that OnOpponentFound tests to decide whether it still
// has to be shown.
SurdoiMiLevel2::SurdoiMiLevel2() : m_dialogue(kLines, kStartDialoguesDone) {}

void SurdoiMiLevel2::BindAnimationEvents() {
    // The base binds its own events first; this boss's entries carry on from 13. Each index has to
    // match its name in the receiver.
    BaseBossAI::BindAnimationEvents();
    BindEvent(13, "SpawnUninterruptedAttack1Slash1", [this] { SpawnAsChild(UninterruptedAttack1Slash1); });
    BindEvent(14, "SpawnUninterruptedAttack1Slash2", [this] { SpawnAsChild(UninterruptedAttack1Slash2); });
    BindEvent(15, "SpawnUninterruptedAttack1Slash3", [this] { SpawnAsChild(UninterruptedAttack1Slash3); });
    BindEvent(16, "SpawnLongRangeAttack1GatherVFX", [this] { SpawnAsChild(LongRangeAttack1GatherVFX); });
    BindEvent(17, "SpawnLongRangeAttack1SlashVFX", [this] {
        SpawnAsChild(LongRangeAttack1SlashVFX);
        // The same slash leaves fire cracks only in the second half of the fight.
        if (healthIsHalf) SpawnAsChild(FireCracks);
    });
    BindEvent(18, "SpawnLongRangeAttack2SlashVFX", [this] { SpawnAsChild(LongRangeAttack2SlashVFX); });
    BindEvent(19, "SpawnCloseRangeAttack1Slash1", [this] { SpawnAsChild(CloseRangeAttack1Slash1); });
    BindEvent(20, "SpawnCloseRangeAttack1Slash2", [this] { SpawnAsChild(CloseRangeAttack1Slash2); });
    BindEvent(21, "SpawnThrustVFX", [this] {
        engine::GameObject* weapon = WeaponDamageCollider.get();
        // The effect hangs on the weapon's parent, so switching the weapon object off does not
        // hide it. A weapon without a parent shows no thrust.
        engine::Transform* holder = weapon ? weapon->transform().parent() : nullptr;
        if (ThrustVFX && holder) engine::Instantiate(ThrustVFX, holder);
    });
    BindEvent(22, "SpawnCloseRangeAttack3Slash1", [this] { SpawnAsChild(CloseRangeAttack3Slash1); });
    BindEvent(23, "SpawnCloseRangeAttack3Slash2", [this] { SpawnAsChild(CloseRangeAttack3Slash2); });
    BindEvent(24, "SpawnLongRangeAttack1RocksVFX", [this] { SpawnAsChild(LongRangeAttack1RocksVFX); });
    BindEvent(25, "SetFireOnWeapon", [this] { SetFireOnWeapon(); });
    BindEvent(26, "Spawn3FireCracksVFX", [this] { SpawnAsChild(FireCracks); });
    // Together with the next event this marks a heavy attack, during which OnOpponentAttack does
    // not dodge. LongRangeAttack sets the same flag even earlier, when it makes its choice.
    BindEvent(27, "isDoingHeavyAttackTrue", [this] { SetIsDoingHeavyAttackBool(true); });
    BindEvent(28, "isDoingHeavyAttackFalse", [this] { SetIsDoingHeavyAttackBool(false); });
}

// ---- set-up ---------------------------------------------------------------------------------------------------------

void SurdoiMiLevel2::Start() {
    // Has to run before the lines below, so that the zero for CriticalHealth stands whatever the
    // base sets, and so that Player can be read.
    BaseBossAI::Start();
    // The arena's scripted scene ends this fight, never a finisher.
    CriticalHealth = 0;
    engine::GameObject* player = Player.get();
    tpController = player ? player->GetComponent<engine::Motor>() : nullptr;
    if (engine::Button* next = DialogueNextButton.get())
        next->onClick.Add(this, &SurdoiMiLevel2::OnDialoguesNextButtonClick);
}

void SurdoiMiLevel2::OnEnable() {
    engine::MeshEffectUpdater* fire = WeaponFireEffects.get();
    // Fire that is burning when the boss is enabled is put out by a fresh routine; with the fire
    // object off there is nothing to do.
    if (fire && fire->gameObject().activeSelf()) StartRoutine(FadeFireAfterEnable());
}

engine::Routine SurdoiMiLevel2::FadeFireAfterEnable() {
    // Two equal waits: the first before the fade begins, the second to let it finish before the
    // object is switched off. The reference is read again after the waits, since the fire may be
    // gone by then.
    co_await engine::Seconds(kFireFadeDelay);
    FadeWeaponFire();
    co_await engine::Seconds(kFireFadeDelay);
    if (engine::MeshEffectUpdater* fire = WeaponFireEffects.get()) fire->gameObject().SetActive(false);
}

void SurdoiMiLevel2::SetFireOnWeapon() {
    if (engine::MeshEffectUpdater* fire = WeaponFireEffects.get()) {
        // The object has to be active before its effect is refreshed.
        fire->gameObject().SetActive(true);
        fire->UpdateMeshEffect();
    }
}

void SurdoiMiLevel2::FadeWeaponFire() {
    // Only starts the fade and leaves the object active; FadeFireAfterEnable switches it off
    // later.
    if (engine::MeshEffectUpdater* fire = WeaponFireEffects.get()) fire->DisableEffects();
}

// ---- the dialogue ---------------------------------------------------------------------------------------------------

void SurdoiMiLevel2::OnOpponentFound() {
    // Once the dialogue is stored as done, the fight starts straight away. Otherwise the base's
    // start is handed over as a callback and waits for the dialogue. Both calls name the base,
    // since a plain call would come back to this override.
    if (stored_values::Int(kOwner, kStartDialoguesDone, 0) == 1) {
        BaseBossAI::OnOpponentFound();
        return;
    }
    m_dialogue.Open(*this, tpController.get(), {Canvas, DialogueText, DialoguePanelCanvasGroup}, NumberOfDialogues,
                    [this] { BaseBossAI::OnOpponentFound(); });
}

// ---- the choice step ------------------------------------------------------------------------------------------------

void SurdoiMiLevel2::Update() {
    // BossStep is the base's share of the frame and can end it by returning false.
    if (isDead || !BossStep()) return;
    // The clock for the next long attack stands still while the boss is hit, dodging or staggered.
    // It runs on during attacks and pauses, because it comes before the returns below.
    if (!isGettingDamage && !isOpponentDead && !isDodging && !isStaggered)
        LongRangeAttackCounter += engine::Time::deltaTime();
    // While any of these holds, a move is already under way and no new one may be chosen.
    if (AttackAnimationTriggered || isGettingDamage || isOpponentDead || isDodging || DontGetInterrupt ||
        isStaggered)
        return;
    const float d = CheckDistance();
    // A run towards the opponent also starts a pause; it still ends when it reaches the opponent, so that the
    // boss does not run on past it for the pause's 6 s.
    if (doNothing) {
        EndRunNearOpponent(d);
        return;
    }

    // Exactly at the limit nothing changes. A run for an attack is left alone, so that walking
    // does not take its place.
    if (d < kFollowDistance) FollowOpponent(false);
    else if (d > kFollowDistance && !runningTowardsOpponentForAttack) FollowOpponent(true);

    // Rolled before the choice below, so a chance won in this frame can be used in the same frame.
    RollChances(d);

    if (PowerUpDone && healthIsHalf)
        if (engine::Animator* a = animator.get(); a && a->speed == 1) a->speed = kPoweredUpSpeed;
    if (healthIsHalf && !PowerUpDone) {
        // Set before the clip starts, so the power-up happens once in a fight. It takes the whole
        // frame and no attack is chosen.
        PowerUpDone = true;
        // Immortal until the clip's "SetDodgeBoolFalse".
        SetisDodgingBool(true);
        CrossFade("PowerUp", kCrossFade);
        return;
    }

    const float close = float(CloseRange), mid = float(MidRange);
    // Near the opponent the clock decides: a long attack once it is due, a close one until then.
    // The due time changes at half health.
    if (d < close) {
        FollowOpponent(false);
        const double due = healthIsHalf ? kLongAttackAfterPoweredUp : kLongAttackAfter;
        if (LongRangeAttackCounter >= due) LongRangeAttack();
        else CloseRangeAttack();
    } else if (doMidRangeAttack && !runningTowardsOpponentForAttack && d > close + 1 && d < mid) {
        // A won chance is spent before the attack, so one roll gives at most one attack.
        doMidRangeAttack = false;
        FollowOpponent(false);
        MidRangeAttack();
    } else if (doLongRangeAttack && !runningTowardsOpponentForAttack && d > mid + 2) {
        doLongRangeAttack = false;
        FollowOpponent(false);
        LongRangeAttack();
    }

    // Below half health PauseAfterAttack sets no pause, so a run never meets the doNothing branch
    // above and has to be ended here.
    EndRunNearOpponent(d);
}

// A type-2 run ends where a type-1 run does: its attack is the same long one, thrown from under 8 m.
void SurdoiMiLevel2::EndRunNearOpponent(float d) {
    // Ending the run sets AttackAnimationTriggered, which holds back other choices while the run's
    // attack plays.
    if (runningTowardsOpponentForAttack && d < (RunningAttackType == 0 ? kRunType0Ends : kRunType1Ends))
        RunTowardsOpponentForAttack(false);
}

// A long-range roll waits until the boss has been close or has rolled a mid-range chance since the last one, so
// a fight kept at a distance does not roll every frame.
void SurdoiMiLevel2::RollChances(float d) {
    // The bands leave gaps, so that standing on a border does not flip between them. If CloseRange
    // were 3 and MidRange 8, then 3.5 m would roll nothing, 5 m the mid-range chance and 10.5 m
    // the long-range one.
    const float close = float(CloseRange), mid = float(MidRange);
    if (d < close) {
        checkForMidRangeChance = true;
        checkForLongRangeChance = true;
    } else if (checkForMidRangeChance && d > close + 1 && d < mid) {
        // One roll per visit to the band. Staying here does not roll again; the boss first has to
        // be close or roll at long range. The odds are 50%, or 80% below half health.
        checkForMidRangeChance = false;
        checkForLongRangeChance = true;
        doMidRangeAttack = Draw() < (healthIsHalf ? 0.8f : 0.5f);
    } else if (checkForLongRangeChance && d > mid + 2) {
        checkForMidRangeChance = true;
        checkForLongRangeChance = false;
        // Below half health a long attack is certain; before that it comes in 70% of the rolls.
        doLongRangeAttack = healthIsHalf || Draw() < 0.7f;
    }
}

void SurdoiMiLevel2::FollowOpponent(bool active) {
    // The flag and the Animator's bool are changed together, so the logic and the clip agree.
    isFollowing = active;
    SetAnimatorBool("Follow", active);
}

void SurdoiMiLevel2::RunTowardsOpponentForAttack(bool active) {
    runningTowardsOpponentForAttack = active;
    // The reverse of active on purpose. During the run Update has to keep going, or nothing would
    // notice the arrival; when the run ends, its attack begins and blocks new choices.
    AttackAnimationTriggered = !active;
    SetAnimatorBool("Run", active);
    // The type tells the Animator which attack follows the run, so RunningAttackType has to be
    // chosen before this call.
    if (engine::Animator* a = animator.get()) a->SetInteger("RunningAttackType", RunningAttackType);
}

// ---- attacks ----------------------------------------------------------------------------------------------------------

void SurdoiMiLevel2::PlayFrom(std::string_view state, float offset) {
    // The offset makes the clip begin partway in, so 0.7 skips the first 0.7 s of it.
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime(state, kCrossFade, 0, offset);
}

void SurdoiMiLevel2::StartAttack(std::string_view state, float offset) {
    AttackAnimationTriggered = true;
    PlayFrom(state, offset);
}

void SurdoiMiLevel2::PauseAfterAttack() {
    // Below half health the boss attacks without pauses. Above it, the earlier call is dropped so
    // that each attack starts its full pause anew.
    if (healthIsHalf) return;
    doNothing = true;
    CancelInvoke("DisableDoNothing");
    Invoke("DisableDoNothing", kPause);
}

void SurdoiMiLevel2::DodgeToSide() {
    SetisDodgingBool(true);
    CrossFade(Draw() < 0.5f ? "DodgeLeft" : "DodgeRight", kCrossFade);
}

// Below half health the wind-up is half a second shorter.
void SurdoiMiLevel2::ThirdCloseAttack() { StartAttack("CloseRangeAttack3", healthIsHalf ? 0.5f : 0); }

void SurdoiMiLevel2::CloseRangeAttack() {
    // Set here although StartAttack does it too, because the two dodges below do not go through
    // StartAttack.
    AttackAnimationTriggered = true;
    PauseAfterAttack();
    // Range leaves out its upper bound, so each outer case has one chance in three. Through the
    // inner draws this gives about 33% "UninterruptedAttack1", 37% "CloseRangeAttack3", 16%
    // "CloseRangeAttack1" and 14% dodges.
    switch (Rng().Range(0, 3)) {
        case 0: StartAttack("UninterruptedAttack1", 0.7f); break;
        case 1:
            switch (Rng().Range(0, 3)) {
                case 2:
                    if (Draw() < 0.4f) StartAttack("CloseRangeAttack1");
                    else {
                        SetisDodgingBool(true);
                        CrossFade("DodgeLeft", kCrossFade);
                    }
                    break;
                case 1:
                    if (Draw() < 0.3f) ThirdCloseAttack();
                    else {
                        SetisDodgingBool(true);
                        CrossFade("DodgeRight", kCrossFade);
                    }
                    break;
                default: ThirdCloseAttack(); break;
            }
            break;
        default:
            if (Rng().Range(0, 3) == 2) StartAttack("CloseRangeAttack1");
            else ThirdCloseAttack();
            break;
    }
}

void SurdoiMiLevel2::LongRangeAttack() {
    // Reset before anything is chosen, so the wait starts over whichever move comes out, even a
    // dodge or a run.
    LongRangeAttackCounter = 0;
    isDoingHeavyAttack = true;
    PauseAfterAttack();
    // Half of the calls take the first long attack. The other half draw a run type from 0 to 2 and
    // run only if the opponent is still beyond that type's end distance.
    if (Rng().Range(0, 2) == 0) {
        AttackOrDodgeBack("DodgeBackForLRA1", "LongRangeAttack1");
        return;
    }
    RunningAttackType = Rng().Range(0, 3);
    const float d = CheckDistance();
    // A run of type 0 would be over at once from here, so a close attack replaces it, and the
    // heavy mark set above is taken back.
    if (RunningAttackType == 0 && d < kRunType0Ends) {
        isDoingHeavyAttack = false;
        StartAttack("UninterruptedAttack1", 0.7f);
    } else if (RunningAttackType != 0 && d < kRunType1Ends) {
        AttackOrDodgeBack("DodgeBackForLRA2", "LongRangeAttack2");
    } else {
        RunTowardsOpponentForAttack(true);
    }
}

// Too near for the long attack, the boss first dodges back into its reach.
void SurdoiMiLevel2::AttackOrDodgeBack(std::string_view dodgeBack, std::string_view attack) {
    // Covers both outcomes, so Update does not choose again during the dodge or the attack.
    AttackAnimationTriggered = true;
    if (CheckDistance() > kDodgeBackWithin) {
        CrossFade(attack, kCrossFade);
    } else {
        SetisDodgingBool(true);
        CrossFade(dodgeBack, kCrossFade);
    }
}

void SurdoiMiLevel2::MidRangeAttack() {
    AttackAnimationTriggered = true;
    PauseAfterAttack();
    // The third move is drawn only below half health. Above it the two others have equal odds;
    // below it each has one in three.
    switch (Rng().Range(0, healthIsHalf ? 3 : 2)) {
        case 0:
            SetisDodgingBool(true);
            CrossFade("DodgeForward", kCrossFade);
            break;
        case 1: CrossFade("MidRangeAttack1", kCrossFade); break;
        default:
            // This attack is made uninterruptible before its clip starts.
            SetInterruptionBool(true);
            CrossFade("CloseRangeAttack2", kCrossFade);
            break;
    }
}

// ---- reactions ------------------------------------------------------------------------------------------------------------

void SurdoiMiLevel2::OnOpponentAttack() {
    if (!Opponent || isGettingDamage || DontGetInterrupt || isDodging || dontDodge || dontLookAtOpponent) return;
    // Above half health a running attack rules out a dodge; below it the boss may break off its
    // own attack, unless the weapon is live or the attack is heavy.
    if (CheckDistance() > kDodgeReach || isAttacking || (AttackAnimationTriggered && !healthIsHalf) || isStaggered ||
        isDoingHeavyAttack)
        return;
    // DodgeChances is a percentage: 30 means a draw below 0.3. The cast keeps a whole number from
    // being divided down to 0.
    if (Draw() < float(DodgeChances) / 100) DodgeToSide();
    // Set after a failed draw too, so a quick series of attacks gets one roll per kNoDodgeSeconds,
    // not one for each attack.
    dontDodge = true;
    Invoke("DisableDontDodge", kNoDodgeSeconds);
}

void SurdoiMiLevel2::OnGettingContinuousDamage() {
    if (isDodging) return;
    // Protection comes first, so further hits do not break the answer. Above half health that
    // answer is a dodge in 90% of cases, "CloseRangeAttack2" in 7% and a long attack in 3%. Below
    // half it is 50, 35 and 15%.
    SetInterruptionBool(true);
    if (Draw() < (healthIsHalf ? 0.5f : 0.1f)) {
        if (Draw() < 0.3f) {
            LongRangeAttack();
        } else {
            AttackAnimationTriggered = true;
            SetInterruptionBool(true);
            CrossFade("CloseRangeAttack2", kCrossFade);
        }
        return;
    }
    DodgeToSide();
}

void SurdoiMiLevel2::OnRecieveDamageListener() {
    // A hit ends the pause early, so the boss can answer. The pending call goes too, or it could
    // cut a later pause short.
    CancelInvoke("DisableDoNothing");
    doNothing = false;
}

void SurdoiMiLevel2::onDead(engine::GameObject& self) {
    // Tested before the base call, so a repeated report neither stores the flag again nor runs the
    // base a second time.
    if (isDead) return;
    engine::Prefs::SetInt(kSurdoiMiLevel2Dead, 1);
    FadeWeaponFire();
    // The second half's faster speed is taken back, so the death clip plays at its normal pace.
    if (engine::Animator* a = animator.get()) a->speed = 1;
    BaseBossAI::onDead(self);
}

// ---- the leap -------------------------------------------------------------------------------------------------------------

void SurdoiMiLevel2::LeapTowardsOpponent() {
    engine::GameObject* opponent = Opponent.get();
    if (!opponent) return;
    // The agent would pull against a position set by hand, so it is off for the whole leap.
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(false);
    // The target is fixed at take-off, short of the opponent along the boss's facing. Facing +z
    // from 0 towards an opponent at 10, a stand-off of 2 would land at 8. An opponent who moves
    // during the leap is not followed.
    StartRoutine(Leap(opponent->transform().position() - transform().forward() * kLeapStandOff));
}

engine::Routine SurdoiMiLevel2::Leap(engine::Vector3 to) {
    const engine::Vector3 from = transform().position();
    for (float t = 0; t < 1;) {
        // Progress is capped at 1, so the last step lands exactly on the target even after a long
        // frame. With a leap of 0.5 s and frames of 0.1 s, each step covers a fifth of the way.
        t = std::min(1.f, t + engine::Time::deltaTime() / kLeapSeconds);
        transform().SetPosition(engine::Vector3::Lerp(from, to, t));
        co_await engine::NextFrame();
    }
    // Given back only after the landing, one frame after the last position was set.
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(true);
}
