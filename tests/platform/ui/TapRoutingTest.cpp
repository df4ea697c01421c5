/*
 * Follows taps and touches from the input queue to the object that receives them, and checks the
 * rectangles this routing depends on. A tap is queued first and carried out by the next frame; the
 * shared outcome then says whether a click happened and gives the reason in words. The table cases
 * each change one thing in the same small scene, such as a cover, a canvas order or a disabled
 * part. The remaining tests cover rectangle arithmetic, pointer events over several frames and
 * listeners that change the scene during a click.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace engine;
using ui_testing::UITest;

namespace {

// Each case builds a scene around one button "Continue" and taps it by name.
struct TapCase {
    const char* name;
    // Runs after the common scene is built and before the tap is queued, so it may add covers or
    // switch parts off.
    std::function<GameObject*(UITest&, UITest::Clickable&)> arrange;  // returns the object to tap (none: the button)
    bool clicked;
    const char* reason;  // a part of the outcome's reason
};

class TapRouting : public UITest, public ::testing::WithParamInterface<TapCase> {};

// The button sits in an object called Panel on canvas Main, order 0, and the reasons quote those
// names, so renaming anything in the common scene breaks the expected texts.
const TapCase kTapCases[] = {
    {"PlainButton", [](UITest&, UITest::Clickable&) -> GameObject* { return nullptr; }, true, "clicked button Continue"},
    {"LabelInsideTheButton",
     [](UITest& t, UITest::Clickable& b) -> GameObject* {
         // The label fills the button and is itself the object tapped, so the click has to pass
         // from the child to the button that holds it.
         auto* label = t.Object("Label", &b.object->transform()).AddComponent<RectTransform>();
         label->StretchToParent();
         label->gameObject().AddComponent<Text>()->text = "Continue";
         return &label->gameObject();
     },
     true, "clicked button Continue"},
    {"InactiveParent",
     [](UITest&, UITest::Clickable& b) -> GameObject* {
         // The button itself stays active; the reason has to name the parent that hides it.
         b.object->transform().parent()->gameObject().SetActive(false);
         return nullptr;
     },
     false, "object Continue is inactive (its parent Panel is inactive)"},
    {"NotInteractable",
     [](UITest&, UITest::Clickable& b) -> GameObject* {
         b.button->interactable = false;
         return nullptr;
     },
     false, "button Continue is not interactable"},
    {"GroupNotInteractable",
     [](UITest&, UITest::Clickable& b) -> GameObject* {
         b.object->transform().parent()->gameObject().AddComponent<CanvasGroup>()->interactable = false;
         return nullptr;
     },
     false, "button Continue is not interactable (canvas group on Panel)"},
    {"FullScreenBlockerAbove",
     [](UITest& t, UITest::Clickable&) -> GameObject* {
         t.FullScreen("FullScreenBlocker", t.Canvas("Overlay", 10));
         return nullptr;
     },
     false, "swallowed by FullScreenBlocker (Image on canvas Overlay, order 10)"},
    {"BlockerInAGroupThatLetsTapsThrough",
     [](UITest& t, UITest::Clickable&) -> GameObject* {
         auto& overlay = t.Canvas("Overlay", 10);
         // The group sits on the canvas, above the image in the hierarchy, so its setting must
         // reach the images below it.
         overlay.AddComponent<CanvasGroup>()->blocksRaycasts = false;
         t.FullScreen("FullScreenBlocker", overlay);
         return nullptr;
     },
     true, "clicked button Continue"},
    {"BlockerThatIsNoRaycastTarget",
     [](UITest& t, UITest::Clickable&) -> GameObject* {
         t.FullScreen("Fade", t.Canvas("Overlay", 10)).GetComponent<Image>()->raycastTarget = false;
         return nullptr;
     },
     true, "clicked button Continue"},
    {"BlockerOnALowerOrderCreatedLater",
     [](UITest& t, UITest::Clickable&) -> GameObject* {
         // Created after Main, yet order -1 puts it behind: the order counts before the time of
         // creation.
         t.FullScreen("Backdrop", t.Canvas("Behind", -1));
         return nullptr;
     },
     true, "clicked button Continue"},
    {"EqualOrderLaterCanvasInAnotherSceneIsOnTop",
     [](UITest& t, UITest::Clickable&) -> GameObject* {
         // Both canvases have order 0, so the order cannot decide, and the one created later has
         // to win even across scenes.
         t.engine->CreateScene("Second");
         t.FullScreen("FullScreenBlocker", t.Canvas("Overlay", 0));
         return nullptr;
     },
     false, "swallowed by FullScreenBlocker (Image on canvas Overlay, order 0)"},
    {"LaterSiblingCoversTheButton",
     [](UITest& t, UITest::Clickable& b) -> GameObject* {
         // Within one canvas a later sibling lies on top. This one is larger than the panel, so it
         // covers the button wherever in the panel it is.
         t.Picture("Cover", b.object->transform().parent()->gameObject(), {}, {2000, 1000});
         return nullptr;
     },
     false, "swallowed by Cover (Image on canvas Main, order 0)"},
    {"EarlierSiblingLiesUnderTheButton",
     [](UITest& t, UITest::Clickable& b) -> GameObject* {
         t.Picture("Under", b.object->transform().parent()->gameObject(), {}, {2000, 1000})
             ->transform()
             .SetAsFirstSibling();
         return nullptr;
     },
     true, "clicked button Continue"},
    {"SeeThroughPartOfAThresholdImage",
     [](UITest& t, UITest::Clickable&) -> GameObject* {
         auto& blocker = t.FullScreen("Ring", t.Canvas("Overlay", 10));
         auto* image = blocker.GetComponent<Image>();
         // Alpha is 0.1 within 0.2 of the centre and 1 outside. The button's centre, 100 right of
         // and 50 below the centre of a 2400 by 1080 screen, is about 0.06 away in these units, so
         // the tap meets 0.1, below the threshold of 0.5, and goes through.
         image->sprite = MakeSprite("ring", [](Vector2 uv) { return (uv - Vector2{0.5f, 0.5f}).Magnitude() < 0.2f ? 0.1f : 1.f; });
         image->alphaHitTestMinimumThreshold = 0.5f;
         return nullptr;
     },
     true, "clicked button Continue"},
    {"OpaquePartOfAThresholdImage",
     [](UITest& t, UITest::Clickable&) -> GameObject* {
         auto& blocker = t.FullScreen("Ring", t.Canvas("Overlay", 10));
         auto* image = blocker.GetComponent<Image>();
         // 0.6 is above the threshold without being fully opaque, so the image catches the tap.
         image->sprite = MakeSprite("ring", [](Vector2) { return 0.6f; });
         image->alphaHitTestMinimumThreshold = 0.5f;
         return nullptr;
     },
     false, "swallowed by Ring"},
    {"AnotherButtonOnTop",
     [](UITest& t, UITest::Clickable&) -> GameObject* {
         // A cover that is itself a button is reported as having received the tap, not as having
         // swallowed it.
         t.MakeButton("Close", t.Canvas("Popup", 5), {}, {800, 800});
         return nullptr;
     },
     false, "the tap went to button Close on top"},
    {"DisabledCanvas",
     [](UITest&, UITest::Clickable& b) -> GameObject* {
         b.object->transform().root().gameObject().GetComponent<Canvas>()->SetEnabled(false);
         return nullptr;
     },
     false, "canvas Main of Continue is disabled"},
    {"OffTheScreen",
     [](UITest&, UITest::Clickable& b) -> GameObject* {
         // The panel's centre is at x 1200, so this puts the button at 4200, beyond the screen's
         // width of 2400.
         b.object->GetComponent<RectTransform>()->SetAnchoredPosition({3000, 0});
         return nullptr;
     },
     false, "object Continue is off the screen"},
};

TEST_P(TapRouting, ReachesTheButtonOrSaysWhatSwallowedIt) {
    const TapCase& c = GetParam();
    auto& panel = Panel("Panel", Canvas("Main", 0), {}, {1200, 600});
    auto button = MakeButton("Continue", panel, {100, -50});
    GameObject* target = c.arrange(*this, button);
    auto outcome = QueueTapOn(target ? *target : *button.object);
    // Queuing alone must deliver nothing; the outcome is filled in by the frame that follows.
    EXPECT_FALSE(outcome->done);
    Frames(1);
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(outcome->clicked, c.clicked) << outcome->reason;
    // The listener's own count is checked beside the outcome, so a click that is reported but not
    // delivered, or delivered twice, fails.
    EXPECT_EQ(*button.clicks, c.clicked ? 1 : 0);
    EXPECT_NE(outcome->reason.find(c.reason), std::string::npos) << outcome->reason;
}

INSTANTIATE_TEST_SUITE_P(Cases, TapRouting, ::testing::ValuesIn(kTapCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

TEST_F(UITest, RectanglesFollowAnchorsPivotsAndScale) {
    auto& canvas = Canvas("Main");
    EXPECT_EQ(RectOnScreen(canvas), (Rect{0, 0, 2400, 1080}));
    auto& panel = Panel("Panel", canvas, {100, -40}, {1000, 500});
    // The rectangle is given by its lower left corner, with y growing upwards. The panel's centre
    // is (1300, 500), so the corner is (800, 250) and the opposite one (1800, 750).
    EXPECT_EQ(RectOnScreen(panel), (Rect{1200 + 100 - 500, 540 - 40 - 250, 1000, 500}));
    // The top canvas sits at the screen's centre: world positions on it are screen pixels (what code that places
    // a marker at a projected world point relies on).
    EXPECT_EQ(panel.transform().position(), (Vector3{1300, 500, 0}));

    // Anchored to the panel's top-right corner, pivot at its own top right.
    auto& corner = Panel("Corner", panel);
    auto* rt = corner.GetComponent<RectTransform>();
    // Equal anchors make a single point, so the size delta is the whole size and the anchored
    // position runs from that point to the pivot.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({100, 50});
    rt->SetAnchoredPosition({-10, -10});
    // The pivot is the top right corner, so the rectangle lies to the left of and below (1790,
    // 740), starting at (1690, 690).
    EXPECT_EQ(RectOnScreen(corner), (Rect{1800 - 10 - 100, 750 - 10 - 50, 100, 50}));
    // Its Transform holds the real local position (relative to the panel's centre).
    EXPECT_EQ(corner.transform().localPosition(), (Vector3{500 - 10, 250 - 10, 0}));

    // Scaling the panel scales and moves what is inside.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    // Scaling works about the panel's centre, (1300, 500): the left edge, 390 to the right of it,
    // comes to 195, which gives x 1495, and the size is halved as well.
    EXPECT_EQ(RectOnScreen(corner), (Rect{1300 + 0.5f * (490 - 100), 500 + 0.5f * (240 - 50), 50, 25}));

    // A plain top object is on no canvas.
    EXPECT_FALSE(RectOnScreen(Panel("Loose", Object("Root"))).has_value());
}

TEST_F(UITest, MovingTheTransformMovesTheRectangleAndAResizedParentMovesAnchoredChildren) {
    auto& canvas = Canvas("Main");
    auto& panel = Panel("Panel", canvas, {}, {1000, 500});
    auto& child = Panel("Child", panel, {}, {100, 100});
    auto* rt = child.GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({50, 50});
    // The panel's lower left corner is (-500, -250) from its centre, and 50 is added each way.
    EXPECT_EQ(child.transform().localPosition(), (Vector3{-450, -200, 0}));

    // Keeping the world position across a new parent keeps the place on screen.
    auto before = RectOnScreen(child);
    auto& other = Panel("Other", canvas, {300, 100}, {200, 200});
    // True keeps the world position, so the anchored position has to change instead: measured from
    // the new parent's corner it becomes (-650, -200).
    child.transform().SetParent(&other.transform(), true);
    EXPECT_EQ(RectOnScreen(child), before);

    // A resized parent moves a corner-anchored child at the presentation step.
    child.transform().SetParent(&panel.transform(), false);
    // Set again because the move to the other parent and back has left a different anchored
    // position behind.
    rt->SetAnchoredPosition({50, 50});
    panel.GetComponent<RectTransform>()->SetSizeDelta({2000, 500});
    // The child's local position is brought up to date in the frame, not by the resize itself, so
    // the check must come after it.
    Frames(1);
    // At a width of 2000 the left edge is at -1000, and 50 to the right of it is -950; the height
    // has not changed.
    EXPECT_EQ(child.transform().localPosition(), (Vector3{-950, -200, 0}));
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{50, 50}));
}

TEST_F(UITest, PointerPressDragAndReleaseGoToThePressedObject) {
    // Logs x only: the position for press and release, the movement since the last event for a
    // drag.
    struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IDragHandler {
        std::vector<std::string> log;
        void OnPointerDown(PointerEventData& d) override { log.push_back(Str("down ", d.position.x)); }
        void OnPointerUp(PointerEventData& d) override { log.push_back(Str("up ", d.position.x)); }
        void OnDrag(PointerEventData& d) override { log.push_back(Str("drag ", d.delta.x)); }
    };
    auto& canvas = Canvas("Main");
    auto* image = Picture("Pad", canvas, {}, {600, 600});
    auto* rec = image->gameObject().AddComponent<Recorder>();

    int finger = Input::BeginTouch({1200, 540});
    // Touch calls take effect in the next frame, so each phase needs a frame before it can be
    // read.
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::MoveTouch(finger, {1300, 540});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Released away from the pad: the release still goes to it.
    Input::MoveTouch(finger, {100, 100});
    // Move and release fall into the same frame. The phase read afterwards is Ended, but the
    // movement must still arrive as a drag before the release.
    Input::EndTouch(finger);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays in the list for the frame that reports it and is gone one frame later.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // The last drag is 100 - 1300 = -1200, and the release is logged at 100, outside the pad,
    // which spans 900 to 1500.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down 1200", "drag 100", "drag -1200", "up 100"}));
}

TEST_F(UITest, AClickThatRemovesItsOwnListenerRunsOnce) {
    auto& canvas = Canvas("Main");
    auto b = MakeButton("Ok", canvas);
    int once = 0;
    // The listener needs its own token, which exists only once Add has returned. The shared
    // pointer is captured while empty and filled before the first click.
    auto token = std::make_shared<Event<>::Token>();
    *token = b.button->onClick.Add([&, token] {
        ++once;
        // Removes an entry while the event is being raised, so Raise has to cope with its list
        // changing under it.
        b.button->onClick.Remove(*token);
    });
    TapOn(*b.object);
    TapOn(*b.object);
    b.button->onClick.Raise();  // a click from code reaches the remaining listener
    EXPECT_EQ(once, 1);
    // Two taps and one raise from code make three: removing the other listener during the first
    // click must not make this one miss a turn.
    EXPECT_EQ(*b.clicks, 3);
}

// A page's button that closes its own page: the object's later click handlers still get the click.
TEST_F(UITest, AClickReachesEveryHandlerOfItsObjectEvenWhenTheFirstHidesIt) {
    struct After : Component, IPointerClickHandler {
        int clicks = 0;
        void OnPointerClick(PointerEventData&) override { ++clicks; }
    };
    auto& canvas = Canvas("Main");
    auto& page = FullScreen("Page", canvas);
    auto b = MakeButton("Close", page);
    // The page goes inactive while the click is still being handed out, so checking for an active
    // object again between handlers would cut off After, which was added later.
    b.button->onClick.Add([&page] { page.SetActive(false); });
    auto* after = b.object->AddComponent<After>();
    TapOn(*b.object);
    EXPECT_FALSE(page.activeSelf());
    EXPECT_EQ(after->clicks, 1);
}

TEST_F(UITest, ATapAtAPointReportsWhatTookIt) {
    auto& canvas = Canvas("Main");
    MakeButton("Ok", canvas, {-600, 0});
    // The button's centre is 600 left of the screen's centre, at (600, 540), so this tap by
    // coordinates hits it.
    auto outcome = QueueTap({600, 540});
    Frames(1);
    EXPECT_TRUE(outcome->clicked);
    EXPECT_EQ(outcome->reason, "clicked button Ok");
    // This point is on the screen but over no control, so the tap completes with a reason of its
    // own that quotes the point.
    auto miss = QueueTap({2300, 1000});
    Frames(1);
    EXPECT_FALSE(miss->clicked);
    EXPECT_EQ(miss->reason, "nothing takes taps at (2300, 1000)");
}
