/*
 * Plays the main menu against different saves and checks its texts, buttons, money counters and
 * both kinds of new game. Tests seed the preferences first, because the menu reads them on entry,
 * then load the scene, run a frame and act through taps, keys or direct calls. The new-game tests
 * compare what is left in the store. The last one does so on a database file: a full run records
 * the save before and after, and child processes killed partway must leave one of those two.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameFixture.h"
#include "app/GameServices.h"
#include "app/LoadLevel.h"
#include "app/MainMenuScript.h"
#include "platform/animation/Animator.h"
#include "platform/device/Device.h"
#include "platform/services/ServiceConfig.h"
#include "platform/input/Input.h"
#include "platform/localization/Localization.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/SwordStorageSystem.h"

using engine::Prefs;
using engine::PrefValue;
using game_testing::GameTest;

namespace {

struct MainMenu : GameTest {
    MainMenuScript* menu = nullptr;

    // The frame lets the menu's start code run before it is looked up. The pointer belongs to the
    // loaded scene, so it has to be fetched again after another load or a new engine.
    void Enter() {
        Load("MainMenu");
        Frames(1);
        menu = engine->FindObjectOfType<MainMenuScript>();
        ASSERT_NE(menu, nullptr);
    }
    // Inactive objects too.
    std::string TextOf(std::string_view name) {
        engine::Text* text = nullptr;
        // Takes the first object of that name that has a text. If there is none, the result is a
        // string that no expected text equals, so the comparison fails readably.
        engine->ForEachObject([&](engine::GameObject& o) {
            if (!text && o.name() == name) text = o.GetComponent<engine::Text>();
        });
        return text ? text->text : "(no such text)";
    }
    std::map<std::string, PrefValue> Stored() {
        // A sorted map makes two saves compare by content, whatever order the store lists them in.
        std::map<std::string, PrefValue> all;
        for (auto& [key, value] : Prefs::Entries()) all.emplace(key, value);
        return all;
    }
    void HoldSwords(std::vector<WeaponManager::AllWeaponNames> swords, std::vector<int> durabilities) {
        // Writes into the live store, so the menu must be loaded. The lists run in parallel: entry
        // n of the durabilities belongs to sword n.
        SwordStorageSystem& store = *SwordStorageSystem::instance;
        store.InventorySwords = std::move(swords);
        store.WeaponsDurability = std::move(durabilities);
    }
    LoadLevel& NewGameLoad() { return *menu->NewGamePanel->GetComponent<LoadLevel>(); }
};

const std::string kNewGame = "New Game";

}  // namespace

// ---- the menu's face ------------------------------------------------------------------------------------------------

TEST_F(MainMenu, FrontPageByTheSave) {
    struct Case {
        const char* what;
        std::function<void()> seed;
        std::string level, newGameText;
        bool hardInteractable, shrineInteractable;
    };
    // A stored GameEnded of 0 acts like a missing key, and only 1 adds the plus and opens the hard
    // game and the shrine. A level stored as text shows 10, the same as a fresh save.
    const Case cases[] = {
        {"fresh save", [] {}, "10", kNewGame, false, false},
        {"game not ended", [] { Prefs::SetInt("GameEnded", 0); Prefs::SetInt("PlayerLevel", 14); }, "14", kNewGame,
         false, false},
        {"game ended", [] { Prefs::SetInt("GameEnded", 1); Prefs::SetInt("TutorialDone", 1); }, "10", kNewGame + " +",
         true, true},
        {"unreadable level", [] { Prefs::SetString("PlayerLevel", "high"); }, "10", kNewGame, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new engine, so nothing of the last menu remains. The build list belongs
        // to the engine and is set again, while the store stays and has to be emptied.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->SetBuildList(GameBuildList());
        Prefs::DeleteAll();
        c.seed();
        Enter();
        EXPECT_EQ(TextOf("PlayerLevelText"), c.level) << c.what;
        EXPECT_EQ(TextOf("NewGameText"), c.newGameText) << c.what;
        EXPECT_EQ(menu->HardGameSelectButton->interactable, c.hardInteractable) << c.what;
        EXPECT_EQ(menu->ShrineButton->interactable, c.shrineInteractable) << c.what;
        EXPECT_EQ(TextOf("NewGameDescriptionText").find("New Game +") != std::string::npos, c.hardInteractable)
            << c.what;
        EXPECT_EQ(TextOf("ChingsText"), "0") << c.what;
        // The fallback of -1 tells a 0 that the menu stored from a key that is missing.
        EXPECT_EQ(Key("Chings", -1), 0) << c.what;
        EXPECT_EQ(Key("DivineChings", -1), 0) << c.what;
        EXPECT_FALSE(Active("ExitPanel")) << c.what;
        EXPECT_FALSE(Active("PlayerStatesPanel")) << c.what;
        EXPECT_FALSE(Active("ChingsGainedText")) << c.what;
    }
}

TEST_F(MainMenu, TheNewGamePlusAsksInTwoLines) {
    Prefs::SetInt("GameEnded", 1);
    Enter();
    EXPECT_EQ(TextOf("NewGameDescriptionText"),
              "All of your saved data will reset. Your will play game from the start.\n"
              "Are you sure you want to start the New Game +?");
}

TEST_F(MainMenu, BackKeyAndPanelButtons) {
    Enter();
    // A key is down for one frame and comes up the next.
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(Active("ExitPanel"));
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Active("ExitPanel"));

    ASSERT_TRUE(Tap("AvatarButton"));
    EXPECT_TRUE(Active("PlayerStatesPanel"));
    EXPECT_TRUE(menu->PlayerStatesPanel->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
        MainMenuScript::kStatesPanelOpenState));
    ASSERT_TRUE(Tap("PlayerStatesPanelCloseButton"));
    EXPECT_FALSE(Active("PlayerStatesPanel"));

    ASSERT_TRUE(Tap("CommunityLinkButton"));
    ASSERT_EQ(engine::Device::openedUrls().size(), 1u);
    EXPECT_EQ(engine::Device::openedUrls()[0], GameServices().Config().Get("links.community_invite"));
    EXPECT_TRUE(Tap("LeaderboardButton"));

    // The one-time notice covers no button, and its close marks it as read.
    ASSERT_TRUE(Active("UpdatePanel"));
    ASSERT_TRUE(Tap("NewGameButton"));
    ASSERT_TRUE(Tap("NewGamePanelCloseButton"));
    EXPECT_FALSE(Active("NewGamePanel"));
    ASSERT_TRUE(Tap("UpdatePanelCloseButton"));
    EXPECT_FALSE(Active("UpdatePanel"));
    // Read is stored as 0, so the fallback has to be another number.
    EXPECT_EQ(Key("UpdatePanel", -1), 0);

    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);
    ASSERT_TRUE(Tap("ExitButton"));
    EXPECT_TRUE(engine::Device::quitRequested());
}

// ---- the counters ---------------------------------------------------------------------------------------------------

TEST_F(MainMenu, CountersCountOverTwoSecondsDownToZeroAndBelow) {
    Prefs::SetInt("Chings", 100);
    Enter();
    menu->IncreaseChings(50);
    EXPECT_EQ(TextOf("ChingsGainedText"), "+50");
    // The stored total changes at once and only the shown one counts: 150 is stored here, but the
    // text gets there between 1.95 s and 2.05 s.
    EXPECT_EQ(Key("Chings"), 150);
    engine->RunSeconds(1.95);
    EXPECT_NE(TextOf("ChingsText"), "150");
    engine->RunSeconds(0.1);
    EXPECT_EQ(TextOf("ChingsText"), "150");

    // A spend to exactly nothing is still counted down.
    menu->DecreaseChings(150);
    EXPECT_EQ(TextOf("ChingsGainedText"), "-150");
    engine->RunSeconds(1);
    EXPECT_NE(TextOf("ChingsText"), "150");
    engine->RunSeconds(1.05);
    EXPECT_EQ(TextOf("ChingsText"), "0");
    // There is no floor at zero: 0 - 30 is both stored and shown as -30.
    menu->DecreaseChings(30);
    engine->RunSeconds(2.05);
    EXPECT_EQ(TextOf("ChingsText"), "-30");
    EXPECT_EQ(Key("Chings"), -30);

    // Divine Chings count up, and a spend shows at once.
    menu->IncreaseDivineChings(20);
    engine->RunSeconds(2.05);
    EXPECT_EQ(TextOf("DivineChingsText"), "20");
    menu->DecreaseDivineChings(5);
    EXPECT_EQ(TextOf("DivineChingsText"), "15");
    EXPECT_EQ(Key("DivineChings"), 15);
}

TEST_F(MainMenu, ACreditOverAnUnreadableGainedTextShowsTheCreditAlone) {
    Enter();
    engine::Text* gained = menu->DivineChingsGainedText.get();
    // The text is put up by hand, as if an earlier gain were still on show, but with contents that
    // are no number. The credit has to replace it, so "x2" becomes "+7".
    gained->gameObject().SetActive(true);
    gained->text = "x2";
    menu->IncreaseDivineChings(7);
    EXPECT_EQ(gained->text, "+7");
    menu->ChingsGainedText->gameObject().SetActive(true);
    menu->ChingsGainedText->text = "bonus";
    menu->IncreaseChings(3);
    EXPECT_EQ(menu->ChingsGainedText->text, "+3");
    EXPECT_EQ(Key("Chings"), 3);
}

// ---- the new game -------------------------------------------------------------------------------------------------

namespace {

// A save in the middle of a game: settings, money, progress, world state, items and looks.
void SeedAPlayedSave() {
    // Each group of saved data has at least one key here, so a group that a new game wrongly drops
    // or keeps shows up in the comparisons.
    Prefs::SetInt("DefaultDeviceResolutionWidth", 2400);
    Prefs::SetInt("DefaultDeviceResolutionHeight", 1080);
    Prefs::SetInt("LowResolution", 1);
    Prefs::SetInt("Shadows", 0);
    Prefs::SetInt("Bloom", 1);
    Prefs::SetInt("DivineChings", 40);
    Prefs::SetInt("CurrentLanguageIndex", 0);
    Prefs::SetString("LocalizationCurrentLanguage", "English");
    // Not 30, the value both new games must write, so a carried-over setting would be noticed.
    Prefs::SetInt("FPS", 60);
    Prefs::SetInt("Chings", 900);
    Prefs::SetInt("Urami", 5000);
    Prefs::SetInt("MainQuestIndex", 9);
    Prefs::SetInt("Minister1One", 1);
    Prefs::SetInt("CreekGardenGate4Lock", 1);
    Prefs::SetString("HuntersOrder", "2,0,1");
    Prefs::SetInt("TutorialDone", 1);
    Prefs::SetInt("TutorialShowed", 1);
    Prefs::SetInt("CreekGardenCurrentShrineIndex", 2);
    Prefs::SetInt("PlayerLevel", 25);
    Prefs::SetInt("Shinju", 3);
    // Opens the hard game, whose button the New Game + test taps.
    Prefs::SetInt("GameEnded", 1);
    Prefs::SetInt("AttackPower", 41);
    Prefs::SetInt("CoreStatLuck", 6);
    Prefs::SetInt("LifeElixirQuantity", 4);
    Prefs::SetInt("DivineElixirStorage", 2);
    Prefs::SetInt("SilverBulletQuantity", 7);
    Prefs::SetInt("ShurikenStorage", 12);
    Prefs::SetInt("ElixirAIndex", 1);
    Prefs::SetInt("WhiteLotus", 1);
    Prefs::SetInt("EliteHunter", 1);
    Prefs::SetInt("CurrentCostumeIndex", 1);
    Prefs::SetInt("EquippedSwordStorageIndex", 2);
}

}  // namespace

TEST_F(MainMenu, APlainNewGameKeepsOnlyTheSettingsAndTheDivineChings) {
    SeedAPlayedSave();
    Enter();
    ASSERT_TRUE(Tap("NewGameButton"));
    ASSERT_TRUE(Active("NewGamePanel"));
    ASSERT_TRUE(Tap("NormalGameSelectButton"));

    // The whole store is compared, so a leftover key fails as surely as a missing one. FPS is 30
    // in place of the seeded 60, and the one-time flags such as PrivacyPanelShown were not in the
    // seed at all.
    const std::map<std::string, PrefValue> expected{
        {"DefaultDeviceResolutionWidth", 2400}, {"DefaultDeviceResolutionHeight", 1080}, {"LowResolution", 1},
        {"Shadows", 0}, {"Bloom", 1}, {"DivineChings", 40}, {"CurrentLanguageIndex", 0},
        {"LocalizationCurrentLanguage", std::string("English")}, {"PrivacyPanelShown", 1},
        {"GraphicsSettingFirstTime", 1}, {"FPS", 30}, {"DifficultyPanelShown", 1}, {"UpdatePanel", 0},
    };
    // Has to be read before frames run on into the level, because the level stores DifficultyMode
    // again.
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(GameDifficulty::currentDifficultyMode, GameDifficulty::DifficultyMode::Normal);
    EXPECT_EQ(NewGameLoad().SceneToLoad, "BlackEyeFortress");
    EXPECT_EQ(LoadingScreenScript::SceneToLoad, "BlackEyeFortress");
    ASSERT_TRUE(RunUntilScene("BlackEyeFortress", 20));
    EXPECT_EQ(Key("DifficultyMode", -1), 1);  // stored again by the level's difficulty
}

TEST_F(MainMenu, ANewGamePlusCarriesTheHunterIntoAFreshWorldOnHard) {
    SeedAPlayedSave();
    Enter();
    // The swords are only in the live store, not in the seeded keys, so the new game must write
    // them out itself: slot 2 with durability 70 has to come back as InventorySwords_2 and
    // WeaponsDurability_2.
    HoldSwords({WeaponManager::AllWeaponNames::None, WeaponManager::AllWeaponNames::DefaultSword,
                WeaponManager::AllWeaponNames::Sword3Lvl3},
               {0, 33, 70});
    ASSERT_TRUE(Tap("NewGameButton"));
    ASSERT_TRUE(Tap("HardGameSelectButton"));

    for (auto [key, value] : std::map<std::string, int>{
             {"PlayerLevel", 25}, {"Shinju", 3}, {"GameEnded", 1}, {"AttackPower", 41}, {"CoreStatLuck", 6},
             {"LifeElixirQuantity", 4}, {"DivineElixirStorage", 2}, {"SilverBulletQuantity", 7}, {"ShurikenStorage", 12},
             {"ElixirAIndex", 1}, {"WhiteLotus", 1}, {"EliteHunter", 1}, {"CurrentCostumeIndex", 1},
             {"EquippedSwordStorageIndex", 2}, {"TutorialShowed", 1}, {"DifficultyMode", 2},
             {"BlackEyeFortressStoryCutscenes1", 0}, {"DivineChings", 40}, {"FPS", 30}, {"UpdatePanel", 0},
             {"InventorySwordsCount", 3}, {"InventorySwords_0", 0}, {"InventorySwords_1", 1},
             {"InventorySwords_2", int(WeaponManager::AllWeaponNames::Sword3Lvl3)}, {"WeaponsDurabilityCount", 3},
             {"WeaponsDurability_0", 0}, {"WeaponsDurability_1", 33}, {"WeaponsDurability_2", 70}})
        EXPECT_EQ(Key(key, -1), value) << key;
    // Money, quests and world state go while the hunter's own things stay. TutorialDone is dropped
    // although TutorialShowed is kept.
    for (const char* gone : {"Chings", "Urami", "MainQuestIndex", "Minister1One", "CreekGardenGate4Lock", "HuntersOrder",
                             "TutorialDone", "CreekGardenCurrentShrineIndex"})
        EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
    // What was never stored stays missing: its owner gives it its own default.
    for (const char* missing : {"MaxHealth", "CoreStatBody", "GunQuantity", "Fujiwara"})
        EXPECT_FALSE(Prefs::HasKey(missing)) << missing;
    // No stock is ever keyed by a kind's number.
    for (auto& [key, value] : Prefs::Entries())
        EXPECT_FALSE(!key.empty() && std::isdigit(static_cast<unsigned char>(key.front()))) << key;

    // The live lists are empty while the stored copies checked above are full, so the swords now
    // exist only in the preferences.
    EXPECT_TRUE(SwordStorageSystem::instance->InventorySwords.empty());
    EXPECT_TRUE(SwordStorageSystem::instance->WeaponsDurability.empty());
    EXPECT_EQ(NewGameLoad().SceneToLoad, "CreekGarden");
    ASSERT_TRUE(RunUntilScene("CreekGarden", 20));
}

TEST_F(MainMenu, WithoutASwordStoreTheStoredInventoryIsCarried) {
    SeedAPlayedSave();
    Prefs::SetInt("InventorySwordsCount", 2);
    Prefs::SetInt("InventorySwords_0", 0);
    Prefs::SetInt("InventorySwords_1", 5);
    Prefs::SetInt("WeaponsDurabilityCount", 2);
    Prefs::SetInt("WeaponsDurability_0", 0);
    Prefs::SetInt("WeaponsDurability_1", 12);
    Enter();
    // With the component gone, the inventory can come only from the stored keys. The frame lets
    // the destruction finish, so that the handle reads as empty.
    engine::Destroy(SwordStorageSystem::instance.get());
    Frames(1);
    ASSERT_FALSE(SwordStorageSystem::instance);
    menu->SetGameDifficultyToHard();
    for (auto [key, value] : std::map<std::string, int>{{"InventorySwordsCount", 2}, {"InventorySwords_1", 5},
                                                        {"WeaponsDurabilityCount", 2}, {"WeaponsDurability_1", 12}})
        EXPECT_EQ(Key(key, -1), value) << key;
}

// A kill anywhere inside the new game's writes leaves the old save or the new one on disk, never a mix.
TEST_F(MainMenu, AStoreKilledDuringANewGameReopensWhole) {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char folder[] = "/tmp/kirue-newgame-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/save.db";
    const auto removeSave = [&] {
        // SQLite can keep a write-ahead log and a shared-memory file beside the database. All
        // three go, so that no run starts from the remains of another.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    };
    // Up to the new game on a save file; the kill comes from a write's listener.
    const auto playUntilTheNewGame = [&](const std::function<void()>& armed) {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->SetBuildList(GameBuildList());
        // Swapped in before the seeding, so that the seed and the menu's own writes are in the
        // file when the new game begins.
        Prefs::Use(std::make_shared<engine::SqliteStore>(path));
        SeedAPlayedSave();
        Enter();
        GameDifficulty::SetDifficulty(GameDifficulty::DifficultyMode::Hard);
        // Called after the set-up, so that write number 1 is the first one of StartNewGame.
        armed();
        menu->StartNewGame();
    };

    std::map<std::string, PrefValue> before, after;
    int total = 0, counting = -1;
    playUntilTheNewGame([&] {
        before = Stored();
        counting = Prefs::OnWrite([&](const engine::PrefChange&) { ++total; });
    });
    // The listener refers to locals of this test and must not count anything after the new game.
    Prefs::RemoveListener(counting);
    after = Stored();
    engine.reset();
    // The engine and the store let go of the database before its files are deleted. This also
    // leaves no open connection to cross the fork below, which SQLite does not allow to be used in
    // the child.
    Prefs::Use(nullptr);
    removeSave();
    // If both saves were equal, or the writes too few, the kills below would prove nothing.
    ASSERT_NE(before, after);
    ASSERT_GT(total, 20);

    std::set<bool> outcomes;  // true: the new game's save
    // The batch commits after its last write: a kill at any write, the last one too, keeps the old save.
    for (int killAt : {1, 2, total / 2, total, 1 << 30}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return into the test framework, so it ends through _exit, which also
        // skips the fixture's teardown.
        if (child == 0) {
            int writes = 0;
            playUntilTheNewGame([&] {
                Prefs::OnWrite([&](const engine::PrefChange&) {
                    // SIGKILL cannot be caught, so no destructor or rollback code runs and the
                    // file stays as it was at that write.
                    if (++writes == killAt) ::kill(::getpid(), SIGKILL);
                });
            });
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that should have been killed but ended normally never reached its write, and its
        // result would say nothing about a kill.
        EXPECT_EQ(killAt < (1 << 30), WIFSIGNALED(status)) << killAt;
        std::map<std::string, PrefValue> found;
        // Opening the file afresh shows what the next launch would find, after SQLite has dropped
        // an unfinished transaction.
        for (auto& [key, value] : engine::SqliteStore(path).Entries()) found.emplace(key, value);
        EXPECT_TRUE(found == before || found == after) << "killed at write " << killAt;
        outcomes.insert(found == after);
        removeSave();
    }
    // Both results have to occur, the old save from the killed runs and the new one from the full
    // run. Otherwise the check in the loop could pass with a new game that never reached the disk.
    EXPECT_EQ(outcomes, (std::set<bool>{false, true}));
    std::filesystem::remove_all(folder);
}
