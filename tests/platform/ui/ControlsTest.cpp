/*
 * Checks how the controls change their values and raise events, how layout groups place their
 * children, and how an image picks a sprite by name. The control tests record what listeners
 * receive, so a missing, repeated or unwanted event shows as a difference between two lists. The
 * layout tests compare local positions, measured from the centre of the parent, after a frame,
 * after enabling the group or after a direct LayoutNow call. Sliders and sprites are driven by
 * tables whose rows become separately named tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace engine;
using ui_testing::UITest;

namespace {

// ---- value-changed rules --------------------------------------------------------------------------------------

struct SliderCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    std::function<void(Slider&)> act;
    // The values the listener receives, in order; empty when the act must stay silent.
    std::vector<float> raised;
    float value;
};

class SliderChanges : public UITest, public ::testing::WithParamInterface<SliderCase> {};

// Each act starts from value 5 and maximum 10. In ClampedTwiceRaisesOnce, 12 becomes 10 and
// raises; 11 also becomes 10, which is no change, so nothing more is raised. NaN needs a rule of
// its own: it compares unequal to any number, so a plain "has it changed" test would let it
// through.
const SliderCase kSliderCases[] = {
    {"SameValue", [](Slider& s) { s.SetValue(5); }, {}, 5},
    {"NewValue", [](Slider& s) { s.SetValue(7); }, {7}, 7},
    {"AboveMaximumClamps", [](Slider& s) { s.SetValue(12); }, {10}, 10},
    {"ClampedTwiceRaisesOnce", [](Slider& s) { s.SetValue(12); s.SetValue(11); }, {10}, 10},
    {"MaximumBelowValueMovesIt", [](Slider& s) { s.SetMaxValue(3); }, {3}, 3},
    {"MinimumAboveValueMovesIt", [](Slider& s) { s.SetMinValue(6); }, {6}, 6},
    {"RangeThatKeepsTheValue", [](Slider& s) { s.SetMinValue(-4); s.SetMaxValue(20); }, {}, 5},
    {"WholeNumbersRound", [](Slider& s) { s.SetValueWithoutNotify(5.4f); s.SetWholeNumbers(true); }, {5}, 5},
    {"WithoutNotify", [](Slider& s) { s.SetValueWithoutNotify(8); }, {}, 8},
    {"RaisedByHand", [](Slider& s) { s.onValueChanged.Raise(2); }, {2}, 5},
    {"NotANumberIsIgnored", [](Slider& s) { s.SetValue(std::nanf("")); }, {}, 5},
};

TEST_P(SliderChanges, RaiseOnlyWhenTheValueChanges) {
    const auto& c = GetParam();
    auto* slider = Object("Slider").AddComponent<Slider>();
    // The maximum is set first because SetValue clamps to the range in force when it is called.
    slider->SetMaxValue(10);
    slider->SetValue(5);
    std::vector<float> raised;
    // The listener joins after the starting value is set, so the setup does not appear in the
    // list.
    slider->onValueChanged.Add([&](float v) { raised.push_back(v); });
    c.act(*slider);
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(slider->value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderChanges, ::testing::ValuesIn(kSliderCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(UITest, ToggleRaisesOnANewStateFromCodeOrATap) {
    auto& canvas = Canvas("Main");
    auto* image = Picture("Shadows", canvas);
    // The toggle shares its object with the image, which gives the tap something to hit.
    auto* toggle = image->gameObject().AddComponent<Toggle>();
    std::vector<bool> raised;
    toggle->onValueChanged.Add([&](bool on) { raised.push_back(on); });
    toggle->SetIsOn(true);  // already on
    toggle->SetIsOn(false);
    // The toggle is off here, so the tap turns it on and raises true.
    TapOn(image->gameObject());
    toggle->interactable = false;
    auto refused = TapOn(image->gameObject());
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
    // A refused tap still completes with a reason, while the list above shows that it raised
    // nothing.
    EXPECT_EQ(refused->reason, "toggle Shadows is not interactable");
}

TEST_F(UITest, DropdownKeepsItsValueWithinTheOptionsAndShowsTheChoice) {
    auto* dropdown = Object("Language").AddComponent<Dropdown>();
    auto* caption = Object("Caption").AddComponent<Text>();
    // The caption is linked before the options arrive, so adding them already shows the first one.
    dropdown->captionText = caption;
    std::vector<int> raised;
    dropdown->onValueChanged.Add([&](int v) { raised.push_back(v); });
    dropdown->AddOptions({"English", "Deutsch", "Español"});
    EXPECT_EQ(caption->text, "English");
    dropdown->SetValue(0);
    dropdown->SetValue(2);
    dropdown->SetValue(7);  // clamped to the last option: no change
    EXPECT_EQ(caption->text, "Español");
    dropdown->ClearOptions();  // the choice goes back to the first
    // SetValue(0) repeats the current choice and 7 clamps to 2, the current one by then, so
    // neither raises. Adding the options is silent too, while clearing them moves 2 back to 0 and
    // does raise.
    EXPECT_EQ(raised, (std::vector<int>{2, 0}));
    EXPECT_EQ(caption->text, "");
}

TEST_F(UITest, ScrollbarStaysWithinZeroToOne) {
    auto* bar = Object("Bar").AddComponent<Scrollbar>();
    std::vector<float> raised;
    bar->onValueChanged.Add([&](float v) { raised.push_back(v); });
    // 1.5 clamps to 1, which the bar already holds, so nothing is raised; -1 clamps to 0 and is
    // the one change.
    bar->SetValue(1.5f);  // already at the top
    bar->SetValue(-1);
    EXPECT_EQ(raised, (std::vector<float>{0}));
}

TEST_F(UITest, FillAmountIsClamped) {
    auto* image = Object("Bar").AddComponent<Image>();
    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(-0.2f);
    EXPECT_EQ(image->fillAmount(), 0);
}

// ---- layout ---------------------------------------------------------------------------------------------------

TEST_F(UITest, VerticalLayoutPlacesActiveRowsByTheEndOfTheFrame) {
    auto& canvas = Canvas("Main");
    auto& list = Panel("List", canvas, {}, {600, 1000});
    auto* group = list.AddComponent<VerticalLayoutGroup>();
    group->padding.top = 10;
    group->padding.left = 20;
    group->spacing = 5;
    auto& first = Panel("First", list, {}, {300, 100});
    auto& hidden = Panel("Hidden", list, {}, {300, 50});
    hidden.SetActive(false);
    auto& second = Panel("Second", list, {}, {200, 80});
    Frames(1);
    // The list's centre is its local origin: top edge at +500, left edge at -300.
    EXPECT_EQ(first.transform().localPosition(), (Vector3{-300 + 20 + 150, 500 - 10 - 50, 0}));
    // The hidden row takes neither height nor spacing, so one gap of 5 separates the two active
    // rows: the centre is at 500 - 10 - 100 - 5 - 40 = 345.
    EXPECT_EQ(second.transform().localPosition(), (Vector3{-300 + 20 + 100, 500 - 10 - 100 - 5 - 40, 0}));

    // Rows added while the group is off wait; turning it on again places them at once.
    group->SetEnabled(false);
    hidden.SetActive(true);
    Frames(1);
    // A frame has passed with the group disabled, and the row has not moved for its new neighbour.
    EXPECT_EQ(second.transform().localPosition().y, 500 - 10 - 100 - 5 - 40);
    group->SetEnabled(true);
    // No frame runs between enabling and this check, so the placing has to happen inside
    // SetEnabled. The shown row lands at 360 and pushes the second from 345 to 290.
    EXPECT_EQ(hidden.transform().localPosition().y, 500 - 10 - 100 - 5 - 25);
    EXPECT_EQ(second.transform().localPosition().y, 500 - 10 - 100 - 5 - 50 - 5 - 40);
    // Screen y grows upwards from the bottom and a rectangle's y is its lower edge: centre 540 +
    // 290, less half of 80, is 790.
    EXPECT_EQ(RectOnScreen(second)->y, 540 + 500 - 10 - 100 - 5 - 50 - 5 - 80);
}

TEST_F(UITest, HorizontalLayoutLinesActiveRowsUpFromTheTopEdge) {
    auto& canvas = Canvas("Main");
    auto& row = Panel("Row", canvas, {}, {1000, 200});
    auto* group = row.AddComponent<HorizontalLayoutGroup>();
    group->padding.top = 10;
    group->padding.left = 20;
    group->spacing = 5;
    auto& first = Panel("First", row, {}, {100, 80});
    auto& hidden = Panel("Hidden", row, {}, {50, 80});
    hidden.SetActive(false);
    auto& second = Panel("Second", row, {}, {200, 120});
    Frames(1);
    // The row's centre is its local origin: left edge at -500, top edge at +100; each row hangs from the top.
    EXPECT_EQ(first.transform().localPosition(), (Vector3{-500 + 20 + 50, 100 - 10 - 40, 0}));
    // Heights do not affect one another here: each centre lies half its own height below the
    // padded top edge, 50 for the first and 30 for this one.
    EXPECT_EQ(second.transform().localPosition(), (Vector3{-500 + 20 + 100 + 5 + 100, 100 - 10 - 60, 0}));

    // A row shown later takes its room in the next presentation step.
    hidden.SetActive(true);
    Frames(1);
    EXPECT_EQ(hidden.transform().localPosition().x, -500 + 20 + 100 + 5 + 25);
    EXPECT_EQ(second.transform().localPosition().x, -500 + 20 + 100 + 5 + 50 + 5 + 100);
    // The screen's centre is at x 1200 and a rectangle's x is its left edge, so half the width is
    // not added as it is for the local centre.
    EXPECT_EQ(RectOnScreen(second)->x, 1200 - 500 + 20 + 100 + 5 + 50 + 5);

    // Centred and right-aligned runs: the run is 100 + 50 + 200 wide with two gaps, inside the padding.
    group->padding = {};
    group->childAlignment = ChildAlignment::UpperCenter;
    // No frame runs between the change of alignment and the check, so the layout is asked for
    // directly. The run is 350 + 2 * 5 = 360 wide and starts at -180 when centred.
    group->LayoutNow();
    EXPECT_EQ(first.transform().localPosition().x, -180 + 50);
    group->childAlignment = ChildAlignment::UpperRight;
    group->LayoutNow();
    // The last child ends at the right edge, 500, and is 200 wide, so its centre is at 400.
    EXPECT_EQ(second.transform().localPosition().x, 500 - 100);
}

// ---- sprites --------------------------------------------------------------------------------------------------

struct SpriteCase {
    const char* name;
    // Chooses the lookup: true for a part of the name, false for the whole name.
    bool containing;
    const char* wanted;
    const char* result;  // the image's sprite afterwards
};

class SpriteLookup : public UITest, public ::testing::WithParamInterface<SpriteCase> {};

// The list order decides between several matches: "Sword" is also part of two later names, but the
// sprite called Sword comes first.
const SpriteCase kSpriteCases[] = {
    {"ExactName", false, "GreatSword", "GreatSword"},
    {"ExactNameIsNoPrefixMatch", false, "Great", "Old"},
    {"MissingNameKeepsThePicture", false, "Shuriken", "Old"},
    {"ContainingTakesTheFirstMatch", true, "Sword", "Sword"},
    {"ContainingInTheMiddle", true, "FierySl", "GreatSwordFierySlices"},
    {"ContainingWithoutMatchKeepsThePicture", true, "Bomb", "Old"},
};

TEST_P(SpriteLookup, FindsByNameOrLeavesTheImageAsItWas) {
    const auto& c = GetParam();
    std::vector<SpriteRef> list = {MakeSprite("None"), MakeSprite("Sword"), MakeSprite("GreatSword"),
                                   MakeSprite("GreatSwordFierySlices")};
    auto* image = Object("Button").AddComponent<Image>();
    // Old is not in the list, so finding it afterwards proves that a failed lookup left the image
    // alone.
    image->sprite = MakeSprite("Old");
    bool found = c.containing ? image->SetSpriteContaining(list, c.wanted) : image->SetSpriteByName(list, c.wanted);
    EXPECT_EQ(image->sprite->name, c.result);
    EXPECT_EQ(found, std::string(c.result) != "Old");
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteLookup, ::testing::ValuesIn(kSpriteCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
