/*
 * These tests feed simulated keys, stick pushes, virtual buttons and touches into Input, run
 * frames, and check what game code would read. Input set between frames is seen by the next
 * frame's Update, and the down and up states last for one frame each. The on-screen controls are
 * tested through the same path: a touch presses a button object, which in turn holds a virtual
 * button.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct InputTest : testing_support::EngineTest {
    // What the game would read in each frame's Update.
    struct Reader : Component {
        // One entry per Update; an empty string is a frame in which the key did nothing.
        std::vector<std::string> log;
        void Update() override {
            std::string line;
            if (Input::GetKeyDown(KeyCode::Escape)) line += "down ";
            if (Input::GetKey(KeyCode::Escape)) line += "held ";
            if (Input::GetKeyUp(KeyCode::Escape)) line += "up ";
            log.push_back(line);
        }
    };
};

}  // namespace

TEST_F(InputTest, KeysWentDownAndUpForOneFrame) {
    auto* reader = Object("Reader").AddComponent<Reader>();
    Input::HoldKey(KeyCode::Escape, true);
    Frames(2);
    Input::HoldKey(KeyCode::Escape, false);
    Frames(2);
    // A tap shorter than a frame is not lost: the first frame reports it as down and held, the
    // second as up.
    Input::PressKey(KeyCode::Escape);  // pressed and released between two frames
    Frames(2);
    EXPECT_EQ(reader->log, (std::vector<std::string>{"down held ", "held ", "up ", "", "down held ", "up "}));
}

TEST_F(InputTest, KeyNames) {
    EXPECT_EQ(KeyFromName("LeftShift"), KeyCode::LeftShift);
    EXPECT_EQ(KeyFromName("Mouse0"), KeyCode::Mouse0);
    // An unknown name gives no value instead of falling back to some key.
    EXPECT_EQ(KeyFromName("Escap"), std::nullopt);
    EXPECT_EQ(KeyName(KeyCode::Space), "Space");
}

TEST_F(InputTest, VirtualButtonsCountTheirHeldTimeInUnscaledTime) {
    engine->SetTimeScale(0);
    Input::SetVirtualButton("Sprint", true);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Sprint"));
    Frames(18);
    EXPECT_FALSE(Input::GetButtonDown("Sprint"));
    // The frame in which the button goes down counts as zero, so the 18 frames after it give 18/60
    // = 0.3 seconds, even with the time scale at 0.
    EXPECT_NEAR(Input::GetButtonHeldTime("Sprint"), 0.3, 1e-9);
    Input::SetVirtualButton("Sprint", false);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Sprint"));
    EXPECT_EQ(Input::GetButtonHeldTime("Sprint"), 0);
    EXPECT_FALSE(Input::GetButton("Unknown"));
}

TEST_F(InputTest, TheStickGivesWhatItsFlagsAllow) {
    struct Case {
        const char* name;
        bool onlyLeft, onlyBack, hidden;
        Vector2 push, read;
    };
    // A restricting flag keeps one direction of one axis and zeroes the rest. With only left
    // allowed, (-0.5, 0.7) reads as (-0.5, 0), while (0.5, 0.7) points the wrong way and reads as
    // (0, 0).
    const Case cases[] = {
        {"Free", false, false, false, {0.5f, 0.7f}, {0.5f, 0.7f}},
        {"OnlyLeft", true, false, false, {-0.5f, 0.7f}, {-0.5f, 0}},
        {"OnlyLeftPushedRight", true, false, false, {0.5f, 0.7f}, {0, 0}},
        {"OnlyBack", false, true, false, {0.5f, -0.7f}, {0, -0.7f}},
        {"CompletelyHidden", false, false, true, {0.5f, 0.7f}, {0, 0}},
    };
    auto* stick = Object("TouchStick").AddComponent<TouchStick>();
    // The same stick serves every case, so all three flags are written each time and none carries
    // over.
    for (const auto& c : cases) {
        stick->onlyMoveLeft = c.onlyLeft;
        stick->onlyMoveBack = c.onlyBack;
        stick->hiddenCompletely = c.hidden;
        Input::SetStick(c.push.x, c.push.y);
        Frames(1);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.read.x) << c.name;
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.read.y) << c.name;
    }
    // Hidden when released; seen while pushed.
    stick->hiddenCompletely = false;
    Input::SetStick(0, 0);
    Frames(1);
    EXPECT_FALSE(stick->visible());
    Input::SetStick(0, 1);
    Frames(1);
    EXPECT_TRUE(stick->visible());
    // A stick whose object is hidden takes no touch.
    stick->gameObject().SetActive(false);
    // The stick is still pushed to (0, 1) and no frame has run since the object was hidden, so the
    // axis drops to 0 immediately.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(InputTest, AnOnScreenButtonHoldsItsVirtualButtonWhilePressed) {
    auto& canvas = Object("HUD");
    canvas.AddComponent<Canvas>();
    auto& attack = Object("AttackButton", &canvas.transform());
    attack.AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    attack.AddComponent<Image>();
    attack.AddComponent<OnScreenButton>()->buttonName = "Attack";

    // The centre of the default 2400 x 1080 screen, which falls inside the 200 x 200 button at its
    // default position.
    int finger = Input::BeginTouch({1200, 540});
    Frames(2);  // pressed in the first frame, the virtual button reads it in the next
    EXPECT_TRUE(Input::GetButton("Attack"));
    Input::EndTouch(finger);
    Frames(2);
    EXPECT_FALSE(Input::GetButton("Attack"));

    // Hidden under the finger: the button lets go.
    Input::BeginTouch({1200, 540});
    Frames(2);
    // The finger is never lifted here, so the release has to come from the deactivation.
    attack.SetActive(false);
    Frames(1);
    EXPECT_FALSE(Input::GetButton("Attack"));
}
