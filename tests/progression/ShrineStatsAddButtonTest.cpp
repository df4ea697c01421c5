#include <gtest/gtest.h>

#include "progression/ShrineStatsAddButton.h"
#include "tests/progression/ShrineFixture.h"

using shrine_testing::Prefs;

namespace {

class BuyShinju : public shrine_testing::ShrineTest {
protected:
    ShrineStatsAddButton* button = nullptr;
    PlayerLevelUpgradeSystem* page = nullptr;

    void OpenPage() {
        EnterAtCheckpoint();
        OpenMenu();
        page = &OpenLevelUpPage();
        button = Anywhere("ShrineStatsAddButton")->GetComponent<ShrineStatsAddButton>();
    }
    void Buy() {
        ASSERT_TRUE(Tap("ShrineStatsAddButton"));
        RunSeconds(1);
    }
};

}  // namespace

TEST(ShrineStatsAddButtonPrices, ThreeAdsThenARisingLadderOfChings) {
    const int expected[] = {0, 0, 0, 750, 750, 750, 1500, 1500, 1500, 5000, 5000};
    for (int purchase = 1; purchase <= 11; ++purchase)
        EXPECT_EQ(ShrineStatsAddButton::PriceAfter(purchase - 1), expected[purchase - 1]) << "purchase " << purchase;
}

TEST_F(BuyShinju, TheFirstThreeComeByAdAndTheFourthCostsChings) {
    Prefs::SetInt("Chings", 2000);
    OpenPage();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(Shown("ShrineAdIcon"));
        EXPECT_FALSE(Shown("CoinIcon"));
        Buy();
        EXPECT_EQ(Key("Shinju"), i);
        EXPECT_EQ(Key("StatsAddCount"), i);
        EXPECT_EQ(Toasts("+ 1 Shinju"), i);
    }
    EXPECT_EQ(Key("Chings"), 2000);
    EXPECT_FALSE(Shown("ShrineAdIcon"));
    EXPECT_TRUE(Shown("CoinIcon"));
    EXPECT_EQ(TextOf("costText"), "750");
    Buy();
    EXPECT_EQ(Key("Chings"), 1250);
    EXPECT_EQ(Key("Shinju"), 4);
    EXPECT_EQ(TextOf("ChingsText"), "1250") << "the wallet's counter is reloaded";
}

TEST_F(BuyShinju, SevenHundredFortyNineChingsBuyNothing) {
    Prefs::SetInt("StatsAddCount", 3);
    Prefs::SetInt("Chings", 749);
    OpenPage();
    Buy();
    EXPECT_EQ(Toasts("Not enough chings"), 1);
    EXPECT_EQ(Key("Chings"), 749);
    EXPECT_EQ(Key("StatsAddCount"), 3);
    EXPECT_EQ(Key("Shinju"), 0);
}

TEST_F(BuyShinju, APurchaseDropsThePagesPendingPoints) {
    Prefs::SetInt("Shinju", 2);
    OpenPage();
    page->OnHealthUpButtonClick();
    page->OnLuckUpButtonClick();
    Buy();
    EXPECT_EQ(page->value(PlayerLevelUpgradeSystem::CurrentShinju), 3);
    EXPECT_EQ(page->value(PlayerLevelUpgradeSystem::Health), 0);
    EXPECT_FALSE(Shown("UpgradeConfirmButton"));
    EXPECT_FALSE(ButtonOf("HealthDownButton").interactable);

    // After two confirmed levels the purchase adds to what is stored.
    page->OnHealthUpButtonClick();
    page->OnHealthUpButtonClick();
    page->OnHealthUpButtonClick();
    page->OnUpgradeButtonClick();
    EXPECT_EQ(Key("Shinju"), 0);
    Buy();
    EXPECT_EQ(Key("Shinju"), 1);
}

TEST_F(BuyShinju, InTheMainMenuTheMenuTakesThePriceAndWithoutItNothingIsGiven) {
    Prefs::SetInt("StatsAddCount", 9);
    Prefs::SetInt("Chings", 6000);
    EnterMainMenu();
    ASSERT_TRUE(Tap("ShrineButton"));
    RunSeconds(0.6);
    OpenLevelUpPage();
    button = Anywhere("ShrineStatsAddButton")->GetComponent<ShrineStatsAddButton>();
    Buy();
    EXPECT_EQ(Key("Chings"), 1000);
    EXPECT_EQ(Key("Shinju"), 1);

    button->mainMenuScript.reset();
    Prefs::SetInt("Chings", 6000);
    Buy();
    EXPECT_EQ(Key("Chings"), 6000);
    EXPECT_EQ(Key("Shinju"), 1);
}
