/*
 * Keeps one enemy's overhead canvas in step with its state. Start takes the enemy from the parent
 * object, hides the indicators and subscribes to the health and preference events. From then on
 * two paths run side by side: the events switch single indicators, while Update switches the whole
 * canvas by lock-on and moves it over the head. Without a parent, Start stops early, Enemy stays
 * empty and Update does nothing.
 */
#include "enemies/EnemyHUD.h"

#include <string>

#include "app/DisableOnLowEndDevices.h"
#include "enemies/EnemyPreferences.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/ControllerHud.h"
#include "platform/controller/Health.h"
#include "platform/effects/Camera.h"
#include "platform/ui/Graphic.h"
#include "player/AutoLockOn.h"

namespace {

// Accepts an empty reference, so a prefab may leave out any of the indicators.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Reads the object's own switch, so an indicator counts as shown even while the canvas around it
// is hidden.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

void EnemyHUD::Start() {
    engine::Transform* parent = transform().parent();
    if (!parent) {
        engine::Log::Warning("EnemyHUD on ", name(), " has no enemy above it.");
        return;
    }
    Enemy = parent->gameObject();
    animator = Enemy->GetComponent<engine::Animator>();
    EnemyHealthController = Enemy->GetComponent<engine::Health>();
    enemyPreferences = Enemy->GetComponent<EnemyPreferences>();
    // Bone lookup needs a humanoid rig. Other enemies anchor the canvas to the staggered effect,
    // or to this object if that is missing too, so Start always leaves Head with a target.
    engine::Transform* head = animator && animator->isHuman() ? animator->GetBoneTransform(engine::HumanBodyBones::Head)
                                                             : nullptr;
    Head = head ? head : (StaggeredEffect ? &StaggeredEffect->transform() : &transform());

    if (enemyPreferences) {
        EnemyCriticalHealth = enemyPreferences->CriticalHealth;
        ShowHealthBar = enemyPreferences->ShowHealthBar;
    }
    // Switches at most the first two children of the canvas, and copes with a canvas that has
    // fewer.
    if (HealthCanvas)
        for (int i = 0; i < 2 && i < HealthCanvas->transform().childCount(); ++i)
            HealthCanvas->transform().GetChild(i)->gameObject().SetActive(ShowHealthBar);

    Show(StaggeredEffect, false);
    Show(FinisherMoveImage, false);
    Show(BackstabFinisherImage, false);
    Show(UnInterruptedImage, false);

    if (EnemyHealthController) EnemyHealthController->onReceiveDamage.Add(this, &EnemyHUD::onReceiveDamage);
    if (enemyPreferences) {
        enemyPreferences->OnPlayerBehind.Add(this, &EnemyHUD::EnableBackstabFinisherImage);
        enemyPreferences->OnPlayerNotBehind.Add(this, &EnemyHUD::DisableBackstabFinisherImage);
        enemyPreferences->OnStaggered.Add(this, &EnemyHUD::OnEnemyStaggered);
        enemyPreferences->OnUnStaggered.Add(this, &EnemyHUD::OnEnemyUnStaggered);
        enemyPreferences->OnUnInterrupted.Add(this, &EnemyHUD::OnUnInterruptedAttack);
    }
    // A boss gets no level text and no health bar connection here. Update still switches its
    // canvas with the lock-on, if one is assigned.
    if (!isBoss) {
        Show(HealthCanvas, false);
        if (LevelText && enemyPreferences) LevelText->text = "Lv. " + std::to_string(enemyPreferences->Level);
        // The wait lets EnemyPreferences::Start set the maximum and refill the health first,
        // whichever of the two Start calls comes earlier.
        Invoke("UpdateHealthBarValues", kHealthBarRefreshDelay);
    }
}

void EnemyHUD::Update() {
    // Skips the lock-on check as well as the placement. With a period of 3, frames 0, 3 and 6 do
    // the work, so the canvas can react up to two frames late.
    if (DisableOnLowEndDevices::isLowEndDevice && engine::Time::frameCount() % kLowEndFramePeriod != 0) return;
    if (!HealthCanvas || !Enemy) return;
    // With nothing locked on this is false, which hides the canvas.
    const bool target = AutoLockOn::currentEnemy && AutoLockOn::currentEnemy.get() == Enemy.get();
    if (!HealthCanvas->activeSelf() && target) HealthCanvas->SetActive(true);
    else if (HealthCanvas->activeSelf() && !target) HealthCanvas->SetActive(false);
    // Asks again after the switch above, so a canvas just turned on is placed in the same frame
    // and does not flash at its old spot.
    if (HealthCanvas->activeSelf()) PlaceOnScreen();
}

void EnemyHUD::PlaceOnScreen() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !Head) return;
    // The offset is a division: 3 lifts the point a third of a unit above the head, and a larger
    // value brings it lower. ExtraDownwardPosition must not be zero.
    engine::Vector3 point = camera->WorldToScreenPoint(Head->position() + transform().up() / ExtraDownwardPosition);
    // The projected z is the distance from the camera, which has no use as a canvas position.
    point.z = 0;
    HealthCanvas->transform().SetPosition(point);
}

// FinisherAvailable is looked at only when damage arrives, so the finisher image appears with a
// hit. The same hit takes the back-stab image away.
void EnemyHUD::onReceiveDamage(const engine::DamageRecord&) {
    // Once offered the finisher stays shown for the rest of the enemy's life.
    if (!Shown(FinisherMoveImage) && enemyPreferences && enemyPreferences->FinisherAvailable) Show(FinisherMoveImage, true);
    if (Shown(BackstabFinisherImage)) Show(BackstabFinisherImage, false);
}

void EnemyHUD::EnableBackstabFinisherImage() {
    if (!Shown(BackstabFinisherImage)) Show(BackstabFinisherImage, true);
    // The first chance at a back-stab also starts the stealth tutorial, unless either flag says it
    // is no longer needed.
    if (!TutorialScript::TutorialShowed && !TutorialScript::StealthGopherTutorialDone)
        TutorialScript::StartStealthGopherTutorial();
}

void EnemyHUD::DisableBackstabFinisherImage() { Show(BackstabFinisherImage, false); }
void EnemyHUD::OnEnemyStaggered() { Show(StaggeredEffect, true); }
void EnemyHUD::OnEnemyUnStaggered() { Show(StaggeredEffect, false); }

// The warning shows as long as its sound plays.
void EnemyHUD::OnUnInterruptedAttack() {
    Show(UnInterruptedImage, true);
    // Stays zero when there is no image, audio source or clip, and the warning is then hidden
    // without a wait.
    double seconds = 0;
    if (UnInterruptedImage)
        if (auto* sound = UnInterruptedImage->GetComponent<engine::AudioSource>()) {
            if (sound->clip) seconds = sound->clip->length;
            sound->Play();
        }
    Invoke("DisableUnInterruptedImage", seconds);
}

void EnemyHUD::DisableUnInterruptedImage() { Show(UnInterruptedImage, false); }

// Reached through the delayed call in Start; does nothing if the widget or the health component is
// missing.
void EnemyHUD::UpdateHealthBarValues() {
    auto* widget = GetComponent<engine::ControllerHud>();
    if (widget && EnemyHealthController) widget->Connect(*EnemyHealthController);
}
