/*
 * Checks the shop's trade page from the saved values to the rows on screen and back: what is
 * offered for sale, what is refused, what a purchase or sale writes, and which sections appear. A
 * test first writes balances, items and inventory into the preferences, then opens the page, taps
 * rows and compares keys, texts and toasts. The page rebuilds its sections partly a frame or more
 * later, so frames must pass between a change and a look at the headers or lists. Purchases can
 * cost Chings or Divine Chings, while sales pay in Chings.
 */
#include <gtest/gtest.h>

#include "app/GameDifficulty.h"
#include "platform/animation/Animator.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/CharacterAndCostumes.h"
#include "player/Elixirs.h"
#include "progression/TradePanelBuyItemBlock.h"
#include "tests/progression/SmithyFixture.h"

namespace {

using smithy_testing::Name;
using smithy_testing::SmithyTest;
using Elixir = Elixirs::AllElixir;
using Bullet = Bullets::AllBullets;
using Costume = CharacterAndCostumes::AllCostumes;
using Strings = std::vector<std::string>;

// Adds to the fixture the steps and lookups the trade tests share. Tests write their saved values
// before OpenTrade, so that the smithy and the page are built from them.
class SmithyTrade : public SmithyTest {
protected:
    // Null until OpenTrade has found the page, so a test must open the page before it uses this or
    // calls Sell.
    SmithyShopTradeMenu* trade = nullptr;

    // The trade page opened in a save whose player has unlocked a level above build index 7.
    void OpenTrade(int highestLevel = 8) {
        engine::Prefs::SetInt("HighestLevelUnlocked", highestLevel);
        EnterSmithy();
        Open();
        ASSERT_TRUE(Tap("TradeButton"));
        trade = Find("TradePanel").GetComponent<SmithyShopTradeMenu>();
        ASSERT_NE(trade, nullptr);
        Frames(3);  // the sections that wait a frame or two are built
    }
    // Builds the two keys from the item's name: Carry("LifeElixir", 3, 2) sets LifeElixirQuantity
    // to 3 and LifeElixirStorage to 2, five units in total.
    static void Carry(std::string_view kind, int carried, int stored = 0) {
        engine::Prefs::SetInt(engine::Str(kind, "Quantity"), carried);
        engine::Prefs::SetInt(engine::Str(kind, "Storage"), stored);
    }
    // The row must exist when this is called. Names start with Buy or Sell according to the
    // category, so a row of the other category is not found under the same name.
    TradePanelBuyItemBlock& Row(std::string_view name) { return *Find(name).GetComponent<TradePanelBuyItemBlock>(); }
    // "C" for a row priced in Chings, "D" for Divine Chings, by the icon it shows.
    std::string Currency(std::string_view row) {
        TradePanelBuyItemBlock& block = Row(row);
        const bool chings = block.ChingsImage->gameObject().activeSelf();
        const bool divine = block.DivineChingsImage->gameObject().activeSelf();
        // Exactly one icon must be active. With both or neither the answer is "?", which matches
        // no expected letter and so fails the comparison.
        return chings == divine ? "?" : chings ? "C" : "D";
    }
    // Recognises a flash by the animation state the glow is in, so it must be asked soon after the
    // refusal, before the state can move on.
    bool Flashed(const engine::Ref<engine::Animator>& glow) {
        return glow->GetCurrentAnimatorStateInfo(0).IsName(SmithyShop::kEnableAndFadeOutOnce);
    }
    void Sell() {
        // Needs the page to be in Buy, since the button of the chosen category cannot be pressed.
        ASSERT_TRUE(Tap("SellCategoryButton"));
        Frames(3);
    }
    bool SectionShown(const engine::Ref<engine::GameObject>& header) { return header->activeInHierarchy(); }
};

TEST_F(SmithyTrade, TheBuyCategoryOffersEverySectionsGoodsWithTheirCurrency) {
    OpenTrade();
    // The chosen category is the one whose button is disabled; the other button stays open for
    // switching.
    EXPECT_FALSE(Interactable("BuyCategoryButton"));
    EXPECT_TRUE(Interactable("SellCategoryButton"));
    // Each of the three weapon families offers its first three weapons at level 1 and its fourth
    // at level 3, in this order.
    EXPECT_EQ(Rows(trade->TradePanelBuySwordListContent),
              (Strings{"BuySword1Lvl1", "BuySword2Lvl1", "BuySword3Lvl1", "BuySword4Lvl3", "BuyGreatSword1Lvl1",
                       "BuyGreatSword2Lvl1", "BuyGreatSword3Lvl1", "BuyGreatSword4Lvl3", "BuyTwinSword1Lvl1",
                       "BuyTwinSword2Lvl1", "BuyTwinSword3Lvl1", "BuyTwinSword4Lvl3"}));
    // A pointer to member names the list, so one loop can walk five sections of the page. Letter n
    // of the currencies belongs to row n: in "CCCCCCDCD" the seventh and ninth letters make
    // BuyDivineElixir and BuyWaterElixir the ones priced in Divine Chings.
    const struct {
        engine::Ref<engine::GameObject> SmithyShopTradeMenu::*section;
        Strings rows;
        std::string currencies;
    } sections[] = {
        {&SmithyShopTradeMenu::TradePanelBuyElixirsListContent,
         {"BuyLifeElixir", "BuyKiElixir", "BuyManaElixir", "BuyAnaesthesiaElixir", "BuyCursedPowerElixir",
          "BuyBlackPoisonElixir", "BuyDivineElixir", "BuyInvisibleElixir", "BuyWaterElixir"},
         "CCCCCCDCD"},
        {&SmithyShopTradeMenu::TradePanelBuySpecialAttacksListContent,
         {"BuyFlyingBomb", "BuyFlyingBefriender", "BuySmokeBomb", "BuyParalyticBomb", "BuyShuriken",
          "BuyLeapingShuriken", "BuyExpandingShuriken"},
         "CDCCCDD"},
        {&SmithyShopTradeMenu::TradePanelBuyBulletsListContent,
         {"BuyCommonBullet", "BuySilverBullet", "BuyBeastBullet"},
         "CCD"},
        {&SmithyShopTradeMenu::TradePanelBuyStonesListContent,
         {"BuyLifeStone", "BuyGreenMoti", "BuyBlueMoti", "BuyYellowMoti", "BuyDivineChing"},
         "CCCCC"},
        {&SmithyShopTradeMenu::TradePanelBuyCostumesListContent,
         {"BuyWhiteLotus", "BuyMatsunaga", "BuyFujiwara", "BuyRisingDragon"},
         "CCCD"},
    };
    for (const auto& s : sections) {
        const Strings rows = Rows(trade->*s.section);
        EXPECT_EQ(rows, s.rows);
        std::string currencies;
        for (const std::string& row : rows) {
            currencies += Currency(row);
            // A row for buying leaves the quantity empty; rows for selling show the number owned.
            EXPECT_EQ(Row(row).QuantityText->text, "") << row;
        }
        EXPECT_EQ(currencies, s.currencies);
    }
    EXPECT_EQ(Row("BuyDivineElixir").PriceValueText->text, "1");
    EXPECT_EQ(Row("BuyFlyingBomb").NameText->text, "FlyingBomb");
    EXPECT_EQ(Row("BuyGreenMoti").NameText->text, "GREEN MOTI");
    EXPECT_EQ(Row("BuyDivineChing").PriceValueText->text, "1000");
    // The kinds of row use their pictures differently: a stone's own sprite is in the background
    // image, a bomb's main image holds the frame, and an elixir's main image holds the elixir.
    EXPECT_EQ(SpriteOf(Row("BuyGreenMoti").BackgroundImage), "GreenMoti");
    EXPECT_EQ(SpriteOf(Row("BuyFlyingBomb").Image), "TradeItemFrame");
    EXPECT_EQ(SpriteOf(Row("BuyLifeElixir").Image), "LifeElixir");
}

// Elixirs, special-attack items and bullets wait for a level above build index 7, or Hard, in both categories.
TEST_F(SmithyTrade, TheCarriedItemsAreLockedUntilALaterLevelOrOnHard) {
    // One item of each locked kind is owned, so that a section hidden in Sell is hidden by the
    // lock and not because there is nothing to sell.
    Carry("LifeElixir", 2);
    Carry("SmokeBomb", 1);
    Carry("CommonBullet", 4);
    OpenTrade(4);
    using Mode = GameDifficulty::DifficultyMode;
    // The level bound is exclusive: 7 on Normal is still closed, 8 is open. Hard opens the
    // sections even at 4, and Easy follows the same level rule as Normal.
    const struct {
        Mode mode;
        int highest;
        bool open;
    } cases[] = {{Mode::Easy, 4, false}, {Mode::Normal, 7, false}, {Mode::Hard, 4, true},
                 {Mode::Normal, 8, true},  {Mode::Easy, 8, true}};
    for (const auto& c : cases)
        for (const bool sell : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(c.mode) << " at " << c.highest << (sell ? " selling" : " buying"));
            GameDifficulty::currentDifficultyMode = c.mode;
            engine::Prefs::SetInt("HighestLevelUnlocked", c.highest);
            // The handlers are called directly because the page opens in Buy and the first pass
            // asks for Buy again, whose button is disabled at that moment.
            if (sell) trade->OnSellCategoryButtonClick();
            else trade->OnBuyCategoryButtonClick();
            Frames(3);
            EXPECT_EQ(SectionShown(trade->ElixirContentHeaderText), c.open);
            EXPECT_EQ(SectionShown(trade->SpecialAttacksContentHeaderText), c.open);
            EXPECT_EQ(SectionShown(trade->BulletsContentHeaderText), c.open);
            EXPECT_EQ(trade->TradePanelBuyBulletsListContent->activeSelf(), c.open);
            EXPECT_EQ(SectionShown(trade->KatanaContentHeaderText), !sell) << "nothing of these to sell";
        }
}

TEST_F(SmithyTrade, TheStonesHeaderFollowsAFrameLateAndTheLastCostumeTakesItsSectionAway) {
    // Three of the four costumes on offer are owned already, so Fujiwara is the last one and
    // buying it empties the section.
    for (Costume owned : {Costume::WhiteLotus, Costume::Matsunaga, Costume::RisingDragon})
        engine::Prefs::SetInt(CharacterAndCostumes::NameOf(owned), 1);
    engine::Prefs::SetInt("Chings", 5000);
    OpenTrade();
    // OpenTrade has let the frames pass in which the header catches up. Building the category
    // again brings back the first frame, where the list is active and its header is not yet.
    trade->OnBuyCategoryButtonClick();
    EXPECT_TRUE(trade->TradePanelBuyStonesListContent->activeSelf());
    EXPECT_FALSE(trade->StonesContentHeaderText->activeSelf());
    Frames(1);
    EXPECT_TRUE(trade->StonesContentHeaderText->activeSelf());

    EXPECT_EQ(Rows(trade->TradePanelBuyCostumesListContent), Strings{"BuyFujiwara"});
    ASSERT_TRUE(Tap("BuyFujiwara"));
    EXPECT_EQ(Key("Fujiwara"), 1);
    EXPECT_EQ(Key("Chings"), 5000 - 1950);
    EXPECT_EQ(Key("CurrentCostumeIndex"), 0) << "bought, not worn";
    EXPECT_TRUE(Toasted("Fujiwara Costume Bought"));
    EXPECT_TRUE(Shown("SellCategoryButtonNotificationImage"));
    // The purchase leaves the section standing for the rest of the frame; the list and its header
    // are both gone after the next one.
    EXPECT_TRUE(trade->CostumesContentHeaderText->activeSelf()) << "the section goes a frame later";
    Frames(1);
    EXPECT_FALSE(trade->CostumesContentHeaderText->activeSelf());
    EXPECT_FALSE(trade->TradePanelBuyCostumesListContent->activeSelf());
}

TEST_F(SmithyTrade, ARefusalFlashesTheBalanceOfTheItemsCurrencyOnly) {
    engine::Prefs::SetInt("Chings", 100);
    engine::Prefs::SetInt("DivineChings", 0);
    OpenTrade();
    // The sound is counted before the tap so that the refusal must add exactly one error.
    const int errors = Plays("ErrorSFX");
    ASSERT_TRUE(Tap("BuyDivineElixir"));
    EXPECT_TRUE(Flashed(trade->DivineChingsGlow));
    EXPECT_FALSE(Flashed(trade->ChingsGlow));
    EXPECT_FALSE(Shown("NotEnoughChingsPanel"));
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
    EXPECT_EQ(Key("DivineElixirQuantity"), 0);

    // A katana in Divine Chings: the flash, no pop-up; in Chings: the pop-up too.
    trade->OnSwordItemBlockClicked(Name::Sword4Lvl3);
    EXPECT_TRUE(Shown("DivineChingsIcon"));
    ASSERT_TRUE(Tap("WeaponBuyButton"));
    EXPECT_FALSE(Shown("NotEnoughChingsPanel"));
    trade->OnSwordItemBlockClicked(Name::Sword1Lvl1);
    EXPECT_TRUE(Shown("ChingsIcon"));
    EXPECT_EQ(TextOf("WeaponBuyPanelPriceText"), "BUY: 750");
    ASSERT_TRUE(Tap("WeaponBuyButton"));
    EXPECT_TRUE(Shown("NotEnoughChingsPanel"));
    EXPECT_TRUE(Flashed(trade->ChingsGlow));
    EXPECT_TRUE(Shown("WeaponBuyPanel")) << "a refusal leaves the panel open";
    // The two entries are the empty position 0 and the starting sword, so the refused weapon was
    // not added. The balance of 100 is also untouched by the price of 750.
    EXPECT_EQ(swords->InventorySwords.size(), 2u);
    EXPECT_EQ(Key("Chings"), 100);
    ASSERT_TRUE(Tap("NotEnoughChingsPanelCloseButton"));
    EXPECT_FALSE(Shown("NotEnoughChingsPanel"));
}

TEST_F(SmithyTrade, TheWeaponPanelBuysTheWeaponOpenedLastOnce) {
    engine::Prefs::SetInt("Chings", 3000);
    OpenTrade();
    ASSERT_TRUE(Tap("BuySword1Lvl1"));
    EXPECT_TRUE(Shown("WeaponBuyPanel"));
    EXPECT_EQ(TextOf("AttackPowerText"), "Attack Power: 15");
    EXPECT_EQ(TextOf("MaxDurabilityText"), "Max Durability: 45");
    // The panel is still open for Sword1Lvl1 when a second weapon is chosen. The buy button must
    // follow the later choice, or the wrong weapon would be bought and paid for.
    trade->OnSwordItemBlockClicked(Name::GreatSword2Lvl1);
    ASSERT_TRUE(Tap("WeaponBuyButton"));
    EXPECT_EQ(swords->InventorySwords, (std::vector<Name>{Name::None, Name::DefaultSword, Name::GreatSword2Lvl1}));
    // Weapons and durabilities are parallel lists, so the new weapon's durability has to be the
    // last entry, just as the weapon itself is.
    EXPECT_EQ(swords->WeaponsDurability.back(), 70);
    // The price is 38 * 50 = 1900, which leaves 1100, the same figure the page must show without
    // being reopened.
    EXPECT_EQ(Key("Chings"), 3000 - 38 * 50);
    EXPECT_TRUE(Toasted("Katana Bought"));
    EXPECT_FALSE(Shown("WeaponBuyPanel"));
    EXPECT_TRUE(Shown("SellCategoryButtonNotificationImage"));
    EXPECT_EQ(TextOf("TradeChingsText"), "1100");
    // The section stays as it was: the weapon can be bought again.
    EXPECT_EQ(Rows(trade->TradePanelBuySwordListContent).size(), 12u);
}

TEST_F(SmithyTrade, ADivineChingCostsAThousandChingsAndTheAdPaysTwenty) {
    // One Ching short of the price, to show that the balance has to reach 1000.
    engine::Prefs::SetInt("Chings", 999);
    OpenTrade();
    ASSERT_TRUE(Tap("BuyDivineChing"));
    EXPECT_EQ(Key("Chings"), 999);
    EXPECT_EQ(Key("DivineChings"), 0);
    EXPECT_TRUE(Flashed(trade->ChingsGlow));

    ASSERT_TRUE(Tap("ChingsWatchAdButton"));
    // The ad takes time to finish, and the reward arrives only in these two seconds. It adds 20 to
    // the 999 left by the refusal.
    RunSeconds(2);
    EXPECT_EQ(Key("Chings"), 1019);
    EXPECT_TRUE(Toasted("20 Chings Added"));
    EXPECT_EQ(TextOf("TradeChingsText"), "1019");
    // Exactly the price this time: the exchange goes through and leaves zero.
    engine::Prefs::SetInt("Chings", 1000);
    ASSERT_TRUE(Tap("BuyDivineChing"));
    EXPECT_EQ(Key("Chings"), 0);
    EXPECT_EQ(Key("DivineChings"), 1);
    EXPECT_EQ(TextOf("TradeDivineChingsText"), "1");
    EXPECT_TRUE(Toasted("Divine Ching Bought"));
    EXPECT_FALSE(Shown("SellCategoryButtonNotificationImage")) << "the exchange is not a purchase to sell back";
}

TEST_F(SmithyTrade, ItemsAndStonesAreBoughtOneUnitAPressIntoTheSatchelRule) {
    engine::Prefs::SetInt("Chings", 200);
    // With room for one unit, the first elixir is carried and the second goes to storage. Neither
    // purchase is refused for lack of room.
    engine::Prefs::SetInt("SatchelCapacity", 1);
    OpenTrade();
    ASSERT_TRUE(Tap("BuyLifeElixir"));
    ASSERT_TRUE(Tap("BuyLifeElixir"));
    EXPECT_EQ(Key("LifeElixirQuantity"), 1);
    EXPECT_EQ(Key("LifeElixirStorage"), 1);
    ASSERT_TRUE(Tap("BuySmokeBomb"));
    EXPECT_TRUE(Toasted("SmokeBomb Bought"));
    ASSERT_TRUE(Tap("BuyCommonBullet"));
    EXPECT_TRUE(Toasted("CommonBullet Bought"));
    ASSERT_TRUE(Tap("BuyLifeStone"));
    EXPECT_TRUE(Toasted("LifeStone Bought"));
    EXPECT_EQ(Key("LifeStone"), 1);
    // Two elixirs at 10, a smoke bomb at 20, a bullet at 40 and a stone at 50 come to 130, so 70
    // of the 200 are left.
    EXPECT_EQ(Key("Chings"), 200 - 10 - 10 - 20 - 40 - 50);
    // Exactly the price: bought, and nothing left.
    engine::Prefs::SetInt("Chings", 100);
    ASSERT_TRUE(Tap("BuyGreenMoti"));
    EXPECT_EQ(Key("GreenMoti"), 1);
    EXPECT_EQ(Key("Chings"), 0);
}

TEST_F(SmithyTrade, ThePageAlwaysOpensInBuy) {
    OpenTrade();
    Sell();
    EXPECT_FALSE(Interactable("SellCategoryButton"));
    // Leaving for another tab and coming back must drop the Sell choice, both in the buttons and
    // in the list that is built afterwards.
    ASSERT_TRUE(Tap("UpgradeButton"));
    ASSERT_TRUE(Tap("TradeButton"));
    EXPECT_FALSE(Interactable("BuyCategoryButton"));
    EXPECT_EQ(Find("SellCategoryButton").GetComponent<engine::Image>()->color, SmithyShopTradeMenu::kNotChosen);
    Frames(2);
    EXPECT_EQ(Rows(trade->TradePanelBuySwordListContent).size(), 12u);
}

// ---- selling ---------------------------------------------------------------------------------------------------------

TEST_F(SmithyTrade, ASalePaysAFifthOfThePriceInChings) {
    OpenTrade();
    // Prices are read from the game's own tables but the amounts paid are written out, so a
    // changed price shows up here. A Divine Ching counts as 1000 Chings: the DivineElixir at 1
    // pays 1 * 1000 / 5 = 200, while Sword1Lvl1 at 750 Chings pays 150. A price of 1 would give a
    // fifth of a Ching and still pays 1.
    const struct {
        const char* name;
        int price;
        std::string_view currency;
        int paid;
    } cases[] = {
        {"LifeElixir", Elixirs::ElixirsPrices[1], SmithyShopTradeMenu::CurrencyOf(Elixir::LifeElixir), 2},
        {"KiElixir", Elixirs::ElixirsPrices[2], SmithyShopTradeMenu::CurrencyOf(Elixir::KiElixir), 20},
        {"DivineElixir", Elixirs::ElixirsPrices[7], SmithyShopTradeMenu::CurrencyOf(Elixir::DivineElixir), 200},
        {"BeastBullet", Bullets::BulletsPrices[3], SmithyShopTradeMenu::CurrencyOf(Bullet::BeastBullet), 200},
        {"BlueMoti", trade->BlueMotiPrice, SmithyShopTradeMenu::kChings, 120},
        {"YellowMoti", trade->YellowMotiPrice, SmithyShopTradeMenu::kChings, 200},
        {"Sword1Lvl1", WeaponManager::WeaponPrices[2], SmithyShopTradeMenu::CurrencyOf(Name::Sword1Lvl1), 150},
        {"Sword4Lvl3", WeaponManager::WeaponPrices[11], SmithyShopTradeMenu::CurrencyOf(Name::Sword4Lvl3), 9200},
        {"GreatSword4Lvl3", WeaponManager::WeaponPrices[21], SmithyShopTradeMenu::CurrencyOf(Name::GreatSword4Lvl3), 13000},
        {"RisingDragon", CharacterAndCostumes::CostumesPrices[4], SmithyShopTradeMenu::CurrencyOf(Costume::RisingDragon), 2400},
        {"a Divine-Ching shuriken", Abilities::SpecialAttacksPrices[7], SmithyShopTradeMenu::kDivineChings, 200},
        {"a price of 1", 1, SmithyShopTradeMenu::kChings, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(trade->SaleAmount(c.price, c.currency), c.paid) << c.name;
}

TEST_F(SmithyTrade, TheKatanasForSaleLeaveOutTheEquippedOnesButNotTheirCopies) {
    // The equipped weapons are left out by position, not by kind. Position 2 is equipped, so its
    // twin at 3 is for sale, and the great sword at 4 is held back. The starting sword at 1 is not
    // offered either.
    StoreInventory({Name::None, Name::DefaultSword, Name::Sword1Lvl1, Name::Sword1Lvl1, Name::GreatSword1Lvl1,
                    Name::TwinSword1Lvl1});
    engine::Prefs::SetInt("EquippedSwordStorageIndex", 2);
    engine::Prefs::SetInt("EquippedGreatSwordStorageIndex", 4);
    OpenTrade();
    Sell();
    // The number at the end of a row's name is the weapon's inventory position, which keeps rows
    // of equal weapons apart.
    EXPECT_EQ(Rows(trade->TradePanelBuySwordListContent), (Strings{"SellSword1Lvl1_3", "SellTwinSword1Lvl1_5"}));
}

TEST_F(SmithyTrade, ASaleBeforeAnEquippedSwordKeepsItEquipped) {
    StoreInventory({Name::None, Name::DefaultSword, Name::Sword1Lvl1, Name::GreatSword1Lvl1});
    engine::Prefs::SetInt("EquippedGreatSwordStorageIndex", 3);
    engine::Prefs::SetInt("Chings", 0);
    engine::Prefs::SetInt("DivineChings", 4);
    OpenTrade();
    Sell();
    ASSERT_TRUE(Tap("SellSword1Lvl1_2"));
    EXPECT_EQ(swords->InventorySwords, (std::vector<Name>{Name::None, Name::DefaultSword, Name::GreatSword1Lvl1}));
    // Removing position 2 moves the great sword from 3 to 2. The equipped index has to move down
    // with it, in memory and in the save, or it would point past the end of the list.
    EXPECT_EQ(WeaponManager::EquippedGreatKatanaStorageIndex, 2);
    EXPECT_EQ(Key("EquippedGreatSwordStorageIndex"), 2);
    EXPECT_EQ(Key("Chings"), 150);
    EXPECT_EQ(Key("DivineChings"), 4);
    EXPECT_TRUE(Toasted("Katana Sold"));
    Frames(3);
    // What remains is the starting sword and the equipped great sword, and neither can be sold, so
    // the section goes although the inventory is not empty.
    EXPECT_TRUE(Rows(trade->TradePanelBuySwordListContent).empty());
    EXPECT_FALSE(trade->KatanaContentHeaderText->activeSelf()) << "nothing left to sell";
}

TEST_F(SmithyTrade, SalesTakeStoredUnitsFirstAndTheRowCountsDown) {
    Carry("LifeElixir", 3, 2);
    engine::Prefs::SetInt("Chings", 0);
    OpenTrade();
    Sell();
    EXPECT_EQ(Row("SellLifeElixir").QuantityText->text, "5");
    EXPECT_EQ(Row("SellLifeElixir").PriceValueText->text, "2");
    EXPECT_EQ(Row("SellLifeElixir").BuyButtonText->text, "SELL");
    EXPECT_EQ(Currency("SellLifeElixir"), "C");
    // Five units are owned, two of them stored. The first two sales empty the storage and the
    // third takes a carried one, leaving 2 carried; three sales at 2 Chings pay 6.
    for (const char* shown : {"4", "3", "2"}) {
        ASSERT_TRUE(Tap("SellLifeElixir"));
        EXPECT_EQ(Row("SellLifeElixir").QuantityText->text, shown);
    }
    EXPECT_EQ(Key("LifeElixirQuantity"), 2);
    EXPECT_EQ(Key("LifeElixirStorage"), 0);
    EXPECT_EQ(Key("Chings"), 6);
    EXPECT_TRUE(Toasted("Elixir Sold"));
}

TEST_F(SmithyTrade, SellingTheLastUnitInUseEmptiesItsSlot) {
    // The saved index fills the first elixir slot when the smithy is entered. The asserts below
    // make sure the elixir and bullet really are in use, without which the emptied slots would
    // prove nothing.
    engine::Prefs::SetInt("ElixirAIndex", int(Elixir::LifeElixir));
    Carry("LifeElixir", 1);
    Carry("KiElixir", 2);
    engine::Prefs::SetInt("CurrentBullet", int(Bullet::SilverBullet));
    Carry("SilverBullet", 1);
    engine::Prefs::SetInt("DivineChings", 3);
    OpenTrade();
    auto* elixirs = player->GetComponent<Elixirs>();
    ASSERT_EQ(elixirs->currentElixir, Elixir::LifeElixir);
    ASSERT_EQ(Bullets::currentBullet, Bullet::SilverBullet);
    Sell();
    const int unequips = Plays("OnUnequipSound");
    // Two were carried, so one is left and the row stays in the list after the rebuild.
    ASSERT_TRUE(Tap("SellKiElixir"));
    EXPECT_EQ(elixirs->currentElixir, Elixir::LifeElixir) << "another elixir's sale leaves the slot";
    ASSERT_TRUE(Tap("SellLifeElixir"));
    // A slot must not name an item the player has run out of, so the last sale clears it in memory
    // and in the save alike.
    EXPECT_EQ(Elixirs::EquippedElixirs[0], Elixir::None);
    EXPECT_EQ(Key("ElixirAIndex"), 0);
    EXPECT_GT(Plays("OnUnequipSound"), unequips);
    Frames(3);
    EXPECT_EQ(Rows(trade->TradePanelBuyElixirsListContent), Strings{"SellKiElixir"});

    ASSERT_TRUE(Tap("SellSilverBullet"));
    EXPECT_EQ(Bullets::currentBullet, Bullet::None);
    EXPECT_EQ(Key("CurrentBullet"), 0);
    EXPECT_TRUE(Toasted("Bullet Sold"));
    Frames(3);
    // The only bullet is gone, so after the rebuild the whole section is hidden, not just its row.
    EXPECT_FALSE(trade->BulletsContentHeaderText->activeSelf());
    EXPECT_EQ(Key("DivineChings"), 3) << "no sale touches the Divine Chings";
}

TEST_F(SmithyTrade, StonesAndCostumesAreSoldAndAWornCostumeGivesWayToTheDefault) {
    engine::Prefs::SetInt("GreenMoti", 2);
    engine::Prefs::SetInt("RisingDragon", 1);
    engine::Prefs::SetInt("CurrentCostumeIndex", int(Costume::RisingDragon));
    engine::Prefs::SetInt("Chings", 0);
    OpenTrade();
    Sell();
    EXPECT_EQ(Rows(trade->TradePanelBuyStonesListContent), Strings{"SellGreenMoti"});
    EXPECT_EQ(Row("SellGreenMoti").QuantityText->text, "2");
    ASSERT_TRUE(Tap("SellGreenMoti"));
    EXPECT_EQ(Row("SellGreenMoti").QuantityText->text, "1");
    EXPECT_TRUE(Toasted("Stone Sold"));
    ASSERT_TRUE(Tap("SellGreenMoti"));
    EXPECT_EQ(Key("GreenMoti"), 0);
    // A green moti costs 100 and sells for 20, so the two bring 40; the costume then adds 2400.
    EXPECT_EQ(Key("Chings"), 40);

    ASSERT_TRUE(Tap("SellRisingDragon"));
    EXPECT_EQ(Key("RisingDragon"), 0);
    EXPECT_EQ(Key("Chings"), 40 + 2400);
    // The worn costume is no longer owned after the sale, so the saved choice has to return to one
    // the player still has.
    EXPECT_EQ(Key("CurrentCostumeIndex"), int(Costume::Default));
    EXPECT_TRUE(Toasted("Costume Sold"));
    Frames(3);
    EXPECT_FALSE(trade->StonesContentHeaderText->activeSelf());
    EXPECT_FALSE(trade->CostumesContentHeaderText->activeSelf());
}

}  // namespace
