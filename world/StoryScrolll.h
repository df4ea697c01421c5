#pragma once

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "world/InteractionPrompt.h"

namespace engine {
class Button;
class Collider;
}  // namespace engine
class RewardAdsManagerScript;

// A story scroll in a level. Its first reading is unlocked by a rewarded advertisement, which pays 100 Urami and
// 50 Ki, and closing it the first time pays as much again; from then on it reads for free and pays nothing.
// Its state is stored under its object name.
class StoryScrolll : public engine::Component {
    KIRUE_ENTRY_POINTS(StoryScrolll, engine::Component)
public:
    static constexpr std::string_view kWatchedAdSuffix = "WatchedAd";
    static constexpr std::string_view kUnlocked = "Story Scroll Unlocked";
    static constexpr int kUrami = 100;
    static constexpr int kKi = 50;
    static constexpr double kDelayedStart = 0.5;

    // ---- scene values ------------------------------------------------------------------------------------
    float MaxAngleForInteraction = 90;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> StoryPanel;
    engine::Ref<engine::GameObject> AdImage;
    engine::Ref<engine::GameObject> InteractButton;
    engine::Ref<engine::Button> CloseButton;

    // ---- run time ----------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> PlayerUI;
    engine::Vector3 PositionOfInteractButton;
    bool InteractButtonClicked = false;
    bool PlayerIsInRange = false;

    std::string WatchedAdKey() const { return name() + std::string(kWatchedAdSuffix); }

    void ShowAd();
    void OnInteractButtonClick();
    void OnCloseStoryPanel();
    void RemoveOnAdCompletedListener(RewardAdsManagerScript& manager);
    void DelayedStart();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool Watched() const;
    void OpenPanel();
    void Pay();

    InteractionPrompt m_prompt;
};

KIRUE_ENTRIES(StoryScrolll, KIRUE_ENTRY(StoryScrolll, ShowAd), KIRUE_ENTRY(StoryScrolll, OnInteractButtonClick),
              KIRUE_ENTRY(StoryScrolll, OnCloseStoryPanel), KIRUE_ENTRY(StoryScrolll, DelayedStart))
