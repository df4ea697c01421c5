#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace engine {
class Animator;
class Button;
class DissolveEffect;
class Text;
}  // namespace engine

// A level's opening story as a short slide show: pictures with a narrated caption each, Next dissolving the
// picture on screen into the next one, Skip going straight to the end. Its object's one-time flag
// (DestroyOnPlayerPrefs, under the object's name) is set when the story ends, so it never plays again.
class StoryCutscenes : public engine::Component {
    KIRUE_ENTRY_POINTS(StoryCutscenes, engine::Component)
public:
    // The first level's story: its object's name, which is also its flag's stored key.
    static constexpr std::string_view kFirstLevelStory = "BlackEyeFortressStoryCutscenes1";
    static constexpr std::array<std::string_view, 3> kCaptionKeys{
        "CutsceneTexts/StartCutscene1", "CutsceneTexts/StartCutscene2", "CutsceneTexts/StartCutscene3"};
    static constexpr std::string_view kZoomOut = "StoryCutsceneAnimZoomOut";
    static constexpr std::string_view kZoomIn = "StoryCutsceneAnimZoomIn";
    // Narration plays only on devices with more memory than this.
    static constexpr int kNarrationMemoryMB = 1536;
    static constexpr double kFirstCaptionDelay = 0.1;
    static constexpr double kTransitionSeconds = 1;
    static constexpr float kTransitionVolume = 0.3f;

    engine::Ref<engine::Text> CutsceneText;
    engine::Ref<engine::Animator> ImagesAnimator;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::GameObject> Vignette;
    int totalCutscenes = 3;
    std::vector<engine::Ref<engine::DissolveEffect>> dissolveEffects;  // in picture order
    engine::Ref<engine::AudioSource> DialogueAudioSource;
    std::vector<engine::AudioClipRef> DialoguesClips;  // in picture order
    engine::AudioClipRef cutsceneTransitionClip;
    engine::Template AudioSourcePrefab;
    int CurrentCutsceneIndex = 0;  // the picture on screen

    void Start() override;

    void NextScene();
    void SkipScene();
    void SetCutsceneText();
    void OnTransitionTimeEnded();

private:
    bool Ended() const { return CurrentCutsceneIndex >= totalCutscenes; }
    void PlayTransitionSound();
    void Dissolve(int picture);
    void SetButtonsInteractable(bool interactable);
    void HideButtonsAndVignette();
    void ShowCaption(bool shown);
};

KIRUE_ENTRIES(StoryCutscenes, KIRUE_ENTRY(StoryCutscenes, NextScene), KIRUE_ENTRY(StoryCutscenes, SkipScene),
              KIRUE_ENTRY(StoryCutscenes, SetCutsceneText), KIRUE_ENTRY(StoryCutscenes, OnTransitionTimeEnded))
