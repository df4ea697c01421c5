/*
 * Opens a gate on a button press or a direct call, and restores it as open on a later load if it
 * is set to remember. Start settles the stored lock and opened flags first; a remembered gate
 * takes OpenGateQuick and skips the prompt setup. Otherwise collisions set the range flag, Update
 * turns it into the prompt, and OnButtonClick starts the opening and takes control from the
 * player. UnlockPlayerMovement gives control back after a share of the sound, or from OnDestroy if
 * the gate goes earlier.
 */
#include "world/GateOpenSystem.h"

#include "app/NotificationCentre.h"
#include "app/RemoteConfigInitial.h"
#include "app/StoredValues.h"
#include "app/services/InterstitialAdsManagerScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Motor.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Selectable.h"
#include "player/PlayerEvents.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "GateOpenSystem";

PlayerEvents* Hub(const InteractionPrompt& prompt) {
    engine::GameObject* player = prompt.player();
    return player ? player->GetComponent<PlayerEvents>() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// The scene's Locked is only the starting value: a stored 1 overrides it, and a missing key is
// stored as 0.
void GateOpenSystem::Start() {
    if (Locked) {
        if (stored_values::Int(kOwner, LockKey(), 0) == 1) Locked = false;
        else if (!Prefs::HasKey(LockKey())) Prefs::SetInt(LockKey(), 0);
    }
    if (UseOpenedGatePlayerPrefs && stored_values::Int(kOwner, OpenedKey(), 0) == 1) {
        OpenGateQuick();
        // Such a gate is destroyed shortly, so it needs no player, button listener or closing
        // rotations.
        return;
    }
    SetParent();
    SetActive(Canvas, false);
    m_prompt.TakePlayer(kOwner);
    PositionOfButton = InteractButtonPosition ? InteractButtonPosition->position()
                                              : transform().position() + prompt_kinds::Gate.anchorOffset;
    // Taken while the doors are still shut, as CloseGateQuick turns them back to these rotations.
    if (LeftDoor) LeftGateCloseRotation = LeftDoor->transform().rotation();
    if (RightDoor) RightGateCloseRotation = RightDoor->transform().rotation();
    // The player's range comes from collision callbacks, which a trigger collider would not raise.
    if (engine::BoxCollider* box = Box()) box->isTrigger = false;
    if (auto* button = InteractButton ? InteractButton->GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(this, &GateOpenSystem::OnButtonClick);
}

void GateOpenSystem::Update() {
    InteractionPrompt::Frame frame;
    frame.inRange = playerIsInRange;
    frame.used = InteractButtonClicked;
    // A locked gate offers nothing until its quest unlocks it; a key gate offers its button and refuses.
    frame.unchanged = Locked && !KeyRequiredGate;
    const auto change = m_prompt.Decide(prompt_kinds::Gate, frame, transform().position(), MaxAngleForInteraction);
    InteractionPrompt::Apply(change, prompt_kinds::Gate, Canvas.get(), InteractButton.get(), PositionOfButton);
}

bool GateOpenSystem::IsPlayer(const engine::Collision& collision) const {
    return PlayerEvents::Player && collision.collider && &collision.gameObject() == PlayerEvents::Player.get();
}

void GateOpenSystem::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision)) playerIsInRange = true;
}

void GateOpenSystem::OnCollisionExit(const engine::Collision& collision) {
    if (!IsPlayer(collision)) return;
    playerIsInRange = false;
    SetActive(Canvas, false);
    SetActive(MessageCanvas, false);
}

engine::BoxCollider* GateOpenSystem::Box() const { return GetComponent<engine::BoxCollider>(); }

// Sets both copies: the field lets Update offer the prompt now, and the stored 1 serves later
// loads and the keeper's Decide. The doors stay shut until OnButtonClick.
void GateOpenSystem::UnlockGate() {
    Locked = false;
    Prefs::SetInt(LockKey(), 1);
}

void GateOpenSystem::OnButtonClick() {
    // The store is asked besides the field, so a key gate whose lock is stored as 1 opens even
    // while Locked is still true. A locked gate without a key is not refused here; Update merely
    // keeps its prompt from changing.
    if (Locked && KeyRequiredGate && stored_values::Int(kOwner, LockKey(), 0) == 0) {
        SetActive(MessageCanvas, true);
        return;
    }
    if (KeyRequiredGate) NotificationCentre::ShowMessage(GateName + std::string(kKeyUsed));
    // Written for each opened gate, but Start heeds it only when UseOpenedGatePlayerPrefs is set.
    Prefs::SetInt(OpenedKey(), 1);
    InteractButtonClicked = true;
    SetActive(Canvas, false);

    PlayerEvents* hub = Hub(m_prompt);
    engine::Motor* motor = m_prompt.motor();
    engine::GameObject* player = m_prompt.player();
    engine::AudioSource* source = GateOpenSoundAudioSource.get();
    const engine::AudioClipRef& sound = BigGate ? BigGateOpenSound : SmallGateOpenSound;
    if (source) source->clip = sound;
    if (engine::Animator* animator = GateAnimator.get()) animator->SetTrigger(BigGate ? kOpenGate : kOpenSmallGate);
    if (BigGate) {
        // The player keeps walking forward through the opening.
        if (hub) hub->WalkOnly(true);
        if (motor) motor->walkForwardOnly = true;
        if (hub) hub->ChangeCameraState(kBigGateCamera, false);
    } else {
        if (hub) hub->DisableMovement();
        // The body turns kinematic before its capsule goes off, as a body under gravity with no
        // collider would fall through the floor.
        if (auto* body = player ? player->GetComponent<engine::Rigidbody>() : nullptr) body->isKinematic = true;
        if (auto* capsule = player ? player->GetComponent<engine::CapsuleCollider>() : nullptr) capsule->SetEnabled(false);
    }
    if (source) source->Play();
    // Switched off before the bake, so that navigation is built with the way free.
    if (engine::BoxCollider* box = Box()) box->SetEnabled(false);
    RebakeNavigation();

    // A 4 s sound gives control back after 3 s; without a sound the length is 0 and both calls are
    // due at once.
    const double length = sound ? sound->length : 0;
    Invoke("UnlockPlayerMovement", kControlBackShare * length);
    Invoke("ShowInterstitialAd", kControlBackShare * length);
    // Raised as the opening starts, not when the doors have come to rest.
    OnGateOpened.Raise();
}

// Undoes both branches of OnButtonClick without asking which one ran. The capsule returns before
// the body stops being kinematic, the reverse of the order in which they were taken.
void GateOpenSystem::UnlockPlayerMovement() {
    engine::GameObject* player = m_prompt.player();
    if (!player) return;
    if (auto* capsule = player->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
    if (auto* body = player->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    PlayerEvents* hub = Hub(m_prompt);
    if (hub) hub->EnableMovement();
    engine::Motor* motor = m_prompt.motor();
    if (motor) motor->lockMovement = false;
    if (hub) hub->WalkOnly(false);
    if (motor) motor->walkForwardOnly = false;
    if (hub) hub->ChangeToDefaultCameraState();
}

void GateOpenSystem::ShowInterstitialAd() {
    if (!interstitialAd || !RemoteConfigInitial::InterstitialActive()) return;
    if (InterstitialAdsManagerScript* ads = InterstitialAdsManagerScript::Instance.get()) ads->ShowAd();
    else engine::Log::Warning("InterstitialAdsManagerScript is missing.");
}

// Does not hold the player, so it schedules no UnlockPlayerMovement.
void GateOpenSystem::OpenGateQuick() {
    engine::Log::Info(kOwner, ": ", GateName, " stands open.");
    if (engine::Animator* animator = GateAnimator.get()) animator->SetTrigger(kOpenGateQuick);
    // The gate's parent goes under its block before the gate itself goes, both at 0.2 s.
    Invoke("SetParent", kQuickOpenSeconds);
    if (Canvas) engine::Destroy(Canvas.get());
    if (GateOpenSoundAudioSource) engine::Destroy(GateOpenSoundAudioSource.get());
    engine::Destroy(&gameObject(), kQuickOpenSeconds);
    // Open from the start: the way through is free at once.
    if (engine::BoxCollider* box = Box()) box->SetEnabled(false);
    RebakeNavigation();
    OnGateOpened.Raise();
}

// Moves the gate's parent, not the gate itself. A missing ParentObject is refused, since a null
// parent would put it at the scene's root.
void GateOpenSystem::SetParent() {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    if (!ParentObject) {
        engine::Log::Warning(kOwner, ": ParentObject is missing on ", name(), ".");
        return;
    }
    parent->SetParent(ParentObject.get(), true);
}

// Bars the way again for a gate that is not remembered; a remembered one is removed instead.
void GateOpenSystem::ReEnableBoxCollider() {
    if (!UseOpenedGatePlayerPrefs) {
        if (engine::BoxCollider* box = Box()) box->SetEnabled(true);
        RebakeNavigation();
        return;
    }
    RemoveGate(0);
}

// Turns the doors back but leaves the box as it is; ReEnableBoxCollider deals with that. A big
// gate is removed right after.
void GateOpenSystem::CloseGateQuick() {
    if (engine::Animator* animator = GateAnimator.get()) animator->SetTrigger(kNullAnimation);
    if (LeftDoor) LeftDoor->transform().SetRotation(LeftGateCloseRotation);
    if (RightDoor) RightDoor->transform().SetRotation(RightGateCloseRotation);
    if (BigGate) RemoveGate(0);
}

void GateOpenSystem::RemoveGate(double delay) {
    if (Canvas) engine::Destroy(Canvas.get());
    if (GateOpenSoundAudioSource) engine::Destroy(GateOpenSoundAudioSource.get());
    engine::Destroy(&gameObject(), delay);
}

// A gate removed while it still holds the player would leave the player held for good.
void GateOpenSystem::OnDestroy() {
    // A gate destroyed 1 s into a 3 s wait frees the player at that moment. The pending call is
    // cancelled first so that the release runs once.
    if (!IsInvoking("UnlockPlayerMovement")) return;
    CancelInvoke("UnlockPlayerMovement");
    UnlockPlayerMovement();
}

// Each caller switches the box beforehand, so the bake works from the gate's new state.
void GateOpenSystem::RebakeNavigation() { engine::Engine::Current().System<engine::NavigationSystem>().Bake(); }
