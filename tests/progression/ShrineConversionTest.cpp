/*
 * Opens the shrine's Urami page in a running level and checks how a slider drag turns Urami into
 * Shinju. Most tests store a wallet and a level first, go through the menu to the page, then move
 * the slider and release it. Results are read back from the stored keys and from the texts,
 * colours and badges on the page. The store has to be filled before the page opens, since the page
 * works from what it read then; two tests change the store afterwards on purpose.
 */
#include <gtest/gtest.h>

#include "app/UramiAndShinju.h"
#include "tests/progression/ShrineFixture.h"

using shrine_testing::Prefs;

namespace {

class ShrineConversion : public shrine_testing::ShrineTest {
protected:
    // Reads through the shrine pointer, so it is valid only once OpenPage has entered the level.
    engine::Slider& Slider() { return *shrine->ShinjuConversionSlider; }
    void OpenPage(int urami, int level = 10, int shinju = 0) {
        Prefs::SetInt("Urami", urami);
        Prefs::SetInt("PlayerLevel", level);
        Prefs::SetInt("Shinju", shinju);
        EnterAtCheckpoint();
        OpenMenu();
        OpenTab("ConvertUramiButton");
    }
    // A drag to the end and the release, as a finger does it.
    void DragToTheEnd() {
        Slider().SetValue(Slider().maxValue());
        shrine->OnSliderPointerUp();
    }
};

}  // namespace

TEST_F(ShrineConversion, TheCostFollowsTheLevelAndTheShinjuHeld) {
    struct Case {
        int level, shinju, cost;
    };
    // Rows one and two differ only in the Shinju held (487 to 663), rows two and three only in the
    // level (663 to 847), so each input is seen to raise the cost by itself.
    const Case cases[] = {{10, 0, 487}, {10, 1, 663}, {11, 1, 847}, {15, 0, 1445}, {12, 8, 2601}, {30, 0, 5567}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " + " << c.shinju);
        OpenPage(0, c.level, c.shinju);
        EXPECT_EQ(TextOf("RequiredUramiForShinjuText"), std::to_string(c.cost));
        EXPECT_FLOAT_EQ(Slider().maxValue(), float(c.cost));
    }
}

TEST_F(ShrineConversion, OneShinjuForTheCostAtLevelTen) {
    // Exactly the cost at level 10 with no Shinju, so this also pins that an equal amount is
    // enough.
    OpenPage(487);
    EXPECT_EQ(TextOf("ShrineShinjuAvailableForConversionText"), "1");
    EXPECT_TRUE(Slider().IsInteractable());
    EXPECT_TRUE(Shown("ShinjuConversionBarPanelGlow"));
    EXPECT_EQ(ColourOf("CurrentUramiText"), engine::Color::White());
    DragToTheEnd();
    EXPECT_EQ(Key("Urami"), 0);
    EXPECT_EQ(Key("Shinju"), 1);
    EXPECT_EQ(Key("CurrentShinjuIndex"), 1);
    // The page reprices at once: with one Shinju held the next costs 663, and the 0 Urami left
    // turns the slider off and the text red.
    EXPECT_EQ(TextOf("RequiredUramiForShinjuText"), "663");
    EXPECT_EQ(TextOf("CurrentShinjuText"), "1");
    EXPECT_FLOAT_EQ(Slider().value(), Slider().minValue());
    EXPECT_FALSE(Slider().IsInteractable());
    EXPECT_EQ(ColourOf("CurrentUramiText"), Shrine::kRed);
    EXPECT_TRUE(Shown("LevelUpgradeNotificationImage"));
    EXPECT_FALSE(Shown("ConvertUramiNotificationImage"));
}

TEST_F(ShrineConversion, TwoDragsConvertTwoWhenTheUramiPaysForBoth) {
    // 487 + 663 = 1150: the first drag leaves 663, which is exactly the raised price of the
    // second.
    OpenPage(1150);
    EXPECT_EQ(TextOf("ShrineShinjuAvailableForConversionText"), "2");
    DragToTheEnd();
    EXPECT_TRUE(Slider().IsInteractable());
    DragToTheEnd();
    EXPECT_EQ(Key("Shinju"), 2);
    EXPECT_EQ(Key("Urami"), 0);
}

TEST_F(ShrineConversion, AReleaseShortOfTheEndOrDuringAConversionConvertsNothing) {
    OpenPage(1150);
    Slider().SetValue(Slider().maxValue() - 1);
    shrine->OnSliderPointerUp();
    EXPECT_EQ(Key("Shinju"), 0);
    EXPECT_FLOAT_EQ(Slider().value(), Slider().maxValue() - 1) << "the slider keeps its value";
    // The Urami still pays for a conversion and the drag now reaches the end, so only this flag
    // can hold it back.
    shrine->isIncreasingShinju = true;
    DragToTheEnd();
    EXPECT_EQ(Key("Shinju"), 0);
}

// The page's Urami is what the store held when it opened; the cost comes off what the store holds now.
TEST_F(ShrineConversion, UramiGainedWhileThePageIsOpenIsKept) {
    OpenPage(500);
    Prefs::SetInt("Urami", 900);
    DragToTheEnd();
    // This leaves 413. Writing back the page's own 500 - 487 = 13 would lose the 400 gained
    // meanwhile.
    EXPECT_EQ(Key("Urami"), 900 - 487);
    EXPECT_EQ(Key("Shinju"), 1);
}

TEST_F(ShrineConversion, UramiSpentWhileThePageIsOpenIsNotOverdrawn) {
    OpenPage(500);
    Prefs::SetInt("Urami", 100);
    DragToTheEnd();
    EXPECT_EQ(Key("Urami"), 100);
    EXPECT_EQ(Key("Shinju"), 0);
    EXPECT_FALSE(Slider().IsInteractable());
}

TEST_F(ShrineConversion, AfterTheTutorialTooLittleUramiOffersNoAd) {
    OpenPage(400);
    EXPECT_FALSE(Shown("UramiPanelWatchAdButton"));
    EXPECT_FALSE(Slider().IsInteractable());
    EXPECT_EQ(ColourOf("CurrentUramiText"), Shrine::kRed);
}

TEST_F(ShrineConversion, BeforeTheTutorialAnAdTopsTheUramiUpToTheCost) {
    Prefs::SetInt("TutorialDoneCustom", 0);
    OpenPage(400);
    EXPECT_TRUE(Shown("UramiPanelWatchAdButton"));
    EXPECT_FALSE(Slider().IsInteractable());
    EXPECT_EQ(ColourOf("CurrentUramiText"), Shrine::kRed);
    ASSERT_TRUE(Tap("UramiPanelWatchAdButton"));
    RunSeconds(1);
    // The ad adds the missing 87, not a fixed sum: 400 + 87 = 487.
    EXPECT_EQ(Key("Urami"), 487);
    EXPECT_FALSE(Shown("UramiPanelWatchAdButton"));
    EXPECT_TRUE(Slider().IsInteractable());
    EXPECT_EQ(TextOf("CurrentUramiText"), "487");
}

TEST_F(ShrineConversion, TheSliderShowsWhatItWouldTake) {
    OpenPage(600);
    Slider().SetValue(243.7f);
    EXPECT_EQ(TextOf("ShinjuConversionSliderCurrentValueText"), "243");
    // The remainder is cut from the unrounded value: 600 - 243.7 = 356.3 shows 356, while 600 less
    // the shown 243 would give 357.
    EXPECT_EQ(TextOf("CurrentUramiTextOnShinjuBar"), "356");
    EXPECT_NEAR(shrine->ShinjuBarUramiFillUpImage->fillAmount(), 243.7f / 487, 1e-5f);
    EXPECT_NEAR(shrine->ShinjuBarShinjuFillUpImage->fillAmount(), 1 - 243.7f / 487, 1e-5f);
}
