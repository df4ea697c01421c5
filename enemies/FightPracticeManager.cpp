/*
 * Drives a practice station from prompt to exit. A per-frame check shows the interact button, its
 * click opens a panel, and confirming starts a coroutine that sets up the fight while the screen
 * is black; a second coroutine undoes it the same way. m_practiceRunning admits one practice at a
 * time and gates the exit, while the static isTrainingMode is what the rest of the game reads.
 * InteractButtonClicked keeps the prompt check idle from the click until a cancel or the end of
 * the closing fade.
 */
#include "enemies/FightPracticeManager.h"

#include "app/services/InterstitialAdsManagerScript.h"
#include "enemies/EnemyAI.h"
#include "platform/controller/Health.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/AutoLockOn.h"
#include "player/HUDController.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"
#include "world/InteractionPrompt.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void FightPracticeManager::Start() {
    // A Player already assigned wins; PlayerEvents::Player only fills an empty reference.
    if (!Player) Player = PlayerEvents::Player;
    if (Player) {
        tpController = Player->GetComponent<engine::Motor>();
        tpInput = Player->GetComponent<engine::MeleeInput>();
    }
    isTrainingMode = false;
    // Taken once, one unit above the station; the button would not follow a station that moved
    // later.
    PositionOfInteractButton = transform().position() + engine::Vector3::Up();
    // The arena's spots keep their world poses whatever happens to the station.
    if (PlayerPositionInBattle) PlayerPositionInBattle->SetParent(nullptr, true);
    if (EnemyPositionInBattle) EnemyPositionInBattle->SetParent(nullptr, true);
    Invoke("DelayedStart", kDelayedStart);
}

void FightPracticeManager::DelayedStart() {
    // Wired before the HUD check, so the station can still be opened when the HUD is missing.
    if (auto* button = ButtonOf(InteractButton)) button->onClick.Add(this, &FightPracticeManager::OnInteractButtonClick);
    HUDController* hud = HUDController::instance.get();
    if (!hud) {
        engine::Log::Warning("HUDController is missing.");
        return;
    }
    ExitPracticeButton = hud->ExitPracticeButton;
    PracticeButtonTitle = hud->PracticeButtonTitle;
    // The cast picks the overload without arguments, which ends the practice at once; the one
    // taking an object waits first.
    if (auto* exit = ButtonOf(ExitPracticeButton))
        exit->onClick.Add(this, static_cast<void (FightPracticeManager::*)()>(&FightPracticeManager::ExitPracticeSession));
}

void FightPracticeManager::OnDestroy() {
    // The flag is shared by the whole game: a station gone mid-practice must not leave items free for ever.
    if (m_practiceRunning) isTrainingMode = false;
}

// ---- the prompt ---------------------------------------------------------------------------------------------

bool FightPracticeManager::PromptAllowed() const {
    // Update dereferences Player right after this check, so the null test must stay here.
    if (PlayerDetectSystem::isDetected || !PlayerIsInRange || !Player) return false;
    // Without a motor these tests are skipped and the prompt stays allowed.
    if (tpController && (tpController->customAction || tpController->isAttacking() || tpController->isRolling() ||
                         tpController->isDead()))
        return false;
    return true;
}

void FightPracticeManager::Update() {
    if (InteractionPrompt::SkipsFrame()) return;
    if (InteractButtonClicked) return;
    if (!PromptAllowed()) {
        Show(Canvas, false);
        return;
    }
    const engine::Vector3 toStation = transform().position() - Player->transform().position();
    // At the default 90 the station may lie anywhere in the player's front half. The direction is
    // not flattened, so a height difference widens the angle too.
    if (engine::Vector3::Angle(Player->transform().forward(), toStation) > MaxAngleForInteraction) {
        Show(Canvas, false);
        return;
    }
    Show(Canvas, true);
    Show(InteractButton, true);
    if (InteractButton) InteractionPrompt::PlaceOnScreen(*InteractButton, PositionOfInteractButton);
}

void FightPracticeManager::OnTriggerEnter(engine::Collider& other) {
    // Compares the collider's own object, so a collider on one of the player's child objects does
    // not count.
    if (Player && &other.gameObject() == Player.get()) PlayerIsInRange = true;
}

void FightPracticeManager::OnTriggerExit(engine::Collider& other) {
    if (Player && &other.gameObject() == Player.get()) PlayerIsInRange = false;
}

// ---- the panel ----------------------------------------------------------------------------------------------

void FightPracticeManager::OnInteractButtonClick() {
    Show(PracticePanel, true);
    // The exit brings the player back to this spot. Only the position is kept; the rotation is
    // worked out on return.
    if (Player) PlayerPositionBeforePractice = Player->transform().position();
    // Stops Update, which would otherwise show the button again on the next frame.
    InteractButtonClicked = true;
    Show(InteractButton, false);
}

void FightPracticeManager::CancelPracticeFight() {
    isTrainingMode = false;
    Show(PracticePanel, false);
    InteractButtonClicked = false;
    Show(InteractButton, true);
}

void FightPracticeManager::StartPracticeFight() {
    // A second confirmation during the fade would spawn another enemy and overwrite the handle of
    // the first entry routine.
    if (m_practiceRunning) return;
    Show(PracticePanel, false);
    isTrainingMode = true;
    m_practiceRunning = true;
    m_entry = StartRoutine(EnablePracticeFadeInOutCanvas());
}

// ---- entering ---------------------------------------------------------------------------------------------

void FightPracticeManager::SetFade(float alpha) {
    if (FadeInFadeOutImage) FadeInFadeOutImage->SetAlpha(alpha);
}

void FightPracticeManager::PlacePlayer(const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (!Player) return;
    Player->transform().SetPositionAndRotation(position, rotation);
    // Pushes the jump into physics now, so that queries made before the next physics step already
    // find the player at the new place.
    engine::Physics::SyncTransforms();
    if (auto* events = Player->GetComponent<PlayerEvents>()) events->ResetCamera();
}

void FightPracticeManager::SetPlayerRecovery(float perSecond) {
    if (tpController) tpController->healthRecovery = perSecond;
}

void FightPracticeManager::SetLockOn(bool on) {
    if (!Player) return;
    if (auto* lockOn = Player->GetComponent<AutoLockOn>()) lockOn->SetEnabled(on);
}

// The fade image shows and its alpha rises from 0 by frame time / FadeIn each frame until it is above 1.
engine::Routine FightPracticeManager::FadeToBlack() {
    if (FadeInFadeOutImage) FadeInFadeOutImage->gameObject().SetActive(true);
    float alpha = 0;
    SetFade(alpha);
    // With FadeIn 0.5 and frames of 0.125 s alpha runs 0.25, 0.5, 0.75, 1, 1.25: five frames, as
    // exactly 1 still loops. While deltaTime is 0 the fade holds.
    while (alpha <= 1) {
        co_await engine::NextFrame();
        alpha += engine::Time::deltaTime() / FadeIn;
        SetFade(alpha);
    }
}

// From 1 the alpha falls by frame time / FadeOut each frame; below 0 the image hides.
engine::Routine FightPracticeManager::FadeBack() {
    float alpha = 1;
    while (alpha >= 0) {
        co_await engine::NextFrame();
        alpha -= engine::Time::deltaTime() / FadeOut;
        SetFade(alpha);
    }
    if (FadeInFadeOutImage) FadeInFadeOutImage->gameObject().SetActive(false);
}

// Everything between the two fades happens behind the black image, so the spawn and the jump are
// not seen.
engine::Routine FightPracticeManager::EnablePracticeFadeInOutCanvas() {
    co_await FadeToBlack();
    Show(ExitPracticeButton, true);
    Show(PracticeButtonTitle, true);
    Show(VFX, false);
    // Without a prefab or a spot the practice still starts, but then only the exit button can end
    // it.
    if (PracticeEnemyPrefab && EnemyPositionInBattle) {
        PracticeEnemy = engine::Instantiate(PracticeEnemyPrefab, EnemyPositionInBattle->position(),
                                            EnemyPositionInBattle->rotation());
        if (auto* health = PracticeEnemy ? PracticeEnemy->GetComponent<engine::Health>() : nullptr)
            health->onDead.Add(
                this, static_cast<void (FightPracticeManager::*)(engine::GameObject&)>(&FightPracticeManager::ExitPracticeSession));
    } else {
        engine::Log::Warning("The practice enemy or its spot is not assigned.");
    }
    if (PlayerPositionInBattle) PlacePlayer(PlayerPositionInBattle->position(), PlayerPositionInBattle->rotation());
    SetPlayerRecovery(kPracticeHealthRecovery);
    Show(BlockedPath, true);
    co_await FadeBack();
}

// ---- leaving ----------------------------------------------------------------------------------------------

void FightPracticeManager::ExitPracticeSession(engine::GameObject&) { Invoke("ExitPracticeSession", kExitAfterEnemyDeath); }

// One exit per practice: an exit button pressed within the 4 s after the enemy's death ends it once.
void FightPracticeManager::ExitPracticeSession() {
    if (!m_practiceRunning) return;
    m_practiceRunning = false;
    // m_practiceRunning stops a late call for this practice; cancelling stops it from ending the
    // next one, should that start before the delay is over.
    CancelInvoke("ExitPracticeSession");
    // The exit button already shows while the entry fades back. Left running, that fade would
    // lower the alpha that the closing fade raises.
    StopRoutine(m_entry);
    isTrainingMode = false;
    Show(ExitPracticeButton, false);
    Show(PracticeButtonTitle, false);
    StartRoutine(FinishPracticeFadeInOutCanvas());
}

engine::Routine FightPracticeManager::FinishPracticeFadeInOutCanvas() {
    co_await FadeToBlack();
    Show(BlockedPath, false);
    Show(VFX, true);
    // Lock-on stays off while the enemy is removed and the player is moved, and returns once both
    // are done.
    SetLockOn(false);
    if (PracticeEnemy) {
        auto* health = PracticeEnemy->GetComponent<engine::Health>();
        // After the exit button the enemy may still be alive and fighting, so it drops its
        // opponent before it is destroyed; a dead one skips this.
        if (health && !health->isDead())
            if (auto* enemy = PracticeEnemy->GetComponent<EnemyAI>()) enemy->ForgetOpponentForTrainingEnemy();
        if (health)
            health->onDead.Remove(
                this, static_cast<void (FightPracticeManager::*)(engine::GameObject&)>(&FightPracticeManager::ExitPracticeSession));
        engine::Destroy(PracticeEnemy.get());
    }
    if (Player) {
        // Turns the player towards the station, level with the ground: from (0, 0, 0) to a station
        // at (3, 1, 4) the facing is (3, 0, 4). Standing right on the station gives no direction,
        // so the current rotation is kept.
        engine::Vector3 facing = transform().position() - PlayerPositionBeforePractice;
        facing.y = 0;
        const engine::Quaternion turn = facing.SqrMagnitude() > 1e-10f ? engine::Quaternion::LookRotation(facing)
                                                                       : Player->transform().rotation();
        PlacePlayer(PlayerPositionBeforePractice, turn);
    }
    SetPlayerRecovery(0);
    SetLockOn(true);
    co_await engine::Seconds(kPauseBeforeFadeOut);
    co_await FadeBack();
    // Only now may Update judge the prompt again, after the screen is clear.
    InteractButtonClicked = false;
    Show(InteractButton, true);
    if (InterstitialAdsManagerScript::Instance) InterstitialAdsManagerScript::Instance->ShowAd();
    else engine::Log::Warning("InterstitialAdsManagerScript is missing.");
}
