#include "scenes/FirstLaunchScript.h"

namespace {

constexpr std::string_view kScript = R"(# A first launch on a fresh save, no network.
expect key PrivacyPanelShown missing
until scene EmptyStartScene
expect key AdReviveCount 0
expect active ConsentPanel true
expect active DifficultyPanel false

# The terms, then the difficulty.
wait 1
tap consentAcceptButton
expect key PrivacyPanelShown 1
expect active ConsentPanel false
expect active DifficultyPanel true
wait 1
tap EasyGameButton
expect key DifficultyPanelShown 1
expect key DifficultyMode 0
expect key HighestLevelUnlocked 3
expect timescale 1

# The scene change: 2 s out of the start scene, then the loading screen with its tip and progress. Offline the
# app-open manager never starts, so the load begins after its bound.
until scene LoadingScreenScene 5
expect analytics BlackEyeFortress
expect active FullScreenPanel true
until scene BlackEyeFortress 20

# The level stands still and silent behind the tap prompt; its set-up has run.
frames 2
expect timescale 0
expect key CurrentLevel 3
expect key HighestLevelUnlocked 3
expect key LevelOneFirstTime 1
expect key GraphicsSettingFirstTime 1
expect key LowResolution 1
expect key FPS 30
expect key Bloom 0
expect key Shadows 1
wait 3
expect timescale 0

# The tap: the fade runs in real time, then time and sound come back.
tap FullScreenPanel
wait 1.2
expect timescale 1
expect scene BlackEyeFortress
)";

}  // namespace

std::string_view FirstLaunchScript() { return kScript; }
