/*
 * Builds the main menu from its background up to the panels that cover it. The menu script sits on
 * the reward object and reaches the labels, buttons and panels through its fields, which this code
 * and the panel helpers fill in. Some buttons get their handlers here, while others are only
 * handed to the script. Two roads lead out of the menu, each with a LoadLevel of its own:
 * continue, and the new-game panel, where a difficulty is set before the scene changes.
 */
#include "scenes/MainMenuScene.h"

#include "app/LoadLevel.h"
#include "app/MainMenuScript.h"
#include "app/UramiAndShinju.h"
#include "platform/animation/Animator.h"
#include "player/SwordStorageSystem.h"
#include "scenes/LaunchServices.h"
#include "scenes/StatsSheet.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"
#include "scenes/world/RewardPanels.h"
#include "scenes/progression/ShrineParts.h"
#include "world/DestroyOnPlayerPrefs.h"

using engine::Color;

namespace {

const Color kPanelColour(0.08f, 0.08f, 0.1f, 0.95f);

// The box is fixed at 420 by 60, which suits short captions; longer text needs a rect of its own,
// as the new-game description has with 1500 by 200.
engine::Text* Label(const std::string& name, engine::Transform& parent, engine::Vector2 position, std::string text = "",
                    int fontSize = 32) {
    return ui_build::AddText(ui_build::RectObject(name, parent, position, {420, 60}), std::move(text), fontSize);
}

// A full-screen panel that takes every tap that misses its buttons, hidden until opened.
engine::GameObject& Panel(const std::string& name, engine::Transform& parent) {
    auto& panel = ui_build::FullScreenObject(name, parent);
    ui_build::AddImage(panel, kPanelColour);
    return panel;
}

// Serves both directions: `shown` true makes the button open the panel, false makes it close it.
// The handler holds the panel by reference, and the panel is also passed as the listener's target.
void Show(engine::Button& button, engine::GameObject& panel, bool shown) {
    button.onClick.Add(&panel, [&panel, shown] { panel.SetActive(shown); });
}

// The new-game panel: the three difficulties, each setting up the store and then changing the scene through
// the panel's own LoadLevel, whose target the new game plus changes.
engine::GameObject& NewGamePanel(engine::Transform& canvas, MainMenuScript& menu) {
    auto& panel = Panel("NewGamePanel", canvas);
    auto* loadLevel = panel.AddComponent<LoadLevel>();
    // A scene is named here, unlike on the continue button, where an empty name means the stored
    // level.
    loadLevel->SceneToLoad = std::string(LoadLevel::kFirstLevel);
    loadLevel->FadeInCanvas = templates::FadeInCanvas();
    auto* description = ui_build::AddText(
        ui_build::RectObject("NewGameDescriptionText", panel.transform(), {0, 200}, {1500, 200}),
        "All of your saved data will reset. Are you sure you want to start a New Game?");
    const std::pair<const char*, void (MainMenuScript::*)()> choices[] = {
        {"EasyGameSelectButton", &MainMenuScript::SetGameDifficultyToEasy},
        {"NormalGameSelectButton", &MainMenuScript::SetGameDifficultyToNormal},
        {"HardGameSelectButton", &MainMenuScript::SetGameDifficultyToHard},
    };
    const char* labels[] = {"EASY", "NORMAL", "HARD"};
    // The three buttons stand at x = -560, 0 and 560; at a width of 460 that leaves a gap of 100
    // between neighbours. Names, handlers and labels are matched by index, so both arrays have to
    // keep the same order.
    for (int i = 0; i < 3; ++i) {
        auto* button = ui_build::AddButton(choices[i].first, panel.transform(), {-560.f + 560.f * float(i), -40},
                                           {460, 160}, labels[i]);
        // These two handlers depend on the order in which they are added: the difficulty has to be
        // in the store before the scene change begins.
        button->onClick.Add(&menu, choices[i].second);
        button->onClick.Add(loadLevel, &LoadLevel::LoadScene);
        // Only the hard button is handed to the menu script, which can then treat it apart from
        // the other two.
        if (i == 2) menu.HardGameSelectButton = button;
    }
    Show(*ui_build::AddButton("NewGamePanelCloseButton", panel.transform(), {830, 330}, {140, 140}, "X"), panel, false);
    menu.NewGameDescriptionText = description;
    menu.NewGamePanel = panel;
    // Hidden once its text and buttons are in place; the new-game button opens it.
    panel.SetActive(false);
    return panel;
}

void PlayerStatesPanel(engine::Transform& canvas, MainMenuScript& menu) {
    auto& panel = Panel("PlayerStatesPanel", canvas);
    // data() passes a bare pointer without a length, so the state name has to stay
    // null-terminated, as a literal is.
    hud_parts::AddOneShotAnimator(panel, "PlayerStatesPanel", {MainMenuScript::kStatesPanelOpenState.data()});
    menu.PlayerStatesPanel = panel;
    // No handler is added here, unlike on the new-game panel's close button; the script gets the
    // button instead.
    menu.PlayerStatesPanelCloseButton =
        ui_build::AddButton("PlayerStatesPanelCloseButton", panel.transform(), {830, 330}, {140, 140}, "X");
    ui_build::AddStatsSheet(panel);
}

// The quit button is handed to the script in the same way, without a handler of its own here.
void ExitPanel(engine::Transform& canvas, MainMenuScript& menu) {
    auto& panel = Panel("ExitPanel", canvas);
    Label("ExitText", panel.transform(), {0, 150}, "Do you want to quit the game?");
    menu.ExitButton = ui_build::AddButton("ExitButton", panel.transform(), {0, -100}, {500, 140}, "QUIT");
    menu.ExitPanel = panel;
}

// A notice of what this version brings, shown once: off to the side, so that it covers no other button.
void UpdatePanel(engine::Transform& canvas, MainMenuScript& menu) {
    // A strip of 900 by 160 instead of a full-screen panel, so taps outside it still reach the
    // menu.
    auto& panel = ui_build::RectObject("UpdatePanel", canvas, {0, 250}, {900, 160});
    ui_build::AddImage(panel, kPanelColour);
    Label("UpdateText", panel.transform(), {-50, 0}, "New in this version: the New Game +.");
    auto* close = ui_build::AddButton("UpdatePanelCloseButton", panel.transform(), {390, 20}, {100, 100}, "X");
    auto* flag = panel.AddComponent<DestroyOnPlayerPrefs>();
    flag->DestroyAfter = true;
    close->onClick.Add(flag, &DestroyOnPlayerPrefs::ActivatePlayerPref);
    Show(*close, panel, false);
    menu.UpdatePanel = panel;
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    auto& canvas = ui_build::CanvasObject("MainMenuCanvas", ui_build::kMainMenuOrder);
    engine::Transform& root = canvas.transform();
    ui_build::AddImage(ui_build::FullScreenObject("Background", root), Color(0.1f, 0.1f, 0.12f), false);
    engine::Instantiate(templates::NotificationCanvas());

    // The reward components and the menu's wallet and sword store sit on one object and find each other there.
    engine::GameObject& rewards = AddMainMenuServices(scene);
    rewards.AddComponent<SwordStorageSystem>();
    rewards.AddComponent<UramiAndShinju>();
    // Added after the sword store and the wallet, so that both are already on the object when the
    // menu script joins them.
    auto& menu = *rewards.AddComponent<MainMenuScript>();
    menu.AudioSourcePrefab = templates::AudioSourcePrefab();
    menu.ErrorSFX = engine::MakeAudioClip("ErrorSFX", 0.4);

    menu.AvatarButton = ui_build::AddButton("AvatarButton", root, {-850, 330}, {140, 140}, "");
    menu.PlayerLevelText = Label("PlayerLevelText", root, {-600, 330});
    // Each currency is a group of three: the amount, the gained text 50 below it (370 and 320, 260
    // and 210), and a glow at the amount's own position. Move them together.
    menu.ChingsText = Label("ChingsText", root, {700, 370});
    menu.ChingsGainedText = Label("ChingsGainedText", root, {700, 320}, "", 28);
    menu.ChingsIncreaseAnim = &hud_parts::Glow("ChingsIncreaseAnim", root, {700, 370});
    menu.DivineChingsText = Label("DivineChingsText", root, {700, 260});
    menu.DivineChingsGainedText = Label("DivineChingsGainedText", root, {700, 210}, "", 28);
    menu.DivineChingsIncreaseAnim = &hud_parts::Glow("DivineChingsIncreaseAnim", root, {700, 260});

    // Put together from its parts instead of with AddButton, so that the caption can be handed to
    // the script; it starts out empty.
    auto& newGameButton = ui_build::RectObject("NewGameButton", root, {0, 40}, {600, 140});
    ui_build::AddImage(newGameButton, Color::White());
    auto* newGame = newGameButton.AddComponent<engine::Button>();
    menu.NewGameText = ui_build::AddText(ui_build::FullScreenObject("NewGameText", newGameButton.transform()), "");

    auto* button = ui_build::AddButton("ContinueButton", root, {0, -140}, {600, 140}, "CONTINUE");
    auto* loadLevel = button->gameObject().AddComponent<LoadLevel>();
    loadLevel->SceneToLoad.clear();  // continue at the stored level
    loadLevel->FadeInCanvas = templates::FadeInCanvas();
    button->onClick.Add(loadLevel, &LoadLevel::LoadScene);

    // The shrine opens with the shrine itself.
    menu.ShrineButton = ui_build::AddButton("ShrineButton", root, {780, -330}, {220, 120}, "SHRINE");
    auto* community = ui_build::AddButton("CommunityLinkButton", root, {-840, -330}, {140, 120}, "COMMUNITY");
    community->onClick.Add(&menu, &MainMenuScript::CommunityLink);
    auto* leaderboard = ui_build::AddButton("LeaderboardButton", root, {-660, -330}, {140, 120}, "LEADERBOARD");
    leaderboard->onClick.Add(&menu, &MainMenuScript::OpenLeaderboard);

    // Panels last: they cover the menu's buttons while they are open.
    UpdatePanel(root, menu);
    // Building the panel also fills the menu's new-game fields; the returned reference serves only
    // to wire the button that opens it.
    Show(*newGame, NewGamePanel(root, menu), true);
    PlayerStatesPanel(root, menu);
    ExitPanel(root, menu);
    reward_panels::AddMainMenuRewards(rewards, canvas);
    // The shrine builder is given nothing but the menu, so the menu's fields, the shrine button
    // among them, are filled before this call.
    shrine_parts::AddMainMenuShrine(menu);
}
