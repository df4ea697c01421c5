/*
 * Checks the settings that take effect as a level starts: the device tier, the difficulty,
 * resolution, frame rate, shadows and bloom. These tests set the memory size or Prefs first, load
 * a level and compare the device state, the stored keys and the logged warnings. The key migration
 * and the language dropdown are tested without a level, by adding their components to fresh
 * objects. Some values, such as the difficulty mode and ResolutionIsNormal, are static and outlive
 * a load, so the tests set them on purpose.
 */
#include <gtest/gtest.h>

#include "app/BugsReproductionPlayerPref.h"
#include "app/DisableOnLessRam.h"
#include "app/DisableOnLowEndDevices.h"
#include "app/DropDownFucntionsForLocalization.h"
#include "app/GameFixture.h"
#include "app/SyncGraphicSettings.h"
#include "platform/device/Device.h"
#include "platform/effects/Camera.h"
#include "platform/effects/Effects.h"
#include "platform/localization/Localization.h"

using engine::Prefs;
using game_testing::GameTest;
using Mode = GameDifficulty::DifficultyMode;

namespace {
struct Settings : GameTest {
    // To be called before Load, because the device tier is already decided when Load returns.
    void Memory(int mb) { engine::Device::SetSystemMemorySize(mb); }
};
}  // namespace

TEST_F(Settings, DeviceTierAtTheMemoryBoundary) {
    struct Case {
        int memory;
        bool lowEnd;
    };
    // 2048 is the last size that counts as low end and 2049 the first that doesn't; the other two
    // lie well to either side.
    for (const Case& c : {Case{2048, true}, Case{2049, false}, Case{1024, true}, Case{4096, false}}) {
        Memory(c.memory);
        Load("CreekGarden");
        EXPECT_EQ(DisableOnLowEndDevices::isLowEndDevice, c.lowEnd) << c.memory;
        Frames(1);
        EXPECT_EQ(Active("DisableOnLowEndDevices"), !c.lowEnd) << c.memory;

        auto& effect = engine->CreateGameObject("Effect");
        effect.AddComponent<DisableOnLessRam>();
        // No frame runs after AddComponent, so the object has to be switched off while the
        // component is being added.
        EXPECT_EQ(effect.activeSelf(), !c.lowEnd) << c.memory;
    }
}

TEST_F(Settings, DifficultyFromTheStoreOrFromMemory) {
    struct Case {
        int stored;  // -1: missing, -2: a text
        Mode inMemory;
        Mode after;
        int storedAfter;
        bool warns;
    };
    // A valid stored number wins over the mode in memory. One out of range, such as 7, gives
    // Normal with a warning and stays in the store.
    const Case cases[] = {
        {-1, Mode::Hard, Mode::Hard, 2, false},  // erased by a plain new game: the chosen mode is stored again
        {0, Mode::Normal, Mode::Easy, 0, false},
        {2, Mode::Easy, Mode::Hard, 2, false},
        {7, Mode::Hard, Mode::Normal, 7, true},
        {-2, Mode::Easy, Mode::Normal, -1, true},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        if (c.stored >= 0) Prefs::SetInt(GameDifficulty::kDifficultyMode, c.stored);
        // A text where a number belongs gives Normal, even though it says "Hard". The key still
        // doesn't read as a number afterwards, hence the -1 expected.
        if (c.stored == -2) Prefs::SetString(GameDifficulty::kDifficultyMode, "Hard");
        GameDifficulty::currentDifficultyMode = c.inMemory;
        // Opened before the load, since the warning is logged during it.
        engine::LogCapture log;
        Load("CreekGarden");
        const int line = int(&c - cases);
        EXPECT_EQ(GameDifficulty::currentDifficultyMode, c.after) << line;
        EXPECT_EQ(Key(GameDifficulty::kDifficultyMode, -1), c.storedAfter) << line;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warns) << line;
        Frames(1);
        EXPECT_EQ(Active("DestroyIfNotHardMode"), c.after == Mode::Hard) << line;
    }
}

TEST_F(Settings, GraphicsFirstRunOnA2400By1080Screen) {
    Load("CreekGarden");
    Frames(1);
    // The keys hold the screen's size from before the reduction, not the size it is then set to.
    EXPECT_EQ(Key(SyncGraphicSettings::kDefaultDeviceResolutionWidth), 2400);
    EXPECT_EQ(Key(SyncGraphicSettings::kDefaultDeviceResolutionHeight), 1080);
    // Both sides are cut to 80 %: 2400 × 0.8 = 1920 and 1080 × 0.8 = 864, which keeps the aspect
    // ratio.
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::height(), 864);
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_FALSE(PauseMenuOptionsPanelScript::ResolutionIsNormal);
    EXPECT_EQ(Key(SyncGraphicSettings::kLowResolution), 1);
    EXPECT_EQ(Key(SyncGraphicSettings::kFPS), 30);
    // The fallback of -1 proves that a 0 was really written; a missing key would fail here.
    EXPECT_EQ(Key(SyncGraphicSettings::kBloom, -1), 0);
    EXPECT_EQ(Key(SyncGraphicSettings::kShadows), 1);
    EXPECT_EQ(Key(SyncGraphicSettings::kGraphicsSettingFirstTime), 1);
    EXPECT_EQ(engine::Device::targetFrameRate(), 30);
    EXPECT_EQ(engine::Device::shadows(), engine::ShadowQuality::HardOnly);
    EXPECT_EQ(engine::Device::textureMipmapLimit(), 0);

    // Set back by hand so that a second reduction would show: the flag would turn false and the
    // width would shrink again, to 1536 at the same factor.
    PauseMenuOptionsPanelScript::ResolutionIsNormal = true;
    Load("MangleWoods");  // already reduced: not reduced again
    Frames(1);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_TRUE(PauseMenuOptionsPanelScript::ResolutionIsNormal);
}

TEST_F(Settings, GraphicsOnALowEndDeviceAndStoredChoices) {
    Memory(2048);
    Load("CreekGarden");
    Frames(1);
    // The first run stores shadows as off on this tier, where the larger device above got 1.
    EXPECT_EQ(Key(SyncGraphicSettings::kShadows, -1), 0);
    EXPECT_EQ(engine::Device::textureMipmapLimit(), 1);
    EXPECT_EQ(engine::Device::shadows(), engine::ShadowQuality::Disable);
    EXPECT_FALSE(Active("Lights"));

    // The options page's choices are applied at the next scene start; a full resolution stays full.
    Prefs::SetInt(SyncGraphicSettings::kFPS, 60);
    Prefs::SetInt(SyncGraphicSettings::kLowResolution, 0);
    // Brought back to full size by hand, so a reduction in the next load would show in the width.
    engine::Screen::SetResolution(2400, 1080, true);
    Load("MangleWoods");
    Frames(1);
    EXPECT_EQ(engine::Device::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::width(), 2400);
}

TEST_F(Settings, AFrameRateThatIsNoneGivesThirtyWithAWarning) {
    // Marks the first run as over, so its defaults don't replace the 0 stored on the next line.
    Prefs::SetInt(SyncGraphicSettings::kGraphicsSettingFirstTime, 1);
    Prefs::SetInt(SyncGraphicSettings::kFPS, 0);
    engine::LogCapture log;
    Load("CreekGarden");
    Frames(1);
    EXPECT_EQ(engine::Device::targetFrameRate(), 30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FPS"));
}

TEST_F(Settings, BloomIsSetAQuarterSecondInAndTheApplierGoesASecondLater) {
    // Without this the first run would store its own bloom value of 0 over the 1 below.
    Prefs::SetInt(SyncGraphicSettings::kGraphicsSettingFirstTime, 1);
    Prefs::SetInt(SyncGraphicSettings::kBloom, 1);
    Load("CreekGarden");
    Frames(1);
    auto* layer = engine::Camera::main()->GetComponent<engine::PostProcessLayer>();
    // Switched off after the first frame, so that only the applier's delayed step can be what
    // turns it on again.
    layer->SetEnabled(false);
    // The checks at about 0.2 s and 0.3 s lie either side of the quarter second. The last one, at
    // about 1.35 s, comes after the applier's end at 1.25 s.
    RunUntilTime(engine->clocks().time + 0.2);
    EXPECT_FALSE(layer->enabled());
    RunUntilTime(engine->clocks().time + 0.1);
    EXPECT_TRUE(layer->enabled());
    EXPECT_TRUE(Active("SyncGraphicSettings"));
    RunUntilTime(engine->clocks().time + 1.05);
    EXPECT_FALSE(Active("SyncGraphicSettings"));
}

TEST_F(Settings, ElixirKeyMigrationCopiesOnlyWhatExistsAndRunsOnce) {
    // The lambdas in the table capture nothing, so they convert to these plain function pointers.
    // One fills the store before the migration, the other checks it afterwards.
    struct Case {
        const char* name;
        void (*before)();
        void (*check)();
    };
    const Case cases[] = {
        {"fresh store",
         [] {},
         [] {
             // A missing old key must not create a new one with 0, yet the migration is still
             // marked as done.
             EXPECT_FALSE(Prefs::HasKey("ManaElixirQuantity"));
             EXPECT_EQ(Prefs::GetInt(BugsReproductionPlayerPref::kElixirsPlayerprefsNameUpdated), 1);
         }},
        {"old keys",
         [] {
             Prefs::SetInt("EnerElixirQuantity", 4);
             Prefs::SetInt("MizuElixirStorage", 9);
         },
         [] {
             EXPECT_EQ(Prefs::GetInt("ManaElixirQuantity"), 4);
             EXPECT_EQ(Prefs::GetInt("WaterElixirStorage"), 9);
             EXPECT_EQ(Prefs::GetInt("EnerElixirQuantity"), 4);  // the old keys stay
             // Each key is copied by itself: an old quantity does not bring a storage key with it.
             EXPECT_FALSE(Prefs::HasKey("ManaElixirStorage"));
         }},
        {"new game plus carried the counts",
         [] { Prefs::SetInt("ManaElixirQuantity", 6); },
         [] { EXPECT_EQ(Prefs::GetInt("ManaElixirQuantity"), 6); }},
        {"already migrated",
         [] {
             // The mark alone stops the migration, so the 3 under the old name is not copied.
             Prefs::SetInt(BugsReproductionPlayerPref::kElixirsPlayerprefsNameUpdated, 1);
             Prefs::SetInt("DokuElixirQuantity", 3);
         },
         [] { EXPECT_FALSE(Prefs::HasKey("BlackPoisonElixirQuantity")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        c.before();
        engine->CreateGameObject("Migration").AddComponent<BugsReproductionPlayerPref>();
        c.check();
    }
}

TEST_F(Settings, LanguageDropdownAppliesAndStoresTheChoice) {
    auto& object = engine->CreateGameObject("LanguageDropdown");
    auto* dropdown = object.AddComponent<engine::Dropdown>();
    dropdown->AddOptions({"Deutsch", "English"});
    // The options and the stored index have to be there before the component is added, as it
    // applies the index to them. Index 1 picks "English".
    Prefs::SetInt(DropDownFucntionsForLocalization::kCurrentLanguageIndex, 1);
    object.AddComponent<DropDownFucntionsForLocalization>();
    Frames(1);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "English");

    // 5 lies past the single option of the second dropdown. The component warns, falls back to the
    // first entry and stores 0 in place of the 5.
    Prefs::SetInt(DropDownFucntionsForLocalization::kCurrentLanguageIndex, 5);
    engine::LogCapture log;
    auto& other = engine->CreateGameObject("OtherDropdown");
    other.AddComponent<engine::Dropdown>()->AddOptions({"English"});
    other.AddComponent<DropDownFucntionsForLocalization>();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CurrentLanguageIndex"));
    EXPECT_EQ(Key(DropDownFucntionsForLocalization::kCurrentLanguageIndex, -1), 0);
}
