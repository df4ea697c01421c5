/*
 * These tests run the player's HUD inside an entered level and check what it shows, what it stores
 * and how it sets the game's speed. Most follow one path: seed the saved keys, enter the level,
 * act through a tap, a hit, an event or a direct call, then read widgets, keys and the time scale.
 * Keys that the HUD reads as it starts must be stored before `Enter`; later changes need the
 * matching update call. Two clocks matter: the death sequence is measured in scaled time, the slow
 * motion and the menu's closing in real time.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/DisableOnLowEndDevices.h"
#include "menus/PauseMenu.h"
#include "platform/input/TouchControls.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Canvas.h"
#include "player/AnimationEvents.h"
#include "player/LevelHudFixture.h"
#include "player/WeaponManager.h"

using engine::Localization;
using engine::Prefs;
using hud_testing::LevelHudTest;

namespace {

// The first three helpers go through `hud`, so the tests call them only after `Enter`. Expected
// texts are built with `Phrase` from the same localization table the HUD uses, so the checks don't
// depend on the wording of a translation.
struct Hud : LevelHudTest {
    int SortingOrder() { return engine::RootCanvasOf(hud->gameObject())->sortingOrder; }
    std::string Quest() { return hud->QuestText->text; }
    std::string GateText() { return hud->GateOpenQuestText->text; }
    static std::string Phrase(std::string_view key) { return Localization::GetPhrase(key); }
};

TEST_F(Hud, StartHidesThePanelsAndInitializeConnectsThePlayer) {
    // Everything is stored before `Enter` because this test calls no update itself: the level
    // number, the quest text and the gate panel must all come from the HUD's own start.
    Prefs::SetInt("PlayerLevel", 12);
    Prefs::SetString(HUDController::kCurrentQuestGateName, "MangleWoodsGate2");
    Prefs::SetInt("MangleWoodsGate2DialoguesDone", 1);
    Prefs::SetInt("GopherKilledInMangleWoodsGate2", 4);
    Enter();
    for (const char* hidden : {"deathPanel", "PausePanel", "PauseMenuPanel", "EnemyHealthBar", "DebugPanel",
                               "MobileControlsForRelocating", "fpsObject", "AttackPowerIncreasedImage"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_TRUE(Shown("MobileControls"));
    for (const char* control : {"DodgeButton", "LockOnButton", "touchStick", "AttackButton", "AbiliyImage"})
        EXPECT_TRUE(Find(control).transform().IsChildOf(Find("MobileControls").transform())) << control;
    EXPECT_EQ(TextOf("PlayerLevelText"), "12");
    EXPECT_EQ(hud->Player.get(), player);
    EXPECT_TRUE(hud->deathScreen);
    EXPECT_EQ(engine->Find("TutorialAnimator"), nullptr) << "the tutorial was shown";
    EXPECT_EQ(Quest(), Phrase("Quests/Main Quest Index 0 Objective"));
    EXPECT_TRUE(Shown("GateOpenQuestPanel"));
    // The stored number counts the kills still to do, while the text shows the kills done: 4 left
    // of 6 reads as " 2/6 ".
    EXPECT_EQ(GateText(), engine::Str(Phrase("GatekeeperQuests/Kill"), " 2/6 ", Phrase("Gatekeeper/Fiery Demon Hunters")));
    EXPECT_EQ(hud->gophersToKill, 4);
}

TEST_F(Hud, TheDamageMaskOpensWithTheHealthAndItsImageKeepsItsSize) {
    Enter();
    engine::GameObject& mask = Find("DamageScreen");
    engine::GameObject& image = Find("DamageScreenImage");
    const int maximum = player->maxHealth();
    // The mask's scale is 1 plus the share of health left, so half health gives 1.5. The image is
    // a child of the mask and would grow with it, so it has to carry the inverse: at 1.5 its local
    // scale is about 0.667 and the product stays 1.
    for (const auto& [health, scale] : {std::pair{1.f, 2.f}, {0.5f, 1.5f}, {0.25f, 1.25f}}) {
        // The expected scales treat the argument as the new health, not as an amount to add: the
        // rows pass the full maximum, then half, then a quarter of it.
        player->ChangeHealth(float(maximum) * health);
        hud->UpdateDamageImage();
        EXPECT_FLOAT_EQ(mask.transform().localScale().x, scale);
        EXPECT_FLOAT_EQ(mask.transform().localScale().z, scale);
        EXPECT_NEAR(image.transform().localScale().x * scale, 1.f, 1e-5f) << "the image keeps its size";
        EXPECT_EQ(image.transform().parent(), &mask.transform());
        EXPECT_EQ(image.transform().GetSiblingIndex(), 0);
        EXPECT_NEAR(image.transform().localPosition().x, 0, 1e-5);
    }
    // A hit updates it too.
    Hit(*player, float(maximum) * 0.25f);
    // The loop ended at a quarter of the health and the hit takes that quarter, so the share is 0
    // and the scale 1. `UpdateDamageImage` isn't called here, which proves that the hit alone
    // triggers it.
    EXPECT_FLOAT_EQ(mask.transform().localScale().y, 1.0f);
}

// The first four fields are stored before the update and the last three are expected after it.
// `text` goes through the phrase table; `suffix` is appended as it stands, for the counters.
struct QuestCase {
    int index;
    int spawnHunter;
    int hunters;
    int ministers;
    int storedIndex;    // after the advances
    std::string text;   // phrase key, then what follows it
    std::string suffix;
};

TEST_F(Hud, TheMainQuestObjectiveForEveryStepWithTheAdvances) {
    Enter();
    // Steps 2 and 4 depend on `spawnHunter`: at 0 the waiting phrase replaces the objective, and
    // step 4 loses its counter too. An index past the known steps, such as 11, shows the phrase of
    // step 0 but is left as stored.
    const QuestCase cases[] = {
        {0, 0, 0, 0, 0, "Quests/Main Quest Index 0 Objective", ""},
        {1, 0, 0, 0, 1, "Quests/Main Quest Index 1 Objective", ""},
        {2, 1, 0, 0, 2, "Quests/Main Quest Index 2 Objective", ""},
        {2, 0, 0, 0, 2, "Quests/Wait for Hunter Bar Objective", ""},
        {3, 0, 0, 0, 3, "Quests/Main Quest Index 3 Objective", ""},
        {4, 1, 4, 0, 4, "Quests/Main Quest Index 4 Objective", " 4/6"},
        {4, 0, 4, 0, 4, "Quests/Wait for Hunter Bar Objective", ""},
        // Six hunters defeated move step 4 on to 5, which shares step 3's phrase.
        {4, 1, 6, 0, 5, "Quests/Main Quest Index 3 Objective", ""},
        {5, 0, 6, 0, 5, "Quests/Main Quest Index 3 Objective", ""},
        {6, 0, 6, 0, 6, "Quests/Main Quest Index 6 Objective", ""},
        {7, 0, 6, 0, 7, "Quests/Main Quest Index 7 Objective", ""},
        {8, 0, 6, 0, 8, "Quests/Main Quest Index 8 Objective", ""},
        {9, 0, 6, 2, 9, "Quests/Main Quest Index 9 Objective", " 2/3"},
        // Three ministers defeated move step 9 on to 10, which shares step 8's phrase.
        {9, 0, 6, 3, 10, "Quests/Main Quest Index 8 Objective", ""},
        {11, 0, 6, 3, 11, "Quests/Main Quest Index 0 Objective", ""},
    };
    for (const QuestCase& c : cases) {
        // All four keys are written for every row, since an update can change the index itself (4
        // to 5, 9 to 10) and a leftover value would leak into the next row.
        Prefs::SetInt(HUDController::kMainQuestIndex, c.index);
        Prefs::SetInt(HUDController::kSpawnHunter, c.spawnHunter);
        Prefs::SetInt(HUDController::kNumberOfHuntersDefeated, c.hunters);
        Prefs::SetInt(HUDController::kNumberOfMinistersDefeated, c.ministers);
        hud->UpdateQuestText();
        // The stored index is checked beside the text because several steps share a phrase: after
        // six hunters the text alone couldn't tell step 5 from step 3.
        EXPECT_EQ(Key(HUDController::kMainQuestIndex), c.storedIndex) << "index " << c.index;
        EXPECT_EQ(Quest(), Phrase(c.text) + c.suffix) << "index " << c.index;
    }
}

TEST_F(Hud, EnteringMinistryTownNightMovesStepSevenToEight) {
    // The table above shows that step 7 stays at 7 on an ordinary update, so the move to 8 must
    // come from entering this scene. The index therefore has to be in place before `Enter`.
    Prefs::SetInt(HUDController::kMainQuestIndex, 7);
    Enter("MinistryTownNight");
    EXPECT_EQ(Key(HUDController::kMainQuestIndex), 8);
    EXPECT_EQ(Quest(), Phrase("Quests/Main Quest Index 8 Objective"));
}

TEST_F(Hud, QuestKeysOfTheWrongTypeWarnAndReadAsZero) {
    // The capture starts before `Enter`, as the warnings are logged while the HUD reads its keys
    // on the way in.
    engine::LogCapture log;
    // Each key gets a type its reader doesn't expect: text where a whole number belongs, and a
    // number where a text belongs. The first then acts as step 0, the second as no gate quest at
    // all, which keeps the panel hidden.
    Prefs::SetString(HUDController::kMainQuestIndex, "three");
    Prefs::SetFloat(HUDController::kCurrentQuestGateName, 1.5f);
    Enter();
    EXPECT_EQ(Quest(), Phrase("Quests/Main Quest Index 0 Objective"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"MainQuestIndex\" three is not a whole number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"CurrentQuestGateName\" 1.5 is not a text"));
    EXPECT_FALSE(Shown("GateOpenQuestPanel"));
    EXPECT_TRUE(Prefs::HasKey(HUDController::kMainQuestIndex)) << "nothing is deleted";
}

// `left` is the number of kills still to do, although its key begins with "GopherKilledIn".
// `banked` holds kills made before the rest. The two "After" fields show what the update writes
// back, and `text` is compared only when `panel` is true.
struct GateCase {
    const char* gate;
    int dialoguesDone;
    int left;
    int rested;
    int banked;
    bool panel;
    std::string text;  // with {Kill} and phrases spelled out by the test
    int leftAfter;
    int bankedAfter;
};

TEST_F(Hud, TheGateKeeperObjectivePerGateRestedOrNot) {
    Enter();
    const std::string kill = Phrase("GatekeeperQuests/Kill");
    const std::string rest = Phrase("GatekeeperQuests/Go to Shrine and REST");
    const std::string back = Phrase("GatekeeperQuests/Return to the Gate Keeper");
    // Banked kills are taken off once, then cleared: 12 left with 3 banked stores 9 and 0 and
    // shows 3/12. The result isn't clamped, so 2 left with 3 banked stores -1, and zero or less
    // asks for the return. For gate 5 the rest comes first: without it even 0 left still shows the
    // rest phrase.
    const GateCase cases[] = {
        {"CreekGardenGate5", 0, 12, 0, 0, false, "", 12, 0},
        {"CreekGardenGate5", 1, 12, 0, 3, true, rest, 12, 3},
        // After the rest the kills banked before it are subtracted at once.
        {"CreekGardenGate5", 1, 12, 1, 3, true, kill + " 3/12 Gophers", 9, 0},
        {"CreekGardenGate5", 1, 2, 1, 3, true, back, -1, 0},
        {"CreekGardenGate5", 1, 0, 0, 0, true, rest, 0, 0},
        {"CreekGardenGate4", 1, 1, 0, 0, true, kill + " 1/2 " + Phrase("GatekeeperQuests/Assassins"), 1, 0},
        // The gate-5 rest and its banked kills belong to the gate-5 quest alone.
        {"CreekGardenGate4", 1, 1, 1, 5, true, kill + " 1/2 " + Phrase("GatekeeperQuests/Assassins"), 1, 5},
        {"CreekGardenGate4", 1, 0, 0, 0, true, back, 0, 0},
        {"MangleWoodsGate2", 1, 6, 0, 0, true, kill + " 0/6 " + Phrase("Gatekeeper/Fiery Demon Hunters"), 6, 0},
        {"MangleWoodsGate2", 1, -2, 0, 0, true, back, -2, 0},
        {"DesertedCastleGate1", 0, 0, 0, 0, true, "Find The Gate Kepper", 0, 0},
        {"DesertedCastleGate1", 0, 5, 0, 0, true, kill + " 3/8 " + Phrase("Gatekeeper/Fat Silent Blade"), 5, 0},
        {"DesertedCastleGate1", 1, 1, 0, 0, true, kill + " 7/8 " + Phrase("Gatekeeper/Fat Silent Blade"), 1, 0},
        {"DesertedCastleGate1", 1, 0, 0, 0, true, back, 0, 0},
        {"SomeOtherGate", 1, 3, 0, 0, true, "unchanged", 3, 0},
    };
    for (const GateCase& c : cases) {
        const std::string gate = c.gate;
        Prefs::SetString(HUDController::kCurrentQuestGateName, gate);
        Prefs::SetInt(gate + "DialoguesDone", c.dialoguesDone);
        Prefs::SetInt("GopherKilledIn" + gate, c.left);
        Prefs::SetInt(HUDController::kPlayerHasRestedCreekGardenGate5, c.rested);
        Prefs::SetInt(HUDController::kCreekGardenGobler, c.banked);
        // A marker text is set before each update, so a text left by the previous row can't pass
        // by chance, and the unknown gate can be seen to leave the text alone while still showing
        // the panel.
        hud->GateOpenQuestText->text = "unchanged";
        hud->UpdateGateKeeperQuestObjective();
        const std::string label = engine::Str(gate, " done ", c.dialoguesDone, " left ", c.left, " rested ", c.rested);
        EXPECT_EQ(Shown("GateOpenQuestPanel"), c.panel) << label;
        if (c.panel) {
            EXPECT_EQ(GateText(), c.text) << label;
        }
        EXPECT_EQ(Key("GopherKilledIn" + gate), c.leftAfter) << label;
        EXPECT_EQ(Key(HUDController::kCreekGardenGobler), c.bankedAfter) << label;
        // `gophersToKill` is compared with the count after the banked kills came off, so the HUD's
        // own copy has to agree with the stored key.
        if (c.panel) {
            EXPECT_EQ(hud->gophersToKill, c.leftAfter) << label;
        }
    }
}

struct GateKill : Hud {
    // This name hides `Hud::Quest()` inside the fixture, so these tests read the gate text
    // instead. The update at the end matters: it brings `gophersToKill` and the panel in line with
    // the keys before a kill is reported.
    void Quest(const std::string& gate, int left, int dialogues = 1, int rested = 0) {
        Prefs::SetString(HUDController::kCurrentQuestGateName, gate);
        Prefs::SetInt(gate + "DialoguesDone", dialogues);
        Prefs::SetInt("GopherKilledIn" + gate, left);
        Prefs::SetInt(HUDController::kPlayerHasRestedCreekGardenGate5, rested);
        hud->UpdateGateKeeperQuestObjective();
    }
};

TEST_F(GateKill, TheLastKillShowsTheReturnFlashesAndSlowsTimeForOneRealSecond) {
    Enter();
    Quest("DesertedCastleGate1", 1, 0);  // counts before its dialogues
    // One kill was left, so this one brings the count to 0. With no dialogue done, the finished
    // quest shows the "find" text rather than the "return" phrase, the same as the table's row
    // with 0 dialogues and 0 left.
    HUDController::OnGateKeeperQuestEnemyKill();
    EXPECT_EQ(Key("GopherKilledInDesertedCastleGate1"), 0);
    EXPECT_EQ(hud->gophersToKill, 0);
    EXPECT_EQ(GateText(), "Find The Gate Kepper");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    EXPECT_TRUE(Shown("QuestUpdateScreenEffects"));
    EXPECT_TRUE(Find("GateOpenQuestPanel").GetComponent<engine::AudioSource>()->isPlaying());
    // The end of the slow motion is bracketed on the real clock, 0.02 s either side of one second.
    // At scale 0.4 the scaled clock would have moved only about 0.4 s by then, so a timer on
    // scaled time would fail the second check.
    const double at = engine->clocks().realtime;
    RunUntilRealtime(at + 0.98);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    RunUntilRealtime(at + 1.02);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(GateKill, WhichQuestsCountAKill) {
    Enter();
    // The gate-5 quest counts only after its rest: the enemies bank the kills before it.
    Quest("CreekGardenGate5", 12);
    HUDController::OnGateKeeperQuestEnemyKill();
    EXPECT_EQ(Key("GopherKilledInCreekGardenGate5"), 12);
    // Only the rested flag differs from the quest above, so the drop from 12 to 11 can be put down
    // to it.
    Quest("CreekGardenGate5", 12, 1, 1);
    HUDController::OnGateKeeperQuestEnemyKill();
    EXPECT_EQ(Key("GopherKilledInCreekGardenGate5"), 11);
    // The other quests count without the gate-5 rest.
    for (const char* gate : {"CreekGardenGate4", "MangleWoodsGate2"}) {
        Quest(gate, 2);
        HUDController::OnGateKeeperQuestEnemyKill();
        EXPECT_EQ(Key(engine::Str("GopherKilledIn", gate)), 1) << gate;
    }
    // No quest running: nothing is counted.
    Prefs::DeleteKey(HUDController::kCurrentQuestGateName);
    // Slow motion from a kill above could last up to one real second. Waiting 1.1 s lets it run
    // out, so the scale checked at the end speaks only for the kill without a quest.
    RunRealSeconds(1.1);
    HUDController::OnGateKeeperQuestEnemyKill();
    // With no gate name the key to count on would be the bare prefix; a kill must not create it.
    EXPECT_FALSE(Prefs::HasKey("GopherKilledIn"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(GateKill, AMenuOpenedDuringTheSlowMotionKeepsTheGameStill) {
    Enter();
    Quest("MangleWoodsGate2", 3);
    HUDController::OnGateKeeperQuestEnemyKill();
    hud->PauseMenu(true);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    // 1.2 s is past the slow motion's one real second, the moment when it would put the scale back
    // to 1. The open menu's 0 must survive that.
    RunRealSeconds(1.2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(Hud, ThePausedOverlayOnlyWhenTheGameRuns) {
    Enter();
    // The return from the background opens the overlay, which stops time and raises the canvas to
    // sorting order 2. Tapping the overlay undoes all three.
    engine->PauseApplication(5);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(SortingOrder(), 2);
    ASSERT_TRUE(Tap("PausePanel"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(SortingOrder(), 0);

    // At time scale 0 (the pause menu open) there is nothing to pause.
    engine->SetTimeScale(0);
    engine->PauseApplication(5);
    EXPECT_FALSE(Shown("PausePanel"));
    engine->SetTimeScale(1);

    // Nor while the death screen is up.
    Hit(*player, float(player->maxHealth()));
    // The death panel appears 2 s of scaled time after the fatal hit, so 2.1 s is just enough.
    // Time runs at scale 1 there, which means the scale alone can't be what keeps the overlay
    // away.
    RunScaledSeconds(2.1);
    ASSERT_TRUE(Shown("deathPanel"));
    engine->PauseApplication(5);
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(Hud, ClosingTheOverlayResumesFastOnlyInTheDivineMode) {
    Enter();
    auto* events = player->GetComponent<AnimationEvents>();
    // The second row has the player immortal without the divine mode and still expects 1, so
    // immortality by itself must not bring back the 1.5 speed.
    for (const auto& [divine, immortal, scale] : {std::tuple{true, true, 1.5f}, {false, true, 1.f}, {false, false, 1.f}}) {
        events->divineModeActive = divine;
        player->isImmortal = immortal;
        engine->PauseApplication(1);
        ASSERT_TRUE(Shown("PausePanel"));
        hud->DisablePausedPanel();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), scale) << divine << immortal;
        engine->SetTimeScale(1);
    }
}

TEST_F(Hud, RelocatedButtonsTakeTheirStoredPlaces) {
    // A relocated button uses three keys: a flag and two coordinates. They're stored before
    // `Enter` so that the HUD's start applies them. Only the flag decides whether the coordinates
    // count.
    Prefs::SetInt("AttackButtonPositionChanged", 1);
    Prefs::SetFloat("AttackButtonXAxisPosition", 300);
    Prefs::SetFloat("AttackButtonYAxisPosition", -200);
    Prefs::SetInt("DodgeButtonPositionChanged", 1);
    Prefs::SetFloat("DodgeButtonXAxisPosition", 10);
    Prefs::SetFloat("DodgeButtonYAxisPosition", 20);
    // Not changed: stays where the scene put it whatever its stored place.
    Prefs::SetInt("ElixirButtonPositionChanged", 0);
    Prefs::SetFloat("ElixirButtonXAxisPosition", 1);
    Prefs::SetFloat("ElixirButtonYAxisPosition", 1);
    // Unreadable: a warning, and it stays too.
    Prefs::SetInt("SwordSpecialAttackButtonPositionChanged", 1);
    Prefs::SetString("SwordSpecialAttackButtonXAxisPosition", "left");
    Prefs::SetFloat("SwordSpecialAttackButtonYAxisPosition", 1);
    Prefs::SetString("SpecialAttackButtonPositionChanged", "yes");
    engine::LogCapture log;
    Enter();
    const auto at = [&](const char* name) { return Find(name).transform().localPosition(); };
    EXPECT_EQ(at("AttackButton"), engine::Vector3(300, -200, 0));
    EXPECT_EQ(at("DodgeButton"), engine::Vector3(10, 20, 0));
    EXPECT_NE(at("ElixirButton"), engine::Vector3(1, 1, 0));
    // The y value was a valid 1 and only x was unreadable. Finding y unchanged shows that one bad
    // coordinate discards the pair instead of moving the button along one axis.
    EXPECT_NE(at("SwordSpecialAttackButton").y, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SwordSpecialAttackButton is not two numbers"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"SpecialAttackButtonPositionChanged\" yes is not a whole number"));

    // The special-attack button takes the gun reload image's parent with it.
    auto& reloadParent = Object("GunReload", &hud->transform());
    // The test builds its own reload image under a separate parent, because the HUD moves the
    // image's parent, not the image. The positions are then applied again with a direct call, as
    // the level has already started.
    hud->GunReloadTimeImage = Object("GunReloadTimeImage", &reloadParent.transform()).AddComponent<engine::Image>();
    // This replaces the unreadable "yes" from above, so the button that stayed put during `Enter`
    // can now move.
    Prefs::SetInt("SpecialAttackButtonPositionChanged", 1);
    Prefs::SetFloat("SpecialAttackButtonXAxisPosition", -50);
    Prefs::SetFloat("SpecialAttackButtonYAxisPosition", 60);
    hud->SetButtonPositions();
    EXPECT_EQ(at("SpecialAttackButton"), engine::Vector3(-50, 60, 0));
    EXPECT_EQ(reloadParent.transform().localPosition(), engine::Vector3(-50, 60, 0));
}

TEST_F(Hud, RelocationShowsTheCopiesAndItsCloseReopensTheOptionsPage) {
    Enter();
    // The relocation closes the pause menu's panel while the copies are shown; closing it must
    // bring the player back to the options page and not merely to the game.
    hud->RelocateButtons();
    EXPECT_TRUE(Shown("MobileControlsForRelocating"));
    EXPECT_TRUE(Shown("ShinjuCounter"));
    EXPECT_FALSE(Shown("PauseMenuPanel"));
    hud->CloseRelocateButtons();
    EXPECT_FALSE(Shown("MobileControlsForRelocating"));
    EXPECT_TRUE(Shown("PauseMenuPanel"));
    EXPECT_EQ(hud->PauseMenuPanel->GetComponent<PauseMenu>()->currentOpenMenuIndex, PauseMenu::OptionsTab);
}

TEST_F(Hud, InTheLegacyDungeonTheQuestsButtonIsHiddenAndInert) {
    Enter("LegacyDungeon");
    EXPECT_FALSE(Shown("QuestsButton"));
    // The click is raised on the button itself, without a tap, so the check covers the handler and
    // not just the fact that the button is hidden.
    hud->QuestsButton->onClick.Raise();
    EXPECT_FALSE(Shown("PauseMenuPanel"));
}

TEST_F(Hud, TheOpenersOpenTheirListsInThePauseMenu) {
    Enter();
    // Each row names an entry point, the weapon held when it's called and the panel that must then
    // be visible.
    struct Opener {
        const char* entry;
        WeaponManager::WeaponType inHand;
        const char* shown;  // the list's panel, or the overview when the menu opens on no list
    };
    // The three armed cases share one abilities panel, so they prove that every weapon type leads
    // to a list. With no weapon in hand there is no list to open and the overview shows instead.
    const Opener openers[] = {
        {"OpenElixirEquipMenu", WeaponManager::WeaponType::Sword, "EquipmentElixirListPanel"},
        {"OpenSpecialAttacksEquipMenu", WeaponManager::WeaponType::Sword, "EquipmentSpecialAttackListPanel"},
        {"OpenBulletsEquipMenu", WeaponManager::WeaponType::Sword, "EquipmentBulletsListPanel"},
        {"OpenSwordAbilitiesEquipMenu", WeaponManager::WeaponType::Sword, "EquipmentAbilitiesListPanel"},
        {"OpenSwordAbilitiesEquipMenu", WeaponManager::WeaponType::GreatSword, "EquipmentAbilitiesListPanel"},
        {"OpenSwordAbilitiesEquipMenu", WeaponManager::WeaponType::TwinSwords, "EquipmentAbilitiesListPanel"},
        {"OpenSwordAbilitiesEquipMenu", WeaponManager::WeaponType::None, "EquipmentPanel"},
    };
    for (const Opener& o : openers) {
        // Starting from 3 makes the later check meaningful: the key can read 0 only if the opener
        // wrote it.
        Prefs::SetInt(HUDController::kPauseMenuCurrentSelectedMenu, 3);
        WeaponManager::weaponType = o.inHand;
        // The entry is called by its name as text, so renaming one of these methods breaks the
        // call at run time, not at compile time.
        hud->SendMessage(o.entry);
        EXPECT_TRUE(Shown("PauseMenuPanel")) << o.shown;
        EXPECT_EQ(Key(HUDController::kPauseMenuCurrentSelectedMenu), 0) << o.shown;
        EXPECT_TRUE(Shown(o.shown)) << o.shown;
        // Closing the menu here makes the next row open it afresh; otherwise a panel left open
        // could pass for the next row's result.
        hud->PauseMenu(false);
    }
}

TEST_F(Hud, TheQuestsButtonOpensTheQuestsPageOnlyAfterTheTutorial) {
    Enter();
    TutorialScript::TutorialShowed = false;
    // The direct call shows that the method itself checks the tutorial flag. The second half goes
    // through a real tap, which also covers the button's wiring.
    hud->OpenQuestsPanel();
    EXPECT_FALSE(Shown("PauseMenuPanel"));
    TutorialScript::TutorialShowed = true;
    ASSERT_TRUE(Tap("QuestsButton"));
    EXPECT_TRUE(Shown("PauseMenuPanel"));
    EXPECT_EQ(hud->PauseMenuPanel->GetComponent<PauseMenu>()->currentOpenMenuIndex, PauseMenu::QuestsTab);
}

TEST_F(Hud, ThePauseMenuStandsTheGameStillAndItsBackButtonCloses) {
    Prefs::SetInt(HUDController::kFaithTreeShowNotification, 1);
    Enter();
    EXPECT_TRUE(Shown("NotificationDot"));
    int opened = 0, closed = 0;
    hud->OnPauseMenuOpen.Add(hud, std::function<void()>([&] { ++opened; }));
    hud->OnPauseMenuClose.Add(hud, std::function<void()>([&] { ++closed; }));
    engine::LogCapture log;
    ASSERT_TRUE(Tap("PauseMenuButton"));
    EXPECT_TRUE(Shown("PauseMenuPanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(Shown("MobileControls"));
    EXPECT_FALSE(Shown("ShinjuCounter"));
    EXPECT_EQ(SortingOrder(), 2);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.Contains("Pause menu Open"));
    EXPECT_TRUE(log.Contains("aim Not found")) << "no enemy is locked";
    // The menu stands still: its time does not pass.
    const double scaled = engine->clocks().time;
    // A full real second passes, yet the scaled clock must be exactly equal, since at scale 0 each
    // frame adds nothing to it.
    RunRealSeconds(1);
    EXPECT_EQ(engine->clocks().time, scaled);

    // The key changes while the menu is open, and the dot is expected to be gone only after the
    // close: closing reads the notification again.
    Prefs::SetInt(HUDController::kFaithTreeShowNotification, 0);
    ASSERT_TRUE(Tap("PauseMenuBackButton"));
    // The back button plays the close animation; its end closes the menu.
    EXPECT_TRUE(Shown("PauseMenuPanel"));
    // The wait is in real seconds because the game still stands at scale 0 during the close
    // animation; a wait on scaled time would never end.
    RunRealSeconds(0.3);
    EXPECT_FALSE(Shown("PauseMenuPanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(Shown("MobileControls"));
    EXPECT_TRUE(Shown("ShinjuCounter"));
    EXPECT_EQ(SortingOrder(), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Shown("NotificationDot"));
}

TEST_F(Hud, ThePauseMenuHidesTheLockedEnemysOverheadHudWhileOpen) {
    Enter();
    engine::Health& enemy = LockedEnemy("Dummy", 200, true);
    // The enemy gets its overhead objects by hand. Opening must hide both and keep the overhead
    // object in `enemyhud`, so that closing has something to show again.
    auto& overhead = Object("EnemyHUD", &enemy.transform());
    auto& aim = Object("AimImage", &overhead.transform());
    hud->PauseMenu(true);
    EXPECT_FALSE(overhead.activeSelf());
    EXPECT_FALSE(aim.activeSelf());
    EXPECT_EQ(hud->enemyhud.get(), &overhead);
    hud->PauseMenu(false);
    EXPECT_TRUE(overhead.activeSelf());
}

TEST_F(Hud, DeathFadesThePanelInAfterTwoSecondsThenEnablesItsButtons) {
    Enter();
    // The flag is static and would carry over from another test, so each death test sets it before
    // the hit. It decides between the fade and showing the panel at once.
    DisableOnLowEndDevices::isLowEndDevice = false;
    Hit(*player, float(player->maxHealth()));
    EXPECT_FALSE(Shown("MobileControls"));
    // Death already puts the stored health back to the maximum, before the panel appears.
    EXPECT_EQ(Key(PlayerEvents::kCurrentHealth), player->maxHealth());
    // All later moments are measured from here in scaled time. The panel comes at 2 s and fades in
    // over 3 s, so the checks sit just before and just after 2 and 5. The blocking panel covers
    // the whole fade, which keeps the buttons from being used early.
    const double died = engine->clocks().time;
    RunUntilTime(died + 1.98);
    EXPECT_FALSE(Shown("deathPanel"));
    RunUntilTime(died + 2.05);
    ASSERT_TRUE(Shown("deathPanel"));
    auto* group = Find("deathPanel").GetComponent<engine::CanvasGroup>();
    EXPECT_LT(group->alpha(), 0.1f);
    EXPECT_TRUE(Shown("BlockAllInteractionPanel"));
    RunUntilTime(died + 2 + 2.9);
    EXPECT_LT(group->alpha(), 1.f);
    EXPECT_TRUE(Shown("BlockAllInteractionPanel"));
    RunUntilTime(died + 2 + 3.1);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_FALSE(Shown("BlockAllInteractionPanel"));
}

TEST_F(Hud, OnALowEndDeviceThePanelShowsAtOnce) {
    Enter();
    DisableOnLowEndDevices::isLowEndDevice = true;
    Hit(*player, float(player->maxHealth()));
    RunScaledSeconds(2.05);
    ASSERT_TRUE(Shown("deathPanel"));
    // The same moment in the fading case has an alpha below 0.1, so a full 1 here shows that the
    // fade was skipped, and with it the blocking panel.
    EXPECT_EQ(Find("deathPanel").GetComponent<engine::CanvasGroup>()->alpha(), 1.f);
    EXPECT_FALSE(Shown("BlockAllInteractionPanel"));
}

TEST_F(Hud, TheAttackPowerIconAndTheStickFollowThePlayersEvents) {
    Enter();
    auto* events = player->GetComponent<AnimationEvents>();
    // The events are raised directly on the player's components, without playing an attack or
    // locking on, so these checks cover only the HUD's subscriptions and what they do.
    events->OnAttackPowerIncreased.Raise();
    EXPECT_TRUE(Shown("AttackPowerIncreasedImage"));
    events->OnAttackPowerNormal.Raise();
    EXPECT_FALSE(Shown("AttackPowerIncreasedImage"));
    auto* lockOn = player->GetComponent<AutoLockOn>();
    ASSERT_NE(lockOn, nullptr);
    lockOn->OnEnableStrafing.Raise();
    // While strafing the stick must stay visible even when nobody touches it, so both the setting
    // and the current state are checked; the end of strafing reverses both.
    EXPECT_FALSE(hud->touchStick->hideOnRelease);
    EXPECT_TRUE(hud->touchStick->shown());
    lockOn->OnDisableStrafing.Raise();
    EXPECT_TRUE(hud->touchStick->hideOnRelease);
    EXPECT_FALSE(hud->touchStick->shown());
}

TEST_F(Hud, DebugMessageShowsItsPanel) {
    Enter();
    // The call is static, so callers need no HUD pointer, but it changes the HUD of the entered
    // level, which is why `Enter` comes first.
    HUDController::DebugMessage("hello");
    EXPECT_TRUE(Shown("DebugPanel"));
    EXPECT_EQ(TextOf("DebugText"), "hello");
}

}  // namespace
