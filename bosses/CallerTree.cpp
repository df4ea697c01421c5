/*
 * Runs a tree that glows near the player and can be rung once for a friendly hunter. Update
 * compares the distance and starts Wake or Sleep, while the trigger callbacks decide whether the
 * ring button is offered. A click settles the price, asks the arena for the hunter and starts
 * Sleep a last time. InteractButtonClicked ties these together: it stops Update and tells Sleep to
 * strip the tree.
 */
#include "bosses/CallerTree.h"

#include "app/ChingsAndDivineChings.h"
#include "app/SceneNames.h"
#include "app/StoredValues.h"
#include "bosses/BattleGround.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/device/Analytics.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Selectable.h"
#include "player/PlayerEvents.h"
#include "world/InteractionPrompt.h"

namespace {

constexpr std::string_view kOwner = "CallerTree";
constexpr engine::Color kDark{0, 0, 0, 1};

// t is not clamped; the fades pass values from 0 to just below 1. From 0 to 0.8 at t 0.25 gives
// 0.2.
engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// 0 until the first ring is stored, then 1, which means that rings cost.
int FirstTimeUsed() { return stored_values::Int(kOwner, CallerTree::kUsingCallerTreeFirstTime, 0); }

}  // namespace

void CallerTree::Start() {
    // Kept because Sleep sets the light's intensity to 0 and Wake needs the scene's value to
    // restore it.
    if (engine::Light* light = Light.get()) LightIntensity = light->intensity;
    engine::GameObject* player = PlayerEvents::Player.get();
    tpController = player ? player->GetComponent<engine::Motor>() : nullptr;
    if (engine::GameObject* canvas = Canvas.get()) canvas->SetActive(false);
    ShowPriceBadge(FirstTimeUsed() == 1);
    PositionOfInteractButton = transform().position() + engine::Vector3::Up();
    if (engine::GameObject* button = InteractButton.get())
        if (auto* b = button->GetComponent<engine::Button>()) b->onClick.Add(this, &CallerTree::OnInteractButtonClick);
    thisIsLegacyDungeon = engine::SceneManager::GetActiveScene().name() == scene_names::kLegacyDungeon;
    Invoke("DelayedStart", kDelayedStart);
}

void CallerTree::DelayedStart() {
    renderer = GetComponent<engine::Renderer>();
    // Must be read before any fade darkens the material, so Update waits for
    // startFunctionExecuted.
    originalColor = TreeColour();
    startFunctionExecuted = true;
}

void CallerTree::ShowPriceBadge(bool shown) {
    engine::GameObject* button = InteractButton.get();
    if (button && button->transform().childCount() > 0) button->transform().GetChild(0)->gameObject().SetActive(shown);
}

engine::Color CallerTree::TreeColour() const {
    const engine::Renderer* tree = renderer.get();
    // The glow sits in the second material. Without one the tree counts as black, and Glow leaves
    // it untouched.
    if (!tree || tree->materials.size() < 2 || !tree->materials[1]) return kDark;
    return tree->materials[1]->GetColor(kEmissionColor);
}

void CallerTree::Glow(const engine::Color& tree, const engine::Color& bell) {
    if (engine::Renderer* r = renderer.get(); r && r->materials.size() > 1 && r->materials[1])
        r->materials[1]->SetColor(kEmissionColor, tree);
    if (engine::Renderer* b = BellRenderer.get()) b->material().SetColor(kEmissionColor, bell);
}

void CallerTree::Update() {
    if (!startFunctionExecuted || InteractButtonClicked || InteractionPrompt::SkipsFrame()) return;
    engine::GameObject* player = PlayerEvents::Player.get();
    if (!player) return;
    const float d = engine::Vector3::PlanarDistance(transform().position(), player->transform().position());
    // The two flags hold opposite values, so each crossing starts one fade and not a new one every
    // frame. At exactly 5 m nothing changes. TreeEnabled begins true, so a tree far from the
    // player goes dark on its first check.
    if (TreeDisabled && d < kWakeDistance) {
        StopAllRoutines();
        StartRoutine(Wake());
    } else if (TreeEnabled && d > kWakeDistance) {
        StopAllRoutines();
        StartRoutine(Sleep());
    }
    engine::GameObject* canvas = Canvas.get();
    if (!canvas) return;
    const engine::Motor* motor = tpController.get();
    // Checked every frame, so the button also goes away when the player dies inside the volume.
    const bool offered = PlayerIsInRange && motor && !motor->isDead();
    canvas->SetActive(offered);
    if (offered)
        if (engine::GameObject* button = InteractButton.get())
            InteractionPrompt::PlaceOnScreen(*button, PositionOfInteractButton);
}

bool CallerTree::IsPlayer(const engine::Collider& other) const {
    const engine::GameObject* player = PlayerEvents::Player.get();
    // Only a collider on the player's own object counts, not one on a child object.
    return player && &other.gameObject() == player;
}

void CallerTree::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    const BattleGround* arena = battleGroundScript.get();
    // Decided at the moment of entry and kept until the player leaves.
    PlayerIsInRange = thisIsLegacyDungeon || (arena && arena->FightStarted);
}

void CallerTree::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) PlayerIsInRange = false;
}

engine::Routine CallerTree::Wake() {
    // Swapped before the first wait, so that Update does not start this fade again while it runs.
    TreeEnabled = true;
    TreeDisabled = false;
    if (engine::ParticleSystem* fog = Fog.get()) fog->Play();
    if (engine::ParticleSystem* flies = FireFlies.get()) flies->Play();
    // About one scaled second. With frames of 0.25 s, t takes 0, 0.25, 0.5 and 0.75 and the loop
    // ends at 1, so the full colour is set after it. The light does not fade but is at full
    // strength from the first frame.
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / float(kGlowSeconds)) {
        Glow(Lerp(kDark, originalColor, t), Lerp(kDark, originalColor, t));
        if (engine::Light* light = Light.get()) light->intensity = LightIntensity;
        co_await engine::NextFrame();
    }
    if (engine::TrailRenderer* t = trail.get()) t->SetEmitting(false);
    Glow(originalColor, originalColor);
    if (engine::Light* light = Light.get()) light->intensity = LightIntensity;
}

engine::Routine CallerTree::Sleep() {
    TreeEnabled = false;
    TreeDisabled = true;
    if (engine::ParticleSystem* fog = Fog.get()) fog->Stop();
    if (engine::ParticleSystem* flies = FireFlies.get()) flies->Stop();
    // Starts from the present colour, so a ring during an unfinished wake does not first jump to
    // full glow.
    const engine::Color from = TreeColour();
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / float(kGlowSeconds)) {
        Glow(Lerp(from, kDark, t), Lerp(from, kDark, t));
        if (engine::Light* light = Light.get()) light->intensity = 0;
        co_await engine::NextFrame();
    }
    if (engine::TrailRenderer* t = trail.get()) t->SetEmitting(true);
    Glow(kDark, kDark);
    if (engine::Light* light = Light.get()) light->intensity = 0;
    if (!InteractButtonClicked) co_return;
    // Rung: the tree is stripped for the rest of the scene.
    for (const auto& box : BoxColliders)
        if (engine::BoxCollider* b = box.get()) engine::Destroy(b);
    // Removes the first two children at most, the higher index first so that the lower one stays
    // valid. Without children i starts at -1 and nothing is removed.
    for (int i = std::min(transform().childCount(), 2) - 1; i >= 0; --i)
        engine::Destroy(&transform().GetChild(i)->gameObject());
    engine::Destroy(this);
}

void CallerTree::OnInteractButtonClick() {
    engine::GameObject* player = PlayerEvents::Player.get();
    // Read once, before the free ring stores its 1 below; otherwise that same ring would count as
    // a paid one.
    const bool paidRing = FirstTimeUsed() == 1;
    // A refused ring leaves everything as it was, so the player can try again. A balance of 1 is
    // enough and drops to 0.
    if (paidRing && stored_values::Int(kOwner, ChingsAndDivineChings::kDivineChings, 0) <= 0) {
        if (auto* hub = player ? player->GetComponent<PlayerEvents>() : nullptr) hub->PlayAudio2D(hub->ErrorSFX);
        return;
    }
    if (paidRing) {
        if (auto* wallet = player ? player->GetComponent<ChingsAndDivineChings>() : nullptr) wallet->DecreaseDivineChings(1);
        else engine::Log::Warning(kOwner, ": the player's wallet is missing.");
    } else {
        engine::Prefs::SetInt(kUsingCallerTreeFirstTime, 1);
        ShowPriceBadge(true);
    }
    engine::Analytics::CustomEvent("Caller Tree Clicked");
    // Must be set before Sleep starts. Update would otherwise see the player close to a dark tree,
    // stop the routine and wake the tree again.
    InteractButtonClicked = true;
    if (engine::GameObject* button = InteractButton.get()) button->SetActive(false);
    if (engine::Animator* bell = BellAnimator.get()) bell->Play("BellBodyAnim");
    if (engine::Animator* stick = BellStickAnimator.get()) stick->Play("BellStickAnim");
    if (engine::AudioSource* ring = BellAudioSource.get()) ring->Play();
    // Scheduled on the arena and not on this component, which Sleep destroys after about the same
    // second.
    if (BattleGround* arena = battleGroundScript.get()) arena->Invoke("SpawnFriendBoss", kFriendDelay);
    else engine::Log::Warning(kOwner, ": battleGroundScript is not assigned.");
    StopAllRoutines();
    StartRoutine(Sleep());
}
