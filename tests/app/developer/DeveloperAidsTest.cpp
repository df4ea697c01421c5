/*
 * Exercises the tools meant for development: on-screen aids of a debug build, the frame-rate
 * overlay, screenshot capture, a right-to-left text shaper, an object logger and a keyboard-driven
 * animation preview. Pure functions such as the colour rule, the background combiner and the
 * shaper are checked on plain values. The rest run inside an engine: DeveloperAids brings a player
 * and levels, Recorder a temporary save folder with a fixed clock, and Preview a character with a
 * small hand-made animator. Settings that a scene or component reads at its start are made before
 * it is built or enabled.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/NotificationCentre.h"
#include "app/developer/CaptureScreenshot.h"
#include "app/developer/FPS.h"
#include "app/developer/PlayerController_Platform.h"
#include "app/developer/RTILFixer.h"
#include "app/developer/ReferenceFinder.h"
#include "app/developer/TargetCamera_Platform.h"
#include "app/developer/TestingMode.h"
#include "app/developer/TriggerCapture.h"
#include "app/developer/WeaponMasterUI.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/controller/Motor.h"
#include "platform/core/Clock.h"
#include "platform/device/Device.h"
#include "platform/effects/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/Elixirs.h"
#include "player/PlayerFixture.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::Prefs;

namespace {

struct DeveloperAids : player_testing::PlayerTest {
    // Scenes read the build type as they are built.
    void DebugBuild() { engine::Device::State().debugBuild = true; }
    // Goes through the engine's objects one by one, so it also finds one that is switched off,
    // such as TriggerCapture, which Active reports as false.
    bool Exists(std::string_view name) {
        bool found = false;
        engine->ForEachObject([&](engine::GameObject& o) { found |= o.name() == name; });
        return found;
    }
};

}  // namespace

TEST_F(DeveloperAids, OnlyADebugBuildCarriesThem) {
    // Both scenes are loaded with the build type untouched first; the check means little unless
    // the scenes that carry the aids have really been built.
    Load("EmptyStartScene");
    Load("BlackEyeFortress");
    for (const char* aid : {"ImmortalityButton", "TestingModeButton", "FPS", "TriggerCapture"})
        EXPECT_FALSE(Exists(aid)) << aid;

    DebugBuild();
    // The first scene is loaded again because the one built earlier read the build type before it
    // changed.
    Load("EmptyStartScene");
    Frames(1);
    ASSERT_TRUE(Active("ImmortalityButton"));
    // 0 marks the story as seen, so it removes itself and the level is open to the taps below.
    Prefs::SetInt("BlackEyeFortressStoryCutscenes1", 0);
    StartLevel();
    EXPECT_TRUE(Active("ImmortalityButton"));  // outlives the first scene
    EXPECT_TRUE(Active("TestingModeButton"));
    EXPECT_TRUE(Active("FPS"));
    EXPECT_TRUE(Exists("TriggerCapture"));
    EXPECT_FALSE(Active("TriggerCapture"));

    ASSERT_TRUE(Tap("ImmortalityButton"));
    EXPECT_TRUE(motor->isImmortal);
    ASSERT_TRUE(Tap("ImmortalityButton"));
    EXPECT_FALSE(motor->isImmortal);
}

TEST_F(DeveloperAids, TheGrantButtonGivesEverythingOnce) {
    DebugBuild();
    TutorialShown();
    StartLevel();
    // Taken after the level has settled the starting balances, so the checks below measure just
    // what the button adds.
    const int chings = Key("Chings"), divine = Key("DivineChings"), urami = Key("Urami");
    const std::size_t swordsBefore = swords->InventorySwords.size();
    // Over the story too: the aids lie above it.
    ASSERT_TRUE(Active("BlackEyeFortressStoryCutscenes1"));
    ASSERT_TRUE(Tap("TestingModeButton"));

    for (const char* look : {"Default", "WhiteLotus", "Matsunaga", "Fujiwara", "RisingDragon", "Outsider", "EliteHunter",
                             "WildHunter"})
        EXPECT_EQ(Key(look), 1) << look;
    EXPECT_FLOAT_EQ(motor->healthRecovery, 70);
    EXPECT_EQ(Key("Chings"), chings + 10000);
    EXPECT_EQ(Key("DivineChings"), divine + 10000);
    EXPECT_EQ(Key("Urami"), urami + 10000);
    // An assertion, not an expectation: the three reads after it would run past the end of a
    // shorter list.
    ASSERT_EQ(swords->InventorySwords.size(), swordsBefore + 3);
    EXPECT_EQ(swords->InventorySwords[swordsBefore], WeaponManager::AllWeaponNames::Sword3Lvl3);
    EXPECT_EQ(swords->InventorySwords[swordsBefore + 1], WeaponManager::AllWeaponNames::TwinSword3Lvl3);
    EXPECT_EQ(swords->InventorySwords[swordsBefore + 2], WeaponManager::AllWeaponNames::GreatSword3Lvl3);
    EXPECT_EQ(Key("InventorySwordsCount"), int(swordsBefore + 3));
    // 50 of each kind, the satchel's share carried and the rest stored.
    const int satchel = Key("SatchelCapacity");
    // With a capacity of 0 the carried share would be 0 as well, and the checks on it would pass
    // without proving anything.
    ASSERT_GT(satchel, 0);
    // Carried and stored together make 50, with the carried part filling the satchel exactly; a
    // capacity of 5, for example, would leave 45 in storage. The lambda is generic because the
    // three name tables need not share a type.
    const auto expectFifty = [&](const auto& names) {
        // Starts at 1: the first entry of each table is not one of the granted kinds.
        for (std::size_t kind = 1; kind < names.size(); ++kind) {
            const std::string name(names[kind]);
            EXPECT_EQ(Key(name + "Quantity") + Key(name + "Storage"), 50) << name;
            EXPECT_EQ(Key(name + "Quantity"), satchel) << name;
        }
    };
    expectFifty(Abilities::kNames);
    expectFifty(Elixirs::kNames);
    expectFifty(Bullets::kNames);
    // No key may begin with a digit, as one built from a kind's number in place of its name would.
    // The cast is needed because std::isdigit is undefined for negative char values, and the empty
    // test must come before front().
    for (auto& [key, value] : Prefs::Entries())
        EXPECT_FALSE(!key.empty() && std::isdigit(static_cast<unsigned char>(key.front()))) << key;
}

// ---- the frame-rate overlay ------------------------------------------------------------------------------------

TEST(FrameRateColour, ByPlatform) {
    const Color red(1, 0, 0, 1), yellow(1, 0.92156863f, 0.015686275f, 1), green(0, 1, 0, 1);
    struct Case {
        const char* platform;
        int frames;
        Color colour;
    };
    // The cases sit on both sides of each limit. Android is red up to 24, yellow from 25 to 29 and
    // green from 30; iOS is red up to 29, yellow from 30 to 50 and green from 51.
    for (const Case& c : {Case{"Android", 24, red}, Case{"Android", 25, yellow}, Case{"Android", 29, yellow},
                          Case{"Android", 30, green}, Case{"Android", 60, green}, Case{"iOS", 29, red},
                          Case{"iOS", 30, yellow}, Case{"iOS", 50, yellow}, Case{"iOS", 51, green},
                          Case{"Editor", 0, red}})
        EXPECT_EQ(FPS::ColourFor(c.frames, c.platform), c.colour) << c.platform << " " << c.frames;
}

TEST_F(DeveloperAids, TheOverlayCountsTheFramesOfEachSecondAndShowsTheTargetOnATap) {
    DebugBuild();
    TutorialShown();
    Prefs::SetInt("BlackEyeFortressStoryCutscenes1", 0);
    StartLevel();
    engine::Text* overlay = engine->Find("FPS")->GetComponent<engine::Text>();
    // Long enough for at least one whole second to be counted; before that the overlay has no full
    // count to show.
    RunSeconds(2.5);
    // Searching backwards from position 0 can only match at the start. It is asserted because the
    // next line cuts off these five characters and parses the rest as a number.
    ASSERT_EQ(overlay->text.rfind("FPS: ", 0), 0u);
    // One frame may fall on either side of a second's edge, hence the tolerance of 1.
    EXPECT_NEAR(std::stoi(overlay->text.substr(5)), 60, 1);
    EXPECT_EQ(overlay->color, Color(0, 1, 0, 1));
    ASSERT_TRUE(Tap("FPS"));
    EXPECT_EQ(NotificationCentre::instance->Message->text, std::to_string(engine::Device::targetFrameRate()));
}

// ---- screenshots ----------------------------------------------------------------------------------------------

TEST(TransparentScreenshot, CoverageComesFromTheTwoBackgrounds) {
    // The same picture is drawn over black and over white, and the gap between the two tells how
    // much background shows through. Half-covering blue has a gap of 0.5 in each channel, so its
    // alpha is 1 - 0.5, and its blue over black, 0.5, is divided by that alpha to give 1. For the
    // grey, 0.7 - 0.2 again gives 0.5, and 0.2 / 0.5 is 0.4.
    engine::PixelBuffer black(4, 1), white(4, 1);
    // Nothing drawn; a solid red; half-covering blue; half-covering grey.
    black.Set(0, 0, Color(0, 0, 0, 1));
    white.Set(0, 0, Color(1, 1, 1, 1));
    black.Set(1, 0, Color(1, 0, 0, 1));
    white.Set(1, 0, Color(1, 0, 0, 1));
    black.Set(2, 0, Color(0, 0, 0.5f, 1));
    white.Set(2, 0, Color(0.5f, 0.5f, 1, 1));
    black.Set(3, 0, Color(0.2f, 0.2f, 0.2f, 1));
    white.Set(3, 0, Color(0.7f, 0.7f, 0.7f, 1));
    const engine::PixelBuffer out = CaptureScreenshot::CombineBackgrounds(black, white);
    // The first pixel has a gap of 1 and therefore alpha 0; its colour must come out as plain
    // zeros, not as the result of dividing by zero.
    const Color expected[] = {Color(0, 0, 0, 0), Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f), Color(0.4f, 0.4f, 0.4f, 0.5f)};
    for (int x = 0; x < 4; ++x) {
        const Color c = out.Get(x, 0);
        EXPECT_NEAR(c.r, expected[x].r, 0.01) << x;
        EXPECT_NEAR(c.g, expected[x].g, 0.01) << x;
        EXPECT_NEAR(c.b, expected[x].b, 0.01) << x;
        EXPECT_NEAR(c.a, expected[x].a, 0.01) << x;
    }
}

TEST(TransparentScreenshot, FileNameCarriesTheLocalTimeToTheMillisecond) {
    // 72.9 ms must be written as 072: the fraction is cut, not rounded to 073, and the
    // single-digit parts are padded with zeros.
    const engine::DateTime t = *engine::DateTime::FromParts(2026, 3, 7, 9, 5, 4, engine::DateKind::Local)->AddSeconds(0.0729);
    EXPECT_EQ(TriggerCapture::FileName(t), "Screenshots/capture_2026-03-07_09-05-04-072.png");
}

namespace {

// Gives each test its own temporary folder that holds the save, because the screenshots are
// written next to the save file.
struct Recorder : game_testing::GameTest {
    std::filesystem::path folder;
    Recorder() {
        // A writable array, since mkdtemp replaces the six X characters in place with the name it
        // made.
        char made[] = "/tmp/kirue-capture-XXXXXX";
        folder = ::mkdtemp(made);
        engine::Prefs::Use(std::make_shared<engine::SqliteStore>((folder / "save.db").string()));
        engine::Device::SetNativeScreenSize(8, 4);
        // The last argument is the local offset in minutes: 120 turns 12:00 UTC into the 14:00 of
        // the file names.
        engine->SetClock(std::make_unique<engine::SimulatedClock>(
            *engine::DateTime::FromParts(2026, 5, 1, 12, 0, 0, engine::DateKind::Utc), 120));
    }
    ~Recorder() override {
        // The order counts: the engine goes first while its store still exists, then Prefs lets go
        // of the store, and only then is the folder with the save file deleted.
        engine.reset();
        engine::Prefs::Use(nullptr);
        std::filesystem::remove_all(folder);
    }
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        // A directory iterator throws on a missing folder, so before the first picture the list is
        // simply empty.
        if (std::filesystem::exists(folder / "Screenshots"))
            for (auto& entry : std::filesystem::directory_iterator(folder / "Screenshots"))
                names.push_back(entry.path().filename().string());
        // Directory order is unspecified. The names carry zero-padded times, so sorting them puts
        // the pictures in order of time and the newest last.
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(Recorder, WritesBesideTheSaveOnEnableAndEveryTenthOfASecond) {
    auto& camera = Object("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    auto& recorder = Object("TriggerCapture");
    // Switched off while it is set up: the recorder takes its first picture as it is enabled, and
    // UseSimple has to be set by then.
    recorder.SetActive(false);
    recorder.AddComponent<TriggerCapture>()->UseSimple = true;
    recorder.SetActive(true);
    ASSERT_EQ(Files(), std::vector<std::string>{"capture_2026-05-01_14-00-00-000.png"});  // local time: UTC + 2 h
    RunUntilRealtime(0.35);
    const std::vector<std::string> files = Files();
    // One picture on enable and one near each of 0.1, 0.2 and 0.3 s make four.
    EXPECT_GE(files.size(), 4u);
    // The 29 characters end with the first digit of the milliseconds, so the last picture may come
    // anywhere from 300 to 399 ms.
    EXPECT_EQ(files.back().substr(0, 29), "capture_2026-05-01_14-00-00-3");
}

TEST_F(Recorder, AFailedWriteIsLogged) {
    auto& camera = Object("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    // The stream is a temporary and closes at the end of this statement, so the plain file is in
    // place before the recorder needs a folder of that name.
    std::ofstream(folder / "Screenshots") << "a file where the folder should be";
    // Has to exist before the component is added, because adding it to an active object already
    // triggers the first write.
    engine::LogCapture log;
    Object("TriggerCapture").AddComponent<TriggerCapture>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be written"));
}

// ---- the right-to-left caption -----------------------------------------------------------------------------

namespace {

// Turns UTF-8 into code points so that shaped letters can be compared one by one. It needs
// well-formed input, since a sequence cut short would be read past its end.
std::u32string Decode(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The first byte tells the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
        // otherwise four.
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // Drops the length bits of the first byte; two bytes leave the mask 0x1F. For D8 A8, D8
        // gives 0x18, and the next line shifts it by six bits and adds 0x28, which makes U+0628.
        char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        out.push_back(c);
        i += std::size_t(n);
    }
    return out;
}

}  // namespace

TEST(RightToLeftCaption, LettersJoinedAndReversed) {
    struct Case {
        const char* what;
        std::string text;
        std::u32string shaped;
    };
    // The expected text is in drawing order, so the first letter typed comes last. Three joined
    // behs end up as final, middle and initial form when read from the left. The four letters of
    // the lam-alef case give three shapes, with the last letter in its separate form because the
    // ligature joins nothing after it.
    const Case cases[] = {
        {"the caption", std::string(RTILFixer::kCaption),
         U"\uFB9F\uFBFF\uFBAD\uFB90\uFEAD \uFBFC\uFEAD\uFE8E\uFE9F"},
        {"beh alone, then joined three times", "ب ببب", U"\uFE90\uFE92\uFE91 \uFE8F"},
        {"lam-alef as one ligature, which joins nothing after it", "سلام", U"\uFEE1\uFEFC\uFEB3"},
        {"a diacritic stays after its letter and does not break the joining", "بَب", U"\uFE90\uFE91\u064E"},
        {"hamza joins nothing", "بءب", U"\uFE8F\uFE80\uFE8F"},
        {"other text keeps its form", "a1", U"1a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(RTILFixer::Shape(c.text)), c.shaped) << c.what;
}

TEST_F(DeveloperAids, TheCaptionComponentShapesItsText) {
    auto& label = Object("ContinueLabel");
    auto* text = label.AddComponent<engine::Text>();
    label.AddComponent<RTILFixer>();
    // The component replaces the label's text with the shaped caption once it has had a frame.
    Frames(1);
    EXPECT_EQ(text->text, RTILFixer::Shape(RTILFixer::kCaption));
}

TEST_F(DeveloperAids, TheLoggerReportsItsObjectsLife) {
    engine::LogCapture log;
    auto& watched = Object("Gate");
    watched.AddComponent<engine::BoxCollider>()->isTrigger = true;
    watched.AddComponent<ReferenceFinder>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Gate enabled"));
    auto& body = Object("Rock");
    // Near the gate's centre and without gravity, the rock overlaps the trigger from the first
    // physics step and does not fall out of it.
    body.transform().SetPosition({0, 0.2f, 0});
    body.AddComponent<engine::Rigidbody>()->useGravity = false;
    body.AddComponent<engine::SphereCollider>();
    RunUntilTime(0.1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rock entered the trigger of Gate"));
    watched.SetActive(false);
    // Disabling is reported as an error while enabling and entering are plain information, so the
    // check names the level too.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Gate disabled"));
}

// ---- the keyboard animation preview ---------------------------------------------------------------------------

namespace {

// Builds the smallest controller that the preview can drive: a state for each trigger, and two
// Katana states that no transition leads to, so they can be reached only by playing them by name.
// Nothing leads back to Idle either, so a state entered by a trigger stays current for the tests
// to read.
std::shared_ptr<const engine::AnimatorController> PreviewController() {
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    for (const char* state : {"Idle", "Attack1", "Attack2", "Attack3", "Dodge", "Jump", "Katana_SlashA", "Katana_SlashB"}) {
        engine::AnimatorState s;
        s.name = state;
        s.length = 5;
        layer.states.push_back(s);
    }
    for (const char* trigger : {"Attack1", "Attack2", "Attack3", "Dodge", "Jump"}) {
        c->parameters.push_back({trigger, engine::AnimatorParameterType::Trigger});
        engine::AnimatorTransition t;
        t.to = trigger;
        t.conditions.push_back({trigger});
        // With no blending time the new state is the current one as soon as the trigger is taken.
        t.duration = 0;
        t.canTransitionToSelf = true;
        layer.transitions.push_back(t);
    }
    // No transition uses Run; the tests read the value back directly.
    c->parameters.push_back({"Run", engine::AnimatorParameterType::Bool});
    c->layers.push_back(std::move(layer));
    return c;
}

struct Preview : game_testing::GameTest {
    PlayerController_Platform* character = nullptr;
    engine::Animator* animator = nullptr;
    // The animator gets its controller before the character is added, and one frame then lets the
    // character start before any input arrives.
    Preview() {
        auto& body = Object("PreviewCharacter");
        animator = body.AddComponent<engine::Animator>();
        animator->SetController(PreviewController());
        character = body.AddComponent<PlayerController_Platform>();
        // The longest pause between two clicks of a combo, in seconds; the waits in the combo test
        // are chosen around it.
        character->term = 0.5f;
        Frames(1);
    }
    // Waits, clicks and names the attack that is then playing, or gives "?" if there is none. The
    // two frames let the click be read and its trigger be taken, and they add to the pause before
    // the next click.
    std::string Click(double waitBefore) {
        engine->RunSeconds(waitBefore);
        engine::Input::PressKey(engine::KeyCode::Mouse0);
        Frames(2);
        const char* states[] = {"Attack1", "Attack2", "Attack3"};
        for (const char* s : states)
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(s)) return s;
        return "?";
    }
};

}  // namespace

TEST_F(Preview, ThreeQuickClicksMakeTheComboALateOneStartsItAgain) {
    EXPECT_EQ(Click(0), "Attack1");
    EXPECT_EQ(Click(0.3), "Attack2");
    EXPECT_EQ(Click(0.3), "Attack3");
    // After the third hit no pause is being timed any more, which is why the long wait that
    // follows has nothing to cut short.
    EXPECT_FALSE(character->isTimer);
    EXPECT_EQ(Click(2), "Attack1");  // after the combo a click always starts it
    EXPECT_EQ(Click(0.4), "Attack2");
    EXPECT_EQ(Click(0.56), "Attack1");  // too late for the third hit
    // The late click counts as the first of a new combo, so the count is 1 and not 3 or 0.
    EXPECT_EQ(character->clickCount, 1);
}

TEST_F(Preview, WalksAndTurnsOnTheKeysAndJumpsAndDodgesOnlyOnTheGround) {
    engine::Input::HoldKey(engine::KeyCode::D, true);
    engine->RunSeconds(1);
    EXPECT_TRUE(animator->GetBool("Run"));
    // D faces the character along positive x, a turn of 90 degrees about the upright axis. A
    // second is enough for the turn to come within one degree.
    EXPECT_NEAR(engine::Quaternion::Angle(character->transform().rotation(), engine::Quaternion::Euler(0, 90, 0)), 0, 1);
    engine::Input::HoldKey(engine::KeyCode::D, false);
    Frames(2);
    EXPECT_FALSE(animator->GetBool("Run"));

    // Moved off the plane on purpose, so that a z of exactly 0 afterwards shows the character puts
    // itself back.
    character->transform().SetPosition({0, 0, 3});
    engine::Input::PressKey(engine::KeyCode::Space);
    Frames(2);
    EXPECT_TRUE(character->isJump);
    EXPECT_EQ(character->transform().position().z, 0);  // the side view's plane
    engine::Input::HoldKey(engine::KeyCode::A, true);
    const float x = character->transform().position().x;
    // In this second the character must travel more than one unit to the left, although Run stays
    // false.
    engine->RunSeconds(1);
    EXPECT_FALSE(animator->GetBool("Run"));  // in the air it carries itself
    EXPECT_LT(character->transform().position().x, x - 1);
    engine::Input::HoldKey(engine::KeyCode::A, false);
    engine::Input::PressKey(engine::KeyCode::LeftShift);
    Frames(2);
    // The dodge key did nothing in the air: the jump is still the current state.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    // Called by hand to end the jump. The same key then dodges, so it was the jump that held it
    // back.
    character->JumpEnd();
    engine::Input::PressKey(engine::KeyCode::LeftShift);
    Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dodge"));
}

TEST_F(Preview, TheMenuMakesAButtonPerClipInThreeColumns) {
    auto& canvas = ui_build::CanvasObject("WeaponMasterUI", 0);
    auto* menu = canvas.AddComponent<WeaponMasterUI>();
    // Makes a new template on each call, because one is needed for the button already in the scene
    // and another for the copies the menu makes.
    const auto copy = [] {
        return engine::Template{"ClipButton", [](engine::GameObject& root) {
                                    root.AddComponent<engine::RectTransform>()->SetSizeDelta({150, 28});
                                    root.AddComponent<engine::Image>();
                                    root.AddComponent<engine::Button>();
                                    ui_build::AddText(ui_build::FullScreenObject("Label", root.transform()), "");
                                }};
    };
    engine::GameObject* original = engine::Instantiate(copy(), &canvas.transform());
    // The grid starts from this button's place, so the positions expected below are measured from
    // (-300, 200).
    original->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-300, 200});
    menu->buttonTemplate = original;
    menu->buttonTemplatePrefab = copy();
    // Cut from the labels only: "Katana_SlashA" reads "SlashA" on its button.
    menu->replaceName = "Katana_";
    menu->line1_anims = {"Katana_SlashA", "Katana_SlashB"};
    menu->line3_anims = {"Katana_SlashA"};
    menu->previewAnim = engine->Find("PreviewCharacter")->GetComponent<engine::Animator>();
    // The menu makes its buttons in this frame, so its lists and both templates have to be filled
    // in before it.
    Frames(1);
    EXPECT_FALSE(original->activeSelf());
    std::vector<std::pair<std::string, engine::Vector2>> made;
    for (int i = 0; i < canvas.transform().childCount(); ++i) {
        engine::GameObject& child = canvas.transform().GetChild(i)->gameObject();
        // The original is hidden but still a child of the canvas, so it is left out by address.
        if (&child == original) continue;
        made.emplace_back(child.GetComponentInChildren<engine::Text>()->text,
                          child.GetComponent<engine::RectTransform>()->anchoredPosition());
    }
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].first, "SlashA");
    EXPECT_EQ(made[1].first, "SlashB");
    // The second clip of a column sits 30 lower: 200 - 30 is 170.
    EXPECT_EQ(made[1].second, (engine::Vector2{-300, 170}));
    // Columns are 160 apart, and the third keeps its place although the second is empty: -300 + 2
    // * 160 is 20.
    EXPECT_EQ(made[2].second, (engine::Vector2{20, 200}));
    // Child 0 is the original and child 1 the first clip, so child 2 is "SlashB". Its click must
    // play the clip under the full name, not under the shortened label.
    canvas.transform().GetChild(2)->gameObject().GetComponent<engine::Button>()->onClick.Raise();
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Katana_SlashB"));
}

TEST_F(Preview, TheCameraKeepsItsDepthAndFollows) {
    auto& camera = Object("PreviewCamera");
    camera.transform().SetPosition({1, 2, -10});
    auto* follow = camera.AddComponent<TargetCamera_Platform>();
    follow->target = character->gameObject();
    // The camera takes its offset from the target in this first frame, while the character is at
    // the origin; moving the character earlier would change the offset.
    Frames(1);
    character->transform().SetPosition({4, 1, 0});
    Frames(1);
    // The offset is (1, 2), so a target at (4, 1) puts the camera at (5, 3); its z of -10 does not
    // follow.
    EXPECT_EQ(camera.transform().position(), (engine::Vector3{5, 3, -10}));
    follow->lerpTime = 0.5f;
    character->transform().SetPosition({6, 1, 0});
    Frames(1);
    // The goal is now x = 6 + 1 = 7. With a factor of 0.5 one frame covers half the way from 5,
    // which is 6, while y is already where it belongs.
    EXPECT_EQ(camera.transform().position(), (engine::Vector3{6, 3, -10}));
}
