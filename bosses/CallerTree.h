#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Color.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class Light;
class Motor;
class ParticleSystem;
class Renderer;
class TrailRenderer;
}  // namespace engine
class BattleGround;

// The bell tree of an arena: it glows awake when the player comes within 5 m and goes dark farther off; during a
// hunter fight (in "LegacyDungeon" at any time) a player inside its volume gets a button that rings its bell, and
// a second later the arena creates a friendly hunter. The first ring of a save is free, every later one costs 1
// Divine Ching; a tree rings once and then stays dark for the rest of the scene.
class CallerTree : public engine::Component {
    KIRUE_ENTRY_POINTS(CallerTree, engine::Component)
public:
    static constexpr std::string_view kUsingCallerTreeFirstTime = "UsingCallerTreeFirstTime";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr float kWakeDistance = 5;
    static constexpr double kGlowSeconds = 1;
    static constexpr double kFriendDelay = 1;
    static constexpr double kDelayedStart = 0.1;

    // ---- scene values ------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Canvas;
    // Its first child is the price badge.
    engine::Ref<engine::GameObject> InteractButton;
    engine::Ref<engine::Renderer> BellRenderer;
    engine::Ref<engine::Animator> BellAnimator;
    engine::Ref<engine::Animator> BellStickAnimator;
    engine::Ref<engine::AudioSource> BellAudioSource;
    engine::Ref<engine::Light> Light;
    engine::Ref<engine::ParticleSystem> Fog;
    engine::Ref<engine::ParticleSystem> FireFlies;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<BattleGround> battleGroundScript;
    std::vector<engine::Ref<engine::BoxCollider>> BoxColliders;

    // ---- state -------------------------------------------------------------------------------------------
    engine::Ref<engine::Motor> tpController;
    engine::Vector3 PositionOfInteractButton;
    bool InteractButtonClicked = false;
    bool PlayerIsInRange = false;
    bool thisIsLegacyDungeon = false;
    engine::Ref<engine::Renderer> renderer;
    engine::Color originalColor;
    float LightIntensity = 0;
    bool TreeEnabled = true;
    bool TreeDisabled = false;
    bool startFunctionExecuted = false;

    void OnInteractButtonClick();
    void DelayedStart();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine Wake();
    engine::Routine Sleep();
    void Glow(const engine::Color& tree, const engine::Color& bell);
    engine::Color TreeColour() const;
    bool IsPlayer(const engine::Collider& other) const;
    void ShowPriceBadge(bool shown);
};

KIRUE_ENTRIES(CallerTree, KIRUE_ENTRY(CallerTree, OnInteractButtonClick), KIRUE_ENTRY(CallerTree, DelayedStart))
