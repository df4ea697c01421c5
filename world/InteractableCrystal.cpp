/*
 * The trigger callbacks record whether the player is inside, and Update turns that into a visible
 * button. A tap reaches a reward method of the derived kind, directly or through ShowAd; that
 * method calls Use to close the crystal and Dimming to fade it. InteractButtonClicked is the
 * turning point: once it is set, Update no longer touches the canvas or the button.
 */
#include "world/InteractableCrystal.h"

#include <algorithm>

#include "app/services/RewardAdsManagerScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Motor.h"
#include "platform/effects/Camera.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Selectable.h"
#include "player/PlayerEvents.h"
#include "world/InteractionPrompt.h"

void InteractableCrystal::Start() {
    // Without a player here tpController stays empty: PlayerDead then answers true, IsPlayer
    // false, and the button is not shown.
    if (PlayerEvents::Player) tpController = PlayerEvents::Player->GetComponent<engine::Motor>();
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->material().SetColor(kColor, CrystalColor());
    if (Canvas) Canvas->SetActive(false);
    PositionOfInteractButton = transform().position() + engine::Vector3{0, kButtonAnchorHeight, 0};
}

void InteractableCrystal::Update() {
    if (InteractButtonClicked || InteractionPrompt::SkipsFrame() || !Canvas) return;
    if (PlayerDead() || !PlayerIsInRange) {
        Canvas->SetActive(false);
        return;
    }
    Canvas->SetActive(true);
    if (InteractButton) InteractionPrompt::PlaceOnScreen(InteractButton->gameObject(), PositionOfInteractButton);
}

bool InteractableCrystal::IsPlayer(const engine::Collider& other) const {
    // Compares the object itself, so other things that enter the volume do not count.
    return tpController && &other.gameObject() == &tpController->gameObject();
}

void InteractableCrystal::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) PlayerIsInRange = true;
}

void InteractableCrystal::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) PlayerIsInRange = false;
}

bool InteractableCrystal::PlayerDead() const { return !tpController || tpController->isDead(); }

void InteractableCrystal::HideButton() {
    if (InteractButton) InteractButton->gameObject().SetActive(false);
}

void InteractableCrystal::ShowAd() {
    // A button hidden here does not come back if the ad fails; one left in place can be tapped
    // again.
    if (ButtonGoesAtTap()) {
        InteractButtonClicked = true;
        HideButton();
    }
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, &InteractableCrystal::RemoveOnAdCompletedListener);
    RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get();
    if (!ads) {
        engine::Log::Warning(typeName(), ": RewardAdsManagerScript is missing.");
        // The event is shared by the class, so the listener must not stay behind when no ad was
        // requested.
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &InteractableCrystal::RemoveOnAdCompletedListener);
        return;
    }
    // An ad that pays after the crystal is gone (a scene change during the ad) gives nothing.
    engine::Ref<InteractableCrystal> self = this;
    ads->ShowAd([self] {
        if (self) self->OnInteractButtonClick();
    });
}

void InteractableCrystal::RemoveOnAdCompletedListener(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &InteractableCrystal::RemoveOnAdCompletedListener);
}

// The crystal counts as used even when showEffect is false. The effect is attached to the chest
// bone, or to the player's root if there is no animator or no such bone.
void InteractableCrystal::Use(bool showEffect) {
    InteractButtonClicked = true;
    HideButton();
    if (showEffect && Effect() && tpController) {
        auto* animator = tpController->GetComponent<engine::Animator>();
        engine::Transform* chest = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Chest) : nullptr;
        engine::Instantiate(Effect(), chest ? chest : &tpController->transform());
    }
}

void InteractableCrystal::Dimming() {
    // Stops a dim already under way, so two do not set the colours in turn.
    StopAllRoutines();
    StartRoutine(Dim());
    Invoke("DisableCrystalImmediate", kDisableDelay);
}

// One number drives ray alpha, light intensity and body grey: 0.25 gives alpha 0.25, intensity
// 0.25 and a body of (0.25, 0.25, 0.25, 1). The body's own colour is therefore replaced at the
// first step.
void InteractableCrystal::SetColours(float brightness) {
    const engine::Color ray = RayColor().WithAlpha(brightness);
    if (VerticalRay) VerticalRay->startColor = ray;
    if (FireFlies) FireFlies->startColor = ray;
    if (Light) Light->intensity = brightness;
    if (auto* renderer = GetComponent<engine::Renderer>())
        renderer->material().SetColor(kColor, {brightness, brightness, brightness, 1});
}

engine::Routine InteractableCrystal::Dim() {
    for (double elapsed = engine::Time::deltaTime(); elapsed <= kDimSeconds; elapsed += engine::Time::deltaTime()) {
        SetColours(1 - float(std::clamp(elapsed, 0.0, 1.0)));
        co_await engine::NextFrame();
    }
    // The last pass of the loop can stop short, for example at 0.98 s with brightness 0.02, so
    // full darkness is set here.
    SetColours(0);
    for (const auto& collider : BoxColliders)
        if (collider) engine::Destroy(collider.get());
    // The crystal's first two children are the parts that vanish.
    for (int child = 0; child < 2 && child < transform().childCount(); ++child)
        engine::Destroy(&transform().GetChild(child)->gameObject());
    // Comes last and removes only this component; the crystal's object stays in the level, dark.
    engine::Destroy(this);
}

void InteractableCrystal::DisableCrystalImmediate() { SetColours(0); }
