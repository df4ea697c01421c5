/*
 * Wires the level buttons to a confirm panel and hands the confirmed scene to LoadLevel. Start
 * reads the locks from the store and sets which buttons respond. A level click goes to
 * ShowConfirmPanel, which leaves its scene in currentSelectedSceneName, and FastTravel takes the
 * target from there, so a choice has to come before the travel click. Build indices serve as the
 * order of the levels, both for the locks and for the direction of travel.
 */
#include "progression/FastTravelMapPanelScript.h"

#include <algorithm>

#include "app/LoadLevel.h"
#include "app/StoredValues.h"
#include "app/services/GamesService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace {

constexpr std::string_view kOwner = "FastTravelMapPanelScript";

int BuildIndexOf(std::string_view scene) { return engine::Engine::Current().buildList().IndexOf(scene); }

}  // namespace

bool FastTravelMapPanelScript::IsLocked(std::string_view scene) {
    const int index = BuildIndexOf(scene);
    const int highest = stored_values::Int(kOwner, LoadLevel::kHighestLevelUnlocked, LoadLevel::kFirstLevelBuildIndex);
    // With a highest index of 4, a scene at index 4 is open and one at 5 is locked; a negative
    // index means the build list has no such scene.
    return index < 0 || index > highest;
}

void FastTravelMapPanelScript::Start() {
    for (std::size_t i = 0; i < LevelButton.size(); ++i)
        if (engine::Button* button = LevelButton[i].get()) {
            // The handler keeps its own copy of the name, since it runs long after this loop has
            // ended.
            const std::string scene(kLevels[i]);
            button->onClick.Add(this, [this, scene] { ShowConfirmPanel(scene); });
        }
    if (engine::Button* travel = TravelButton.get()) travel->onClick.Add(this, &FastTravelMapPanelScript::FastTravel);
    if (engine::GameObject* panel = ConfirmPanel.get()) panel->SetActive(false);

    for (std::size_t k = 0; k < LevelLockImages.size(); ++k) {
        // The lock arrays leave out the first level, so entry k belongs to level k + 1: lock 0
        // covers level 1 of the table.
        const bool locked = IsLocked(kLevels[k + 1]);
        if (engine::GameObject* lock = LevelLockImages[k].get()) lock->SetActive(locked);
        if (engine::GameObject* label = LevelLabels[k].get()) label->SetActive(locked);
        if (engine::Button* button = LevelButton[k + 1].get()) button->interactable = !locked;
    }
    if (engine::Button* first = LevelButton[0].get()) first->interactable = true;
    for (const auto& glow : GlowIcons)
        if (engine::GameObject* g = glow.get()) g->SetActive(false);

    // This has to follow the unlocking above, which would otherwise switch the current level's
    // button on again.
    const std::string& here = engine::SceneManager::GetActiveScene().name();
    const auto current = std::find(kLevels.begin(), kLevels.end(), here);
    if (current != kLevels.end())
        if (engine::Button* button = LevelButton[std::size_t(current - kLevels.begin())].get()) button->interactable = false;
}

void FastTravelMapPanelScript::ShowConfirmPanel(const std::string& sceneName) {
    if (engine::GameObject* panel = ConfirmPanel.get()) panel->SetActive(true);
    if (engine::Text* text = ConfirmPanelDescription.get()) text->text = engine::Str(kConfirmQuestion, sceneName, "?");
    currentSelectedSceneName = sceneName;
}

void FastTravelMapPanelScript::FastTravel() {
    if (AudioSourcePrefab) {
        if (engine::GameObject* sound = engine::Instantiate(AudioSourcePrefab, transform().position(),
                                                            engine::Quaternion::Identity()))
            if (auto* source = sound->GetComponent<engine::AudioSource>()) {
                source->clip = fastTravelSFX;
                source->SetSpatialBlend(0);
                source->Play();
            }
    }
    if (engine::Button* travel = TravelButton.get()) travel->interactable = false;
    auto* loadLevel = GetComponent<LoadLevel>();
    if (!loadLevel) {
        engine::Log::Warning(kOwner, ": LoadLevel is missing.");
        return;
    }
    loadLevel->SceneToLoad = currentSelectedSceneName;
    const int here = engine::SceneManager::GetActiveScene().buildIndex();
    // A target with a lower build index than the active scene counts as going back: from index 5
    // to 3 is PreviousLevel, from 3 to 5 is NextLevel. Both fields are filled before LoadScene is
    // called.
    loadLevel->GoingTo = BuildIndexOf(currentSelectedSceneName) < here ? LoadLevel::LoadLevelType::PreviousLevel
                                                                       : LoadLevel::LoadLevelType::NextLevel;
    loadLevel->LoadScene();
    GamesService::UnlockAchievement(GamesService::PeripateticID);
}
