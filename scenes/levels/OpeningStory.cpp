/*
 * Builds the opening story's canvas: a stack of full-screen pictures under one animator, a
 * vignette, a caption, two buttons and the sound, all handed to one StoryCutscenes component that
 * runs them. The number of caption keys sets how many pictures and narration clips are made, so a
 * new key brings both. Order of creation matters, as later siblings are drawn over earlier ones.
 */
#include "scenes/levels/OpeningStory.h"

#include <memory>
#include <string>

#include "app/StoryCutscenes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/effects/Effects.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"
#include "world/DestroyOnPlayerPrefs.h"

using engine::Color;

namespace {

// The picture stack's slow zooms; it rests on the first picture's framing.
std::shared_ptr<const engine::AnimatorController> StoryImagesController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "StoryImages";
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    // No transitions join the states, so whoever holds the animator has to pick one by its name;
    // renaming a state here breaks that call.
    for (const char* state : {"StoryCutsceneAnimIdle", "StoryCutsceneAnimZoomOut", "StoryCutsceneAnimZoomIn"}) {
        engine::AnimatorState s;
        s.name = state;
        s.length = 12;
        layer.states.push_back(std::move(s));
    }
    controller->layers.push_back(std::move(layer));
    return controller;
}

}  // namespace

void AddBlackEyeFortressStory() {
    auto& root = ui_build::CanvasObject(std::string(StoryCutscenes::kFirstLevelStory), ui_build::kStoryOrder);
    auto* flag = root.AddComponent<DestroyOnPlayerPrefs>();
    flag->DestroyAfter = true;

    auto& images = ui_build::FullScreenObject("StoryImages", root.transform());
    auto* animator = images.AddComponent<engine::Animator>();
    animator->SetController(StoryImagesController());
    // The first picture lies on top, so that dissolving it shows the next one.
    std::vector<engine::Ref<engine::DissolveEffect>> dissolves(StoryCutscenes::kCaptionKeys.size());
    // Counts down so that picture 0 is created last and drawn on top, while each effect is still
    // stored at its own picture's index: dissolves[0] belongs to "StoryPicture1". The index is
    // signed because an unsigned one would never fall below 0 and end the loop.
    for (int picture = int(dissolves.size()) - 1; picture >= 0; --picture) {
        auto& image = ui_build::FullScreenObject("StoryPicture" + std::to_string(picture + 1), images.transform());
        ui_build::AddImage(image, Color(0.2f + 0.1f * float(picture), 0.15f, 0.12f));
        dissolves[std::size_t(picture)] = image.AddComponent<engine::DissolveEffect>();
    }

    // Made after the pictures and before the caption and buttons, so it darkens the former and
    // leaves the latter clear.
    auto& vignette = ui_build::FullScreenObject("Vignette", root.transform());
    ui_build::AddImage(vignette, Color(0, 0, 0, 0.5f), false);
    auto* caption = ui_build::AddText(ui_build::RectObject("CutsceneText", root.transform(), {0, -250}, {1400, 180}), "", 40);
    auto* next = ui_build::AddButton("StoryNextButton", root.transform(), {780, -330}, {300, 110}, "NEXT");
    auto* skip = ui_build::AddButton("StorySkipButton", root.transform(), {780, 330}, {300, 110}, "SKIP");

    auto* narration = root.AddComponent<engine::AudioSource>();
    narration->playOnAwake = false;
    auto* story = root.AddComponent<StoryCutscenes>();
    story->CutsceneText = caption;
    story->ImagesAnimator = animator;
    story->NextButton = next;
    story->SkipButton = skip;
    story->Vignette = vignette;
    // Read before the next line moves the vector away.
    story->totalCutscenes = int(dissolves.size());
    story->dissolveEffects = std::move(dissolves);
    story->DialogueAudioSource = narration;
    // Counts from 1 to match the picture names: DialoguesClips[0] is "StartCutscene1Narration" and
    // goes with "StoryPicture1" at dissolveEffects[0].
    for (std::size_t picture = 1; picture <= StoryCutscenes::kCaptionKeys.size(); ++picture)
        story->DialoguesClips.push_back(engine::MakeAudioClip("StartCutscene" + std::to_string(picture) + "Narration", 9));
    story->cutsceneTransitionClip = engine::MakeAudioClip("cutsceneTransitionClip", 1.2);
    story->AudioSourcePrefab = templates::AudioSourcePrefab();
}
