/*
 * Drives the last boss from its first appearance to the closing scene. Finding an opponent either
 * opens a talk whose end starts the fight, or starts it directly; the fight start arms a repeating
 * timer that only raises a flag. The per-frame update spends that flag on a teleport or picks an
 * attack by distance, and animation events then spawn the slashes. Shared flags for a running
 * attack, a pause and a teleport hold the update back. Death runs the base's handling first and
 * then one long routine that stages the ending step by step.
 */
#include "bosses/TaguchiSensei.h"

#include <array>

#include "app/RateUsManager.h"
#include "app/StoredValues.h"
#include "bosses/BossTeleport.h"
#include "platform/animation/Animator.h"
#include "platform/controller/ControllerCamera.h"
#include "platform/controller/HeadTrack.h"
#include "platform/controller/Health.h"
#include "platform/controller/LookAt.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/core/Random.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "world/RotateAround.h"

namespace {

// Owner name passed with each stored-value read, and the prefix of the ending's error message.
constexpr std::string_view kOwner = "TaguchiSensei";

// Shown from the first (n = 5) down to the last (n = 2).
constexpr std::array<std::string_view, 4> kLines{
    "<color=yellow>Taguchi Sensei:</color> Kirue! Killing the ministry hunters has put a curse on me because I "
    "instructed you to kill them.\nNow we must fight, and you must win in order to break this curse.",
    "<color=green>Kirue:</color> Father, What is this? I don't want to fight you. You can die during the fight. "
    "Is there any other way?",
    "<color=yellow>Taguchi Sensei:</color> There is no other way. You must defeat me, and then heal me with Life "
    "Elixir.",
    "<color=green>Kirue:</color> (to herself) This is Bad! Never though I would fight with Taguchi Sensei.\nBut "
    "let's end this curse now...",
};

engine::MeleeInput* InputOf(engine::Motor* player) {
    return player ? player->GetComponent<engine::MeleeInput>() : nullptr;
}

// Climbs from the input's HUD to the top of its hierarchy, so switching the result off hides
// everything under that root. A missing input or HUD gives null.
engine::GameObject* HudRootOf(engine::MeleeInput* input) {
    engine::GameObject* hud = input ? input->hud.get() : nullptr;
    return hud ? &hud->transform().root().gameObject() : nullptr;
}

}  // namespace

// The dialogue gets the same stored key that OnOpponentFound reads to decide whether to talk at
// all.
TaguchiSensei::TaguchiSensei() : m_dialogue(kLines, kStartDialoguesDone) {}

// Each handler captures the boss and reads its template when the event fires, so a template
// replaced after binding is the one spawned.
void TaguchiSensei::BindAnimationEvents() {
    BaseBossAI::BindAnimationEvents();
    BindEvent(13, "SpawnCloseRangeAttack1Slash", [this] { SpawnAsChild(CloseRangeAttack1Slash); });
    BindEvent(14, "SpawnCloseRangeAttack2Slash", [this] { SpawnAsChild(CloseRangeAttack2Slash); });
    BindEvent(15, "SpawnMidRangeAttack1Slash1", [this] { SpawnAsChild(MidRangeAttack1Slash1); });
    BindEvent(16, "SpawnMidRangeAttack1Slash2", [this] { SpawnAsChild(MidRangeAttack1Slash2); });
    BindEvent(17, "SpawnLongRangeAttack1Slash1", [this] { SpawnAsChild(LongRangeAttack1Slash1); });
    BindEvent(18, "SpawnLongRangeAttack1Slash2", [this] { SpawnAsChild(LongRangeAttack1Slash2); });
    BindEvent(19, "SpawnKickEffects", [this] { SpawnAsChild(KickEffects); });
    BindEvent(20, "SpawnMidRangeAttack2Slash1", [this] { SpawnAsChild(MidRangeAttack2Slash1); });
}

// ---- visibility and set-up ----------------------------------------------------------------------------------------

// Every showing is checked again: the arena shows the boss once the second phase is over, whatever the
// ministers' count.
void TaguchiSensei::OnEnable() { Invoke("CheckIfAllMinistersAreDead", kMinistersCheckDelay); }

// Only hides, never shows. A count that was never stored reads as 0, so the boss is hidden; with 2
// it is hidden, with 3 it stays.
void TaguchiSensei::CheckIfAllMinistersAreDead() {
    if (stored_values::Int(kOwner, kNumberOfMinistersDefeated, 0) < kMinisters) gameObject().SetActive(false);
}

void TaguchiSensei::Start() {
    BaseBossAI::Start();
    // No finisher: the fight ends in the ending's scene.
    CriticalHealth = 0;
    // Stays empty when there is no player or it has no Motor; InputOf accepts that and the ending
    // then skips the camera and HUD steps.
    engine::GameObject* player = Player.get();
    tpController = player ? player->GetComponent<engine::Motor>() : nullptr;
    if (engine::Button* next = DialogueNextButton.get())
        next->onClick.Add(this, &TaguchiSensei::OnDialoguesNextButtonClick);
    if (engine::Button* skip = SkipDialoguesButton.get())
        skip->onClick.Add(this, &TaguchiSensei::OnSkipDialoguesButtonClick);
    // Without a parent the holder stays empty, and ShowBody then switches only the body's
    // renderers.
    if (engine::GameObject* weapon = WeaponDamageCollider.get())
        if (engine::Transform* holder = weapon->transform().parent()) m_weaponHolder = &holder->gameObject();
}

// ---- the fight ----------------------------------------------------------------------------------------------------

void TaguchiSensei::OnOpponentFound() {
    // While the talk is open the base is not yet told of the opponent: that call sits in
    // StartFight, which the dialogue's callback runs.
    if (stored_values::Int(kOwner, kStartDialoguesDone, 0) == 0) {
        m_dialogue.Open(*this, tpController.get(), {Canvas, DialogueText, DialoguePanelCanvasGroup}, NumberOfDialogues,
                        [this] { StartFight(); });
        return;
    }
    StartFight();
}

// One repeating teleport call: a second start of the fight (a new opponent) re-arms it rather than adding one.
void TaguchiSensei::StartFight() {
    BaseBossAI::OnOpponentFound();
    CancelInvoke("TeleportAvailability");
    // The delay equals the period, so the first teleport falls due 10 s into the fight, not at its
    // start.
    InvokeRepeating("TeleportAvailability", kTeleportPeriod, kTeleportPeriod);
}

void TaguchiSensei::Update() {
    if (isDead || !BossStep()) return;
    // An attack, a hit, a pause or a teleport under way ends the frame here, before the teleport
    // flag is looked at, so a timed teleport waits instead of cutting in.
    if (AttackAnimationTriggered || isGettingDamage || isOpponentDead || isDodging || DontGetInterrupt ||
        isStaggered || doNothing || isTeleporting)
        return;
    // A flag, not a count: if the timer fires at 10 s and again at 20 s while the boss is busy,
    // one teleport follows. It comes before attacks and takes the whole frame.
    if (teleportAvailable) {
        teleportAvailable = false;
        Teleport();
        return;
    }
    // With the defaults 3 and 8, a distance of 2.5 gives the close attack, 6 a mid one and 9 the
    // long one. From 3 to 4, and at exactly 8, no attack starts in this frame.
    const float d = CheckDistance();
    const float close = float(CloseRange), mid = float(MidRange);
    if (d < close) {
        StartAttack("CloseAttackRange1");
    } else if (d > close + 1 && d < mid) {
        StartAttack(engine::Random::Default().Value() > 0.5f ? "MidRangeAttack1" : "MidRangeAttack2");
    } else if (d > mid) {
        StartAttack("LongRangeAttack");
        // The pause also holds back timed teleports for its 6 s, but not the one caused by
        // continuous damage. The name given to Invoke must match an entry listed in the header.
        doNothing = true;
        Invoke("DisableDoNothing", kPauseAfterLongRange);
    }
}

void TaguchiSensei::StartAttack(std::string_view state) {
    // Raised together with the cross-fade, so the next Update stops at its guard instead of
    // starting another attack over this one.
    AttackAnimationTriggered = true;
    CrossFade(state, kCrossFade);
}

// The sorcerer's teleport, without its dodge back and its state. One at a time: a second routine would end the
// first one's hold on the player's lock-on and on the teleport flag while it still runs.
void TaguchiSensei::Teleport() {
    if (isTeleporting || isDead) return;
    // The routine receives the addresses of the two flags: Update and Teleport read the first,
    // onDead hands the second to Abandon.
    StartRoutine(boss_teleport::Run(*this,
                                    {BattleGroundMidPosition, TeleportEffects, [this](bool shown) { ShowBody(shown); },
                                     &isTeleporting, &m_lockOnTaken},
                                    {.dodgeBackBefore = false, .teleportState = false}));
}

// Skips Update's guards, so it can break into an attack or a pause. It leaves the timer's flag
// alone, and a timed teleport may still follow.
void TaguchiSensei::OnGettingContinuousDamage() { Teleport(); }

void TaguchiSensei::ShowBody(bool shown) {
    // Switches renderers and the weapon holder while the boss's own object stays active.
    for (const auto& part : Body)
        if (engine::SkinnedMeshRenderer* renderer = part.get()) renderer->SetEnabled(shown);
    if (engine::GameObject* holder = m_weaponHolder.get()) holder->SetActive(shown);
}

// ---- the ending ------------------------------------------------------------------------------------------------------

void TaguchiSensei::onDead(engine::GameObject& self) {
    // A repeated call must not start a second ending. The ending starts after the base's handling,
    // which stops running routines and would stop this one too.
    if (isDead) return;
    BaseBossAI::onDead(self);
    // Its routines stopped with its death; a teleport under way gives the player's lock-on back.
    boss_teleport::Abandon(m_lockOnTaken);
    StartRoutine(Ending());
}

// The image may be gone by any frame of the ending (its canvas loses a child on the way): it is written only
// while it exists.
void TaguchiSensei::SetFadeAlpha(float alpha) {
    if (engine::Image* fade = FadeInFadeOutImage.get()) fade->SetAlpha(alpha);
}

// The fades run on the frame time that ignores the time scale.
engine::Routine TaguchiSensei::Fade(float from, float to) {
    // One unit of alpha per second. With frames of 0.3 s, Fade(1, 0) writes 1, 0.7, 0.4 and 0.1,
    // then leaves the loop at -0.2; the end value is written only when a step lands on it.
    const float step = to > from ? 1.f : -1.f;
    for (float alpha = from; step > 0 ? alpha <= to : alpha >= to; alpha += step * engine::Time::unscaledDeltaTime()) {
        SetFadeAlpha(alpha);
        co_await engine::NextFrame();
    }
}

engine::Routine TaguchiSensei::Ending() {
    co_await engine::RealSeconds(kEndingDelayRealSeconds);
    // Held as a Ref because the waits below may outlast the player; it is tested again after the
    // pop-up.
    engine::Ref<engine::GameObject> player = Player;
    const engine::Health* playerHealth = player ? player->GetComponent<engine::Health>() : nullptr;
    if (!playerHealth || playerHealth->isDead()) co_return;

    if (RateUsManager* manager = RateUsManager::Instance.get()) {
        manager->ShowPopup(RateUsManager::kAskPanel);
        if (!manager->closeLastPanel)
            co_await engine::Until([] {
                // Looked up afresh at each check, so a manager that disappears ends the wait
                // rather than blocking the ending.
                const RateUsManager* m = RateUsManager::Instance.get();
                return !m || m->closeLastPanel;
            });
    }
    engine::GameObject* set = CutsceneStuff.get();
    if (!set || !player) {
        engine::Log::Error(kOwner, ": ", !set ? "CutsceneStuff" : "the player", " is missing; the ending stops.");
        co_return;
    }

    // The scene is set at once, behind the opaque fade.
    engine::Ref<engine::GameObject> fadeCanvas;
    if (engine::Image* fade = FadeInFadeOutImage.get()) {
        if (engine::Transform* canvas = fade->transform().parent()) {
            // Detached before the HUD root is switched off below, so the cover stays up even if
            // its canvas hung under that root.
            canvas->SetParent(nullptr, true);
            fadeCanvas = &canvas->gameObject();
        }
        fade->gameObject().SetActive(true);
        fade->SetAlpha(1);
    }
    if (auto* head = player->GetComponentInChildren<engine::HeadTrack>()) head->followCamera = false;
    engine::Transform& stage = set->transform();
    // The boss goes first because the player's place is measured from it. With the set at z = 10
    // facing +z, the boss stands at 8 and the player at 12, turned back towards the boss.
    transform().SetPositionAndRotation(stage.position() - stage.forward() * kBehindSet, stage.rotation());
    engine::MeleeInput* input = InputOf(tpController.get());
    engine::Ref<engine::ControllerCamera> camera = input ? input->tpCamera : nullptr;
    engine::Ref<engine::Animator> cameraAnimator;
    if (camera) {
        cameraAnimator = camera->gameObject().AddComponent<engine::Animator>();
        cameraAnimator->SetController(cutsceneAnimator);
        // As a child of the set, the camera moves along when the set is raised later.
        camera->transform().SetParent(&stage, true);
    }
    if (engine::GameObject* hud = HudRootOf(input)) hud->SetActive(false);
    player->transform().SetPosition(transform().position() + transform().forward() * kPlayerBeforeBoss);
    boss_kit::FaceAtOnce(player->transform(), transform().position());
    set->SetActive(true);
    engine::Physics::SyncTransforms();
    co_await engine::Seconds(1);

    co_await Fade(1, 0);
    co_await engine::Seconds(2);
    if (engine::GameObject* heal = HealVFX.get()) heal->SetActive(true);
    co_await engine::Seconds(1);
    // It rises.
    SetAnimatorBool("Dead", false);
    co_await engine::Seconds(4);
    co_await Fade(0, 1);

    if (engine::GameObject* panel = EndPanel.get()) panel->SetActive(true);
    // If this child is the fade image, the last Fade writes nothing but still takes its time.
    if (engine::GameObject* canvas = fadeCanvas.get(); canvas && canvas->transform().childCount() > 0)
        engine::Destroy(&canvas->transform().GetChild(0)->gameObject());
    // Read through the Ref again, since the set may have gone during the waits; the raw pointer
    // above is used only before the first of them.
    if (CutsceneStuff) CutsceneStuff->transform().SetPosition(CutsceneStuff->transform().position() + engine::Vector3::Up() * kSetRise);
    if (camera) {
        // The controller camera and the cutscene animator give way first, so that they do not
        // compete with the look-at and the orbit for the same transform.
        camera->SetEnabled(false);
        if (cameraAnimator) engine::Destroy(cameraAnimator.get());
        auto* look = camera->gameObject().AddComponent<engine::LookAt>();
        look->target = CutsceneStuff ? &CutsceneStuff->transform() : nullptr;
        look->smoothing = kLookAtSmoothing;
        auto* orbit = camera->gameObject().AddComponent<RotateAround>();
        orbit->TargetObject = CutsceneStuff;
        orbit->Speed = kOrbitSpeed;
    }
    co_await engine::Seconds(0.5);

    if (camera) camera->transform().SetParent(nullptr, true);
    co_await Fade(1, 0);
    // Written as the last step, so an ending that returned early leaves it unset.
    engine::Prefs::SetInt(kGameEnded, 1);
}
