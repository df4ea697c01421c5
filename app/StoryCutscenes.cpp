/*
 * One index drives the whole story. A press of Next or Skip moves it at once, starts the dissolve,
 * hides the caption and schedules OnTransitionTimeEnded, which either presents the picture the
 * index now names or, once the index has reached the total, records the story as seen and destroys
 * the object. During a transition the index is thus already ahead of the picture being dissolved.
 */
#include "app/StoryCutscenes.h"

#include "platform/animation/Animator.h"
#include "platform/core/Timeline.h"
#include "platform/device/Device.h"
#include "platform/effects/Effects.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "world/DestroyOnPlayerPrefs.h"

void StoryCutscenes::Start() {
    if (NextButton) NextButton->onClick.Add(this, &StoryCutscenes::NextScene);
    else engine::Log::Warning("NextButton is not assigned.");
    if (SkipButton) SkipButton->onClick.Add(this, &StoryCutscenes::SkipScene);
    else engine::Log::Warning("SkipButton is not assigned.");
    Invoke("SetCutsceneText", kFirstCaptionDelay);
}

// Sound and text are handled independently: a device at or below the memory limit, or a missing
// clip, still gets its caption. The index is checked against each list because the picture total
// is set separately; with a total of 4, index 3 has no caption key and the text stays unchanged.
void StoryCutscenes::SetCutsceneText() {
    const int index = CurrentCutsceneIndex;
    if (engine::Device::systemMemorySize() > kNarrationMemoryMB && DialogueAudioSource && index >= 0 &&
        index < int(DialoguesClips.size())) {
        DialogueAudioSource->clip = DialoguesClips[std::size_t(index)];
        DialogueAudioSource->Play();
    }
    if (CutsceneText && index >= 0 && index < int(kCaptionKeys.size())) {
        CutsceneText->text = engine::Localization::GetPhrase(kCaptionKeys[std::size_t(index)]);
        engine::Timeline::Emit("story", CutsceneText->text);
    }
}

// Once the last transition has begun the story is over: a late press would dissolve a picture that is not there
// and schedule a second end.
void StoryCutscenes::NextScene() {
    if (Ended()) return;
    PlayTransitionSound();
    Dissolve(CurrentCutsceneIndex);
    // With three pictures the presses take the index from 0 to 1, 2 and 3. Leaving 0 zooms out,
    // leaving 1 zooms in, and leaving 2 plays no zoom and makes Ended true.
    const int leaving = CurrentCutsceneIndex++;
    if (ImagesAnimator) {
        if (leaving == 0) ImagesAnimator->Play(kZoomOut);
        else if (leaving == 1) ImagesAnimator->Play(kZoomIn);
    }
    if (Ended()) {
        HideButtonsAndVignette();
    } else {
        // Locked until OnTransitionTimeEnded, so a second press cannot schedule another transition
        // over the running one.
        SetButtonsInteractable(false);
    }
    ShowCaption(false);
    Invoke("OnTransitionTimeEnded", kTransitionSeconds);
}

void StoryCutscenes::SkipScene() {
    if (Ended()) return;
    PlayTransitionSound();
    // With three pictures the index becomes 2 for the dissolve and then 3, so the shared timer
    // callback takes its ending branch.
    CurrentCutsceneIndex = totalCutscenes - 1;
    Dissolve(CurrentCutsceneIndex);
    CurrentCutsceneIndex = totalCutscenes;
    HideButtonsAndVignette();
    ShowCaption(false);
    Invoke("OnTransitionTimeEnded", kTransitionSeconds);
}

void StoryCutscenes::OnTransitionTimeEnded() {
    if (Ended()) {
        // The flag component sits on the same object, so it has to be used before the Destroy
        // below. Without it the story still closes.
        if (auto* flag = GetComponent<DestroyOnPlayerPrefs>()) flag->ActivatePlayerPref();
        else engine::Log::Warning("StoryCutscenes: ", name(), " has no DestroyOnPlayerPrefs; the story is not marked as seen.");
        engine::Destroy(&gameObject());
        return;
    }
    SetButtonsInteractable(true);
    ShowCaption(true);
    SetCutsceneText();
}

// The clip plays on a separately created object, so its source does not belong to the story object
// that is destroyed at the end.
void StoryCutscenes::PlayTransitionSound() {
    if (!AudioSourcePrefab || !cutsceneTransitionClip) return;
    engine::GameObject* player = engine::Instantiate(AudioSourcePrefab, transform().position(), transform().rotation());
    auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) return;
    source->clip = cutsceneTransitionClip;
    source->SetVolume(kTransitionVolume);
    source->SetSpatialBlend(0);
    source->Play();
}

// A picture without an effect only logs a warning; the callers carry on with the caption and the
// timer, so the story still advances.
void StoryCutscenes::Dissolve(int picture) {
    if (picture < 0 || picture >= int(dissolveEffects.size()) || !dissolveEffects[std::size_t(picture)]) {
        engine::Log::Warning("StoryCutscenes: picture ", picture, " has no dissolve effect.");
        return;
    }
    dissolveEffects[std::size_t(picture)]->Play();
}

void StoryCutscenes::SetButtonsInteractable(bool interactable) {
    for (engine::Button* button : {NextButton.get(), SkipButton.get()})
        if (button) button->interactable = interactable;
}

void StoryCutscenes::HideButtonsAndVignette() {
    for (engine::Button* button : {NextButton.get(), SkipButton.get()})
        if (button) button->gameObject().SetActive(false);
    if (Vignette) Vignette->SetActive(false);
}

void StoryCutscenes::ShowCaption(bool shown) {
    if (CutsceneText) CutsceneText->gameObject().SetActive(shown);
}
