#pragma once

#include <string>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "world/InteractionPrompt.h"

namespace engine {
class Animator;
class BoxCollider;
}  // namespace engine

// A pair of doors with an interact button that shows while the player touches the gate and faces it. The press
// plays the doors' animation and sound, opens the way (a big gate is walked through, a small one holds the player
// still for the opening) and is remembered under the gate's name; a gate set for it comes back opened on every
// later load. A locked gate offers nothing until a quest unlocks it; a key gate offers its button and refuses
// until its key is found. After an opening an interstitial may be asked for.
class GateOpenSystem : public engine::Component {
    KIRUE_ENTRY_POINTS(GateOpenSystem, engine::Component)
public:
    static constexpr std::string_view kLockSuffix = "Lock";
    static constexpr std::string_view kOpenedSuffix = "Opened";
    static constexpr std::string_view kKeyUsed = "  Key Used";
    static constexpr const char* kOpenGate = "OpenGate";
    static constexpr const char* kOpenSmallGate = "OpenSmallGate";
    static constexpr const char* kOpenGateQuick = "OpenGateQuick";
    static constexpr const char* kNullAnimation = "NullAnimation";
    static constexpr const char* kBigGateCamera = "BigGateOpen";
    static constexpr double kQuickOpenSeconds = 0.2;
    // Control comes back after this share of the opening sound.
    static constexpr double kControlBackShare = 0.75;

    // ---- scene values ------------------------------------------------------------------------------------
    bool BigGate = false;
    bool Locked = false;
    bool KeyRequiredGate = false;
    bool UseOpenedGatePlayerPrefs = false;
    float MaxAngleForInteraction = 90;
    std::string GateName;
    engine::Ref<engine::Transform> ParentObject;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> MessageCanvas;
    engine::Ref<engine::GameObject> InteractButton;
    // Optional: without it the button sits half a unit right of and above the gate.
    engine::Ref<engine::Transform> InteractButtonPosition;
    engine::Ref<engine::GameObject> LeftDoor;
    engine::Ref<engine::GameObject> RightDoor;
    engine::Ref<engine::Animator> GateAnimator;
    engine::Ref<engine::AudioSource> GateOpenSoundAudioSource;
    engine::AudioClipRef BigGateOpenSound;
    engine::AudioClipRef SmallGateOpenSound;
    engine::Event<> OnGateOpened;
    bool interstitialAd = false;

    // ---- run time ----------------------------------------------------------------------------------------
    bool playerIsInRange = false;
    // Never cleared once set: an opened gate offers nothing more.
    bool InteractButtonClicked = false;
    engine::Vector3 PositionOfButton;
    engine::Quaternion LeftGateCloseRotation;
    engine::Quaternion RightGateCloseRotation;

    std::string LockKey() const { return GateName + std::string(kLockSuffix); }
    std::string OpenedKey() const { return GateName + std::string(kOpenedSuffix); }

    void UnlockGate();
    void OnButtonClick();
    void OpenGateQuick();
    void CloseGateQuick();
    void ReEnableBoxCollider();
    void SetParent();
    void UnlockPlayerMovement();
    void ShowInterstitialAd();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    bool IsPlayer(const engine::Collision& collision) const;
    engine::BoxCollider* Box() const;
    // The opened gate lets the enemies' paths through it.
    static void RebakeNavigation();
    // Prompt and sound go with a gate that stays open for good.
    void RemoveGate(double delay);

    InteractionPrompt m_prompt;
};

KIRUE_ENTRIES(GateOpenSystem, KIRUE_ENTRY(GateOpenSystem, UnlockGate), KIRUE_ENTRY(GateOpenSystem, OnButtonClick),
              KIRUE_ENTRY(GateOpenSystem, OpenGateQuick), KIRUE_ENTRY(GateOpenSystem, CloseGateQuick),
              KIRUE_ENTRY(GateOpenSystem, ReEnableBoxCollider), KIRUE_ENTRY(GateOpenSystem, SetParent),
              KIRUE_ENTRY(GateOpenSystem, UnlockPlayerMovement), KIRUE_ENTRY(GateOpenSystem, ShowInterstitialAd))
