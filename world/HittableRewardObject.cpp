/*
 * Damage and death events from the health component drive the object, while Update only decides
 * what is shown. A hit rescales the glow; death marks the object broken, plays the opening and
 * makes a chest filled with the drawn reward. After that the reset button may appear, and its ad
 * leads through OnInteractButtonClick to ResetBox, which draws a new reward at once and refills
 * the health after a delay. The flags isBroken, ResetButtonClicked and isReseted tell these stages
 * apart, and the virtual methods supply what differs between kinds.
 */
#include "world/HittableRewardObject.h"

#include <algorithm>

#include "app/services/RewardAdsManagerScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Health.h"
#include "platform/controller/Motor.h"
#include "platform/effects/Effects.h"
#include "platform/ui/Selectable.h"
#include "world/LootSystem.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

void HittableRewardObject::Start() {
    // Tested before anything else, so an object that leaves has added no listeners and drawn no
    // glow.
    if (LeavesAtStart()) {
        engine::Destroy(&gameObject());
        return;
    }
    m_prompt.TakePlayer(typeName());
    m_animator = GetComponent<engine::Animator>();
    m_health = GetComponent<engine::Health>();
    m_audio = GetComponent<engine::AudioSource>();
    if (engine::Health* health = m_health.get()) {
        health->onReceiveDamage.Add(this, &HittableRewardObject::OnRecieveDamage);
        health->onDead.Add(this, &HittableRewardObject::OnDead);
    } else {
        engine::Log::Warning(typeName(), ": the health controller is missing.");
    }
    if (ResetButton) ResetButton->onClick.Add(this, &HittableRewardObject::ShowAd);
    SetActive(Canvas, false);
    ShowParts(false);
    PositionOfResetButton = transform().position() + engine::Vector3{0, kButtonAnchorHeight, 0};
    GlowAtStart();
}

void HittableRewardObject::Update() {
    if (InteractionPrompt::SkipsFrame(updateInterval)) return;
    const bool inRange = CheckDistance() <= InteractRange;
    // The canvas's active state remembers the last result, so with a canvas set ShowParts is
    // called when the player crosses the range and not on each pass.
    if (!Shown(Canvas) && inRange) {
        SetActive(Canvas, true);
        ShowParts(true);
    } else if (Shown(Canvas) && !inRange) {
        SetActive(Canvas, false);
        ShowParts(false);
    }

    if (ResetButton) {
        const engine::Motor* motor = m_prompt.motor();
        // The button needs a broken object and the health bar an unbroken one, so the two are not
        // shown together. A player in a custom action or an attack hides the button until that
        // ends.
        const bool offered = isBroken && !isReseted && !ResetButtonClicked && inRange && motor &&
                             !motor->customAction && !motor->isAttacking();
        ResetButton->gameObject().SetActive(offered);
        if (offered) InteractionPrompt::PlaceOnScreen(ResetButton->gameObject(), PositionOfResetButton);
    }
    const bool barShown = !isBroken && inRange;
    SetActive(HealthBar, barShown);
    // The bar hangs from the button's anchor: on an upright object that is 0.5 + 1.6 = 2.1 above
    // its position.
    if (barShown && HealthBar)
        InteractionPrompt::PlaceOnScreen(*HealthBar, PositionOfResetButton + transform().up() * kHealthBarHeight);
}

float HittableRewardObject::CheckDistance() const { return m_prompt.HorizontalDistance(transform().position()); }

void HittableRewardObject::OnRecieveDamage(const engine::DamageRecord&) {
    if (isBroken) return;
    if (engine::Animator* animator = m_animator.get()) animator->CrossFade("GetHit", 0);
    PlayClip(GetHitAudioClip);
    const engine::Health* health = m_health.get();
    const float maximum = health ? float(health->maxHealth()) : 0;
    // A maximum of 0 or a missing health component gives 0 instead of a division by zero. With 30
    // of 120 left, f is 0.25; the clamp holds it in range if health falls below 0 or exceeds the
    // maximum.
    const float f = maximum > 0 ? std::clamp(health->currentHealth() / maximum, 0.0f, 1.0f) : 0;
    // The factor is applied to defaultColor and not to the present glow, so successive hits do not
    // multiply together.
    Glow(Scaled(defaultColor, HitGlowFactor(f)));
}

void HittableRewardObject::OnDead(engine::GameObject&) {
    // A second death report while broken must not make a second chest.
    if (isBroken) return;
    // The hook runs while isBroken is still false.
    OnBreak();
    isBroken = true;
    if (engine::Animator* animator = m_animator.get()) animator->CrossFade("Broken", 0);
    SetActive(IdleVFX, false);
    RestartOpenVfx();
    PlayClip(OnBrokenAudioClip);
    GiveLootToPlayer();
}

void HittableRewardObject::GiveLootToPlayer() {
    if (!LootItemPrefab) {
        engine::Log::Warning(typeName(), ": LootItemPrefab is missing.");
        return;
    }
    engine::GameObject* made = engine::Instantiate(LootItemPrefab, transform().position() + engine::Vector3{0, kChestHeight, 0},
                                                   engine::Quaternion::Identity());
    LootSystem* chest = made ? made->GetComponent<LootSystem>() : nullptr;
    if (!chest) return;
    // The reward takes the first slot and the other two are emptied, so whatever items the prefab
    // holds are replaced.
    chest->GiveDirectly = true;
    chest->Item1 = RewardItem;
    chest->Item2 = loot::LootItems::None;
    chest->Item3 = loot::LootItems::None;
    chest->ItemsQuantity = {RewardItemQuantity, 0, 0};
}

void HittableRewardObject::ShowAd() {
    // Set before the ad is asked for, so the next Update pass hides the button and a second ad
    // cannot be started from it.
    ResetButtonClicked = true;
    // Added before the request, so it is in place if the ad is reported unavailable during the
    // call.
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, &HittableRewardObject::RemoveOnAdCompletedListener);
    RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get();
    if (!ads) {
        engine::Log::Warning(typeName(), ": RewardAdsManagerScript is missing.");
        // The event belongs to the class and not to one manager object, so the listener has to be
        // taken off even when there is no manager.
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &HittableRewardObject::RemoveOnAdCompletedListener);
        return;
    }
    // An ad that pays after the object is gone restores nothing.
    engine::Ref<HittableRewardObject> self = this;
    ads->ShowAd([self] {
        if (self) self->OnInteractButtonClick();
    });
}

void HittableRewardObject::RemoveOnAdCompletedListener(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &HittableRewardObject::RemoveOnAdCompletedListener);
}

void HittableRewardObject::OnInteractButtonClick() {
    // Set here too, because the no-ad route does not pass through ShowAd.
    ResetButtonClicked = true;
    ResetBox();
}

void HittableRewardObject::OnInteractButtonClickWithNoAd() { OnInteractButtonClick(); }

void HittableRewardObject::ResetBox() {
    isReseted = true;
    PlayClip(OnResetAudioClip);
    SetRandomItemForReward();
    // The method is found by its name, so renaming it means changing this string. Until the delay
    // has passed the health is still that of the broken object.
    Invoke("PlayResetBoxAnimation", kResetAnimationDelay);
}

void HittableRewardObject::PlayResetBoxAnimation() {
    if (engine::Health* health = m_health.get()) health->ResetHealth();
    SetActive(IdleVFX, true);
    if (engine::Animator* animator = m_animator.get()) animator->CrossFade("Reset", 0);
}

// Alpha is scaled along with the colour and nothing is clamped: a factor of 0.5 turns (3, 0.9,
// 0.5, 1) into (1.5, 0.45, 0.25, 0.5).
engine::Color HittableRewardObject::Scaled(const engine::Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a * factor};
}

void HittableRewardObject::Glow(const engine::Color& color) {
    for (const auto& renderer : renderers) {
        if (!renderer) continue;
        if (!GlowsOnAllMaterials()) {
            renderer->material().SetColor(kEmissionColor, color);
            continue;
        }
        for (const auto& material : renderer->materials)
            if (material) material->SetColor(kEmissionColor, color);
    }
}

// Switching off first makes an effect that is still active from an earlier break start again.
void HittableRewardObject::RestartOpenVfx() {
    SetActive(OpenVFX, false);
    SetActive(OpenVFX, true);
}

void HittableRewardObject::PlayClip(const engine::AudioClipRef& clip) {
    if (engine::AudioSource* audio = m_audio.get(); audio && clip) audio->PlayOneShot(clip);
}
