#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The shrine menu's map of the five main levels. An unlocked level other than the current one can be chosen and
// confirmed; the scene change then goes backwards or forwards by the build order, so that the target's shrines
// place the player at its exit towards the next level or at its start. A LoadLevel sits on the same object.
class FastTravelMapPanelScript : public engine::Component {
    KIRUE_ENTRY_POINTS(FastTravelMapPanelScript, engine::Component)
public:
    static constexpr std::array<std::string_view, 5> kLevels{"BlackEyeFortress", "CreekGarden", "MangleWoods",
                                                             "DesertedCastle", "MinistryTown"};
    static constexpr std::string_view kConfirmQuestion = "Do you want to travel to ";

    std::array<engine::Ref<engine::Button>, 5> LevelButton;
    // For levels 1 to 4 of the table; the first level is always open.
    std::array<engine::Ref<engine::GameObject>, 4> LevelLockImages;
    std::array<engine::Ref<engine::GameObject>, 4> LevelLabels;
    std::vector<engine::Ref<engine::GameObject>> GlowIcons;
    engine::Ref<engine::GameObject> ConfirmPanel;
    engine::Ref<engine::Text> ConfirmPanelDescription;
    engine::Ref<engine::Button> TravelButton;
    engine::Template AudioSourcePrefab;
    engine::AudioClipRef fastTravelSFX;
    std::string currentSelectedSceneName;

    // A level is locked while its build index is above the highest level unlocked, or when the build has no such
    // scene.
    static bool IsLocked(std::string_view scene);

    void ShowConfirmPanel(const std::string& sceneName);
    void FastTravel();

    void Start() override;
};

KIRUE_ENTRIES(FastTravelMapPanelScript, KIRUE_ENTRY(FastTravelMapPanelScript, ShowConfirmPanel),
              KIRUE_ENTRY(FastTravelMapPanelScript, FastTravel))
