#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/WalletDisplay.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsBackend.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The main menu: the player's level and balances with the wallet's counters, the player-stats panel, the exit
// prompt, the community link, the leaderboard, and the new game. A new game erases the save but for the
// language, the graphics settings and the Divine Chings; once the final boss is beaten ("GameEnded" 1) the Hard
// choice is a new game plus that also carries the level, stats, items, equipment, looks and swords. The menu's
// reward panels and shrine credit and spend through its currency operations.
class MainMenuScript : public engine::Component {
    KIRUE_ENTRY_POINTS(MainMenuScript, engine::Component)
public:
    static constexpr std::string_view kGameEnded = "GameEnded";
    static constexpr std::string_view kNewGameButtonPhrase = "NewGameButton";
    static constexpr std::string_view kNewGamePlusSuffix = " +";
    static constexpr std::string_view kNewGamePlusDescription =
        "All of your saved data will reset. Your will play game from the start.\n"
        "Are you sure you want to start the New Game +?";
    static constexpr std::string_view kStatesPanelOpenState = "PauseMenuStatesPanelEnableAnim2";
    static constexpr int kShownLevelWhenMissing = 10;

    engine::Ref<engine::Text> PlayerLevelText;
    engine::Ref<engine::Text> ChingsText;
    engine::Ref<engine::Text> DivineChingsText;
    engine::Ref<engine::Text> ChingsGainedText;
    engine::Ref<engine::Text> DivineChingsGainedText;
    engine::Ref<engine::GameObject> ChingsIncreaseAnim;
    engine::Ref<engine::GameObject> DivineChingsIncreaseAnim;
    engine::Ref<engine::Button> ShrineButton;
    engine::Ref<engine::Text> NewGameText;
    engine::Ref<engine::Text> NewGameDescriptionText;
    engine::Ref<engine::Button> HardGameSelectButton;
    // Carries the LoadLevel that makes the new game's scene change.
    engine::Ref<engine::GameObject> NewGamePanel;
    // A one-time notice whose stored flag is its object name.
    engine::Ref<engine::GameObject> UpdatePanel;
    engine::Ref<engine::GameObject> ExitPanel;
    engine::Ref<engine::Button> ExitButton;
    engine::Ref<engine::Button> AvatarButton;
    engine::Ref<engine::GameObject> PlayerStatesPanel;
    engine::Ref<engine::Button> PlayerStatesPanelCloseButton;
    engine::Template AudioSourcePrefab;
    engine::AudioClipRef ErrorSFX;

    // The counters, as the player's wallet keeps them.
    int currentChings = 0;
    int TotalChings = 0;
    int DecreasedChings = 0;
    int currentDivineChings = 0;
    int TotalDivineChings = 0;
    float increaseChingsLerpValues = 0;
    float decreaseChingsLerpValues = 0;
    float DivineChingsLerpValues = 0;
    float increaseChingsInterpolateValue = 0;
    float decreaseChingsInterpolateValue = 0;
    float DivineChingsInterpolateValue = 0;

    // Kept by every new game.
    static const std::vector<std::string_view>& KeysKeptByEveryNewGame();
    // Carried by the new game plus, besides the sword inventory: integers, the items by their kinds' names.
    static const std::vector<std::string>& KeysCarriedByNewGamePlus();

    void IncreaseChings(int amount);
    void DecreaseChings(int amount);
    void IncreaseDivineChings(int amount);
    void DecreaseDivineChings(int amount);
    void DisableChingsGainedText();
    void DisableDivineChingsGainedText();

    void PlayAudio2D(const engine::AudioClipRef& clip, float volume);
    void PlayErrorAudio();
    void OpenClosePlayerStatesPanel();
    void CommunityLink();
    void OpenLeaderboard();

    void SetGameDifficultyToEasy();
    void SetGameDifficultyToNormal();
    void SetGameDifficultyToHard();
    // Prepares the store for the new game of the difficulty already set; the scene change is the new-game
    // panel's LoadLevel, which the same buttons call next.
    void StartNewGame();

    void Start() override;
    void Update() override;

private:
    wallet_display::GainedText ChingsGained();
    wallet_display::GainedText DivineChingsGained();
    void CountChings(float delta, bool& ended);
    void CountDivineChings(float delta);
    static void CarrySwordInventory(engine::PrefEntries& carried);
    void TargetOfNewGame(std::string_view scene);

    bool m_chingsCountUp = false;
    bool m_chingsCountDown = false;
    bool m_divineCountUp = false;
};

KIRUE_ENTRIES(MainMenuScript, KIRUE_ENTRY(MainMenuScript, IncreaseChings), KIRUE_ENTRY(MainMenuScript, DecreaseChings),
              KIRUE_ENTRY(MainMenuScript, IncreaseDivineChings), KIRUE_ENTRY(MainMenuScript, DecreaseDivineChings),
              KIRUE_ENTRY(MainMenuScript, DisableChingsGainedText),
              KIRUE_ENTRY(MainMenuScript, DisableDivineChingsGainedText), KIRUE_ENTRY(MainMenuScript, PlayErrorAudio),
              KIRUE_ENTRY(MainMenuScript, OpenClosePlayerStatesPanel), KIRUE_ENTRY(MainMenuScript, CommunityLink),
              KIRUE_ENTRY(MainMenuScript, OpenLeaderboard), KIRUE_ENTRY(MainMenuScript, SetGameDifficultyToEasy),
              KIRUE_ENTRY(MainMenuScript, SetGameDifficultyToNormal),
              KIRUE_ENTRY(MainMenuScript, SetGameDifficultyToHard), KIRUE_ENTRY(MainMenuScript, StartNewGame))
