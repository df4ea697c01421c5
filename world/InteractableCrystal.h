#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Color.h"

namespace engine {
class Button;
class Collider;
class Light;
class Motor;
class ParticleSystem;
}  // namespace engine
class RewardAdsManagerScript;

// A one-use crystal of a level (healing, Ki). While the player is inside its trigger volume a button shows
// above it; using it gives the reward, after which the crystal dims out over a second and loses its glow, its
// colliders and its effects. Nothing is stored: every crystal is back on the next visit. The two kinds differ in
// their colours, their reward and when their button goes; they fill those in.
class InteractableCrystal : public engine::Component {
public:
    static constexpr float kButtonAnchorHeight = 1;
    static constexpr double kDimSeconds = 1;
    static constexpr double kDisableDelay = 1.2;
    static constexpr const char* kColor = "_Color";

    // ---- scene values ------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Button> InteractButton;
    engine::Ref<engine::GameObject> AdImage;
    engine::Ref<engine::Light> Light;  // optional
    engine::Ref<engine::ParticleSystem> VerticalRay;
    engine::Ref<engine::ParticleSystem> FireFlies;
    std::vector<engine::Ref<engine::Collider>> BoxColliders;

    // ---- run time ----------------------------------------------------------------------------------------
    engine::Ref<engine::Motor> tpController;
    engine::Vector3 PositionOfInteractButton;
    bool InteractButtonClicked = false;
    bool PlayerIsInRange = false;

    // The rewarded-ad claim; the reward is OnInteractButtonClick.
    void ShowAd();
    virtual void OnInteractButtonClick() = 0;
    virtual void OnInteractButtonClickWithNoAd() = 0;
    void RemoveOnAdCompletedListener(RewardAdsManagerScript& manager);
    void DisableCrystalImmediate();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    virtual engine::Color CrystalColor() const = 0;
    virtual engine::Color RayColor() const = 0;
    virtual const engine::Template& Effect() const = 0;
    // Asked at the tap, before the ad: true when the button goes at once.
    virtual bool ButtonGoesAtTap() const = 0;

    // The crystal is used: the button goes and, with the reward given, its effect shows on the player's chest.
    void Use(bool showEffect);
    // Over one second the glow, the light and the rays go out; then the colliders, the first two children and
    // the component itself.
    void Dimming();
    void SetColours(float brightness);
    void HideButton();
    bool PlayerDead() const;

private:
    engine::Routine Dim();
    bool IsPlayer(const engine::Collider& other) const;
};
