/*
 * Holds the text of a scripted play-through and hands it out as a view. The script is one chain:
 * `until` lines wait for a scene, `tap` lines press a button by its object name, and `expect`
 * lines compare save keys, active objects, texts, log lines and the time scale. Each part builds
 * on the state the earlier taps left behind, so steps cannot be reordered freely. The same key may
 * be checked twice with different values, as WeaponsDurability_1 is: 40 when the level has loaded
 * and 25 once the tutorial course has started.
 */
#include "scenes/FirstLaunchScript.h"

namespace {

// Button names, key names, log wording and start values are repeated here as plain text, so a
// change to one of them in the game needs the same change here. Waits have to allow for the capped
// frame time: at one frame a second, `wait 9` gives 9 frames of at most a third of a second, 3 s
// of game time, which covers the 2 s the movement lesson needs. The raw string ends at the first
// closing bracket directly followed by a double quote, so the script must not contain that pair.
constexpr std::string_view kScript = R"(# A first launch on a fresh save, no network: the consent road holds the game at time scale 0 until
# the consent update fails; then the terms, the difficulty, the scene change, the loading screen with its tip
# and progress, and the first level frozen and silent behind the tap prompt until the tap.
expect key PrivacyPanelShown missing
until scene EmptyStartScene
expect timescale 0
expect key AdReviveCount 0
expect active ConsentPanel true
expect active DifficultyPanel false
frames 1
expect log "Consent information update failed"
expect timescale 1

# The terms, then the difficulty; consent is done, so the accept switches the ads object on.
wait 1
tap consentAcceptButton
expect key PrivacyPanelShown 1
expect active AdsScript true
expect active ConsentPanel false
expect active DifficultyPanel true
wait 1
tap EasyGameButton
expect key DifficultyPanelShown 1
expect key DifficultyMode 0
expect key HighestLevelUnlocked 3
expect log "LoadLevel EmptyStartScene -> BlackEyeFortress, LoadLevel.loadLevelType = None"

# Out of the start scene after 2 s; the loading screen shows a tip and loads the first level. (The waits and
# limits of this script hold at every frame rate down to one frame a second, when a frame's game time is capped
# at a third of a second.)
until scene LoadingScreenScene 10
expect analytics BlackEyeFortress
expect text LoadingText "Loading..."
until scene BlackEyeFortress 20

# The level stands still and silent behind the tap prompt; its set-up has run.
frames 2
expect timescale 0
expect text LoadingText "Tap to Continue"
expect key CurrentLevel 3
expect key HighestLevelUnlocked 3
expect key LevelOneFirstTime 1
expect key GraphicsSettingFirstTime 1
expect key LowResolution 1
expect key FPS 30
expect key Bloom 0
expect key Shadows 1
# The player's stats (by the chosen difficulty, Easy) and its starting sword come with the level, the wallet
# with the player's first frame.
expect key PlayerLevel 10
expect key AttackPower 20
expect key SatchelCapacity 10
expect key InventorySwordsCount 2
expect key WeaponsDurability_1 40
expect key Chings 200
expect key Urami 150
# The first shrine's gate: until its tutorial the save keeps no Shinju, the barrier on the way on stands and the
# practice station waits. With no checkpoint the level's first two blocks are on and the player walks in.
expect key Shinju 0
expect active NextLevelBlockedPath true
expect active FightPracticeManager false
expect active Block1 true
expect active Block2 true
expect active Block3 false
expect log "Shrine1: the player walks in"
# The HUD's Ki bar starts the refill clock at one increment, and the death screen its revive count.
expect key Ki 20
expect key GameStartMinutes 0
expect key ReviveCount 0
expect key FreeReviveCount missing
# The HUD's hunter bar: hunters may come.
expect key SpawnHunter 1
# The loot chest right ahead of the player offers its loot button already.
expect active PresetLootChest/Canvas true
expect active PresetLootChest/Canvas/InteractButton true
wait 3
expect timescale 0

# The tap: the fade runs in real time, then time and sound come back.
tap FullScreenPanel
wait 5
expect timescale 1
expect scene BlackEyeFortress

# The level opens with its story over the HUD, unseen until it ends, and the place's title card as the player
# sets out.
expect key BlackEyeFortressStoryCutscenes1 1
expect text CutsceneText "For three hundred years the hunters of the valley kept their oath: no demon would walk among the living while a hunter drew breath."
expect text "LocationNameCanvas(Clone)/titleText" "Black Eye Fortress"

# The tutorial course runs: its keys are created, a fresh course empties the mana and gives the starting sword 25
# durability, and the movement lesson has started (2 s of game time after the tap, 9 frames at one a second).
wait 9
expect key TutorialShowed 0
expect key TutorialDone 0
expect key CurrentMana 0
expect key WeaponsDurability_1 25
expect log "TutorialScript: the movement lesson starts"
expect active TutorialScript true
)";

}  // namespace

// The view points into a string literal, which lives as long as the program, so callers may keep
// it.
std::string_view FirstLaunchScript() { return kScript; }
