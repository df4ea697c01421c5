#pragma once

#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/ui/Color.h"
#include "world/InteractionPrompt.h"
#include "world/LootItems.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Health;
class Renderer;
struct DamageRecord;
}  // namespace engine
class RewardAdsManagerScript;

// A level object that gives loot when the player beats it down (the elixir tree, the tree treasure box): it
// glows in its reward's colour, reacts to hits, breaks open into a give-directly loot chest with that reward,
// and can be restored once per visit by a rewarded ad, which draws a new reward. The two kinds differ in their
// reward tables, in which way the glow goes as they are hit and in the parts they show; they fill those in.
class HittableRewardObject : public engine::Component {
public:
    static constexpr float kChestHeight = 0.3f;
    static constexpr float kButtonAnchorHeight = 0.5f;
    static constexpr float kHealthBarHeight = 1.6f;
    static constexpr double kResetAnimationDelay = 0.6;
    static constexpr const char* kEmissionColor = "_EmissionColor";

    // ---- scene values ------------------------------------------------------------------------------------
    float InteractRange = 3;
    engine::Ref<engine::Button> ResetButton;
    engine::Ref<engine::GameObject> HealthBar;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> IdleVFX;
    engine::Ref<engine::GameObject> OpenVFX;
    engine::Template LootItemPrefab;
    engine::AudioClipRef GetHitAudioClip;
    engine::AudioClipRef OnBrokenAudioClip;
    engine::AudioClipRef OnResetAudioClip;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Color defaultColor{2.996078f, 0.8784314f, 0.5019608f, 1};
    float MinEmissionIntensity = 0;
    float MaxEmissionIntensity = 1;
    int updateInterval = 3;

    // ---- run time ----------------------------------------------------------------------------------------
    loot::LootItems RewardItem = loot::LootItems::None;
    int RewardItemQuantity = 0;
    bool isBroken = false;
    bool ResetButtonClicked = false;
    bool isReseted = false;
    engine::Vector3 PositionOfResetButton;

    // Draws the reward (its item, quantity and glow colour).
    virtual void SetRandomItemForReward() = 0;

    void OnRecieveDamage(const engine::DamageRecord& record);
    void OnDead(engine::GameObject& object);
    void GiveLootToPlayer();
    void ShowAd();
    // The ad's reward; the no-ad form is the same for a button bound in the scene.
    void OnInteractButtonClick();
    void OnInteractButtonClickWithNoAd();
    void RemoveOnAdCompletedListener(RewardAdsManagerScript& manager);
    void ResetBox();
    virtual void PlayResetBoxAnimation();
    float CheckDistance() const;

    void Start() override;
    void Update() override;

protected:
    // Whether the object leaves the level at its start (a device too small, a tutorial not done).
    virtual bool LeavesAtStart() const = 0;
    // The glow at the start, around the reward's draw.
    virtual void GlowAtStart() = 0;
    // The glow factor at a health fraction f (0 to 1) after a hit.
    virtual float HitGlowFactor(float f) const = 0;
    // Which materials glow: every one of every renderer, or each renderer's first.
    virtual bool GlowsOnAllMaterials() const = 0;
    // The parts shown beside the canvas, as the player comes and goes.
    virtual void ShowParts(bool shown) {}
    virtual void OnBreak() {}

    static engine::Color Scaled(const engine::Color& color, float factor);
    void Glow(const engine::Color& color);
    void RestartOpenVfx();
    void PlayClip(const engine::AudioClipRef& clip);

    InteractionPrompt m_prompt;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Health> m_health;
    engine::Ref<engine::AudioSource> m_audio;
};
