#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/CharacterAndCostumes.h"
#include "player/Elixirs.h"
#include "player/WeaponManager.h"

namespace engine {
class Animator;
class Button;
class Scrollbar;
class Text;
}  // namespace engine
class RewardAdsManagerScript;
class TradePanelBuyItemBlock;
class TradePanelBuySwordBlock;

// The smithy's Trade tab: a Buy and a Sell category over one column of six sections (katanas, elixirs,
// special-attack items, bullets, stones and motis, costumes), both balances with a rewarded ad for Chings, and
// the weapon panel through which katanas are bought. It opens in Buy every time it shows. Every trade is one
// transaction of the store: the currency and the goods land together or not at all, and a refusal writes
// nothing.
class SmithyShopTradeMenu : public engine::Component {
    KIRUE_ENTRY_POINTS(SmithyShopTradeMenu, engine::Component)
public:
    using Name = WeaponManager::AllWeaponNames;
    using Type = WeaponManager::WeaponType;
    using Elixir = Elixirs::AllElixir;
    using Item = Abilities::AllSpecialAttacks;
    using Bullet = Bullets::AllBullets;
    using Costume = CharacterAndCostumes::AllCostumes;

    // The currencies, named by their stored keys.
    static constexpr std::string_view kChings = "Chings";
    static constexpr std::string_view kDivineChings = "DivineChings";
    static constexpr std::string_view kHighestLevelUnlocked = "HighestLevelUnlocked";
    // The carried items' sections open once a level above this build index is unlocked, or on Hard.
    static constexpr int kItemsUnlockedAbove = 7;
    static constexpr int kAdChings = 20;
    static constexpr double kScrollResetDelay = 0.05;
    static constexpr double kFadeDelay = 0.1;
    static constexpr double kFadeSeconds = 0.2;
    static constexpr float kClickVolume = 1.19f;
    static constexpr std::string_view kSeparator = "Seperator";
    static constexpr std::string_view kSellLabel = "SELL";
    static constexpr engine::Color kChosen{1, 1, 1, 1};
    static constexpr engine::Color kNotChosen{0.5f, 0.5f, 0.5f, 1};

    // ---- scene values ----------------------------------------------------------------------------------------
    engine::Ref<engine::Button> BuyCategoryButton;
    engine::Ref<engine::Button> SellCategoryButton;
    engine::Ref<engine::GameObject> SellCategoryButtonNotificationImage;
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::Text> ChingsText;
    engine::Ref<engine::Text> DivineChingsText;
    engine::Ref<engine::Button> ChingsWatchAdButton;
    engine::Ref<engine::Animator> ChingsGlow;
    engine::Ref<engine::Animator> DivineChingsGlow;
    engine::Ref<engine::GameObject> NotEnoughChingsPanel;
    engine::Ref<engine::GameObject> WeaponBuyPanel;
    engine::Ref<TradePanelBuySwordBlock> WeaponBuyPanelItemBlock;
    engine::Ref<engine::Text> AttackPowerText;
    engine::Ref<engine::Text> MaxDurabilityText;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::GameObject> ChingsIcon;
    engine::Ref<engine::GameObject> DivineChingsIcon;
    engine::Ref<engine::Button> BuyButton;
    // The six sections' rows, down the column; the same containers serve both categories.
    engine::Ref<engine::GameObject> TradePanelBuySwordListContent;
    engine::Ref<engine::GameObject> TradePanelBuyElixirsListContent;
    engine::Ref<engine::GameObject> TradePanelBuySpecialAttacksListContent;
    engine::Ref<engine::GameObject> TradePanelBuyBulletsListContent;
    engine::Ref<engine::GameObject> TradePanelBuyStonesListContent;
    engine::Ref<engine::GameObject> TradePanelBuyCostumesListContent;
    engine::Ref<engine::GameObject> KatanaContentHeaderText;
    engine::Ref<engine::GameObject> ElixirContentHeaderText;
    engine::Ref<engine::GameObject> SpecialAttacksContentHeaderText;
    engine::Ref<engine::GameObject> BulletsContentHeaderText;
    engine::Ref<engine::GameObject> StonesContentHeaderText;
    engine::Ref<engine::GameObject> CostumesContentHeaderText;
    engine::Template BuyMenuSwordItemBlock;
    engine::Template BuyMenuItemBlock;
    std::vector<engine::SpriteRef> AllSwordSprites;
    std::vector<engine::SpriteRef> AllClanSprites;
    std::vector<engine::SpriteRef> AllClanBackgroundSprites;
    std::vector<engine::SpriteRef> AllLevelSprites;
    std::vector<engine::SpriteRef> AllElixirSprites;
    std::vector<engine::SpriteRef> AllSpecialAttackSprites;
    std::vector<engine::SpriteRef> AllBulletsSprites;
    std::vector<engine::SpriteRef> AllStonesSprites;
    std::vector<engine::SpriteRef> AllCostumesSprites;
    engine::AudioClipRef OnSwordItemBlockClickSound;
    engine::Ref<engine::GameObject> Player;
    int LifeStonePrice = 50;
    int GreenMotiPrice = 100;
    int BlueMotiPrice = 600;
    int YellowMotiPrice = 1000;
    // Chings per Divine Ching: the exchange's price and the rate of a Divine-Ching price on sale.
    int DCPriceInChings = 1000;
    int decreaseFactorForSellingItems = 5;

    // ---- the frame -----------------------------------------------------------------------------------------
    void OnBuyCategoryButtonClick();
    void OnSellCategoryButtonClick();
    engine::Routine ShowAllSwords(bool InventorySwords);
    engine::Routine ShowAllElixirs(bool Inventory);
    engine::Routine ShowAllSpecialAttacks(bool Inventory);
    engine::Routine ShowAllBullets(bool Inventory);
    engine::Routine ShowAllStones(bool Inventory);
    engine::Routine ShowAllCostumes(bool Inventory);
    void ResetScrollBarValue();
    engine::Routine FadeInContentPanel();
    void SetSwordBlockAccordingToWeaponType(Name WeaponName, TradePanelBuySwordBlock& block);
    static Type ReturnWeaponType(Name WeaponName);
    void ShowAd();
    void IncreaseChings();
    // Bound to nothing in the game; a scene may give it a control.
    void IncreaseChings(int quantity);
    void RemoveOnAdCompletedListener(RewardAdsManagerScript& ads);

    // ---- buying --------------------------------------------------------------------------------------------
    void OnSwordItemBlockClicked(Name WeaponName);
    void BuySword(Name WeaponName, std::string_view currency);
    void SetElixirBlockAccordingToElixir(Elixir elixir, TradePanelBuyItemBlock& block);
    void BuyElixir(Elixir elixir, std::string_view currency);
    void SetSpecialAttackBlockAccordingToSpecialAttackName(TradePanelBuyItemBlock& block, Item specialAttack);
    void BuySpecialAttacks(Item specialAttack, std::string_view currency);
    void SetBulletBlockAccordingToBulletType(TradePanelBuyItemBlock& block, Bullet bullet);
    void BuyBullet(Bullet bullet, std::string_view currency);
    void BuyStone(std::string_view key, std::string_view currency, int price);
    void BuyDivineChing();
    void BuyCostume(Costume costume, std::string_view currency);

    // ---- selling -------------------------------------------------------------------------------------------
    void SellSword(Name WeaponName, int position, std::string_view currency);
    void SellElixir(Elixir elixir, std::string_view currency, engine::Ref<engine::Text> quantityText);
    void SellSpecialAttacks(Item specialAttack, std::string_view currency, engine::Ref<engine::Text> quantityText);
    void SellBullet(Bullet bullet, std::string_view currency, engine::Ref<engine::Text> quantityText);
    void SellStone(std::string_view key, std::string_view currency, int price, engine::Ref<engine::Text> quantityText);
    void SellCostume(Costume costume, std::string_view currency);

    // ---- the currency rule and the prices ----------------------------------------------------------------------
    static std::string_view CurrencyOf(Name WeaponName);
    static std::string_view CurrencyOf(Elixir elixir);
    static std::string_view CurrencyOf(Item specialAttack);
    static std::string_view CurrencyOf(Bullet bullet);
    static std::string_view CurrencyOf(Costume costume);
    // What a sale pays: the price in Chings (a Divine-Ching price times DCPriceInChings) over the divisor, at
    // least 1.
    int SaleAmount(int price, std::string_view currency) const;
    // The weapons of the Buy category, in the names' order: the set-4 weapons and every level-1 weapon.
    static std::vector<Name> BuyableWeapons();

    void OnEnable() override;
    void Start() override;

private:
    enum class Section { Katanas, Elixirs, SpecialAttacks, Bullets, Stones, Costumes };
    static constexpr int kSectionCount = 6;

    void SwitchCategory(bool sell);
    void RefreshBalances();
    void RefreshChings();
    engine::GameObject* Container(Section section) const;
    engine::GameObject* Header(Section section) const;
    bool ItemsLocked() const;
    void ClearSection(Section section);
    void StartSection(Section section, bool sell);
    void RebuildSection(Section section, bool sell);
    void RelayOutColumn();
    engine::Routine ShowSection(Section section, bool sell);
    void ShowByRowCount(Section section);
    void CreateRows(Section section, bool sell);

    // ---- rows ----
    engine::GameObject* NewRow(Section section, const std::string& name);
    TradePanelBuyItemBlock* NewItemRow(Section section, const std::string& name);
    void ShowPrice(TradePanelBuyItemBlock& block, int price, std::string_view currency) const;
    void MakeSellRow(TradePanelBuyItemBlock& block, int price, std::string_view currency, int quantity) const;
    void CreateKatanaRows(bool sell);
    // One row of a carried kind (elixir, special-attack item, bullet); false when the section takes no rows.
    template <class Kind, class Fill>
    bool CreateCarriedRow(Section section, bool sell, Kind kind, std::string_view name, int price, Fill fill,
                          void (SmithyShopTradeMenu::*buy)(Kind, std::string_view),
                          void (SmithyShopTradeMenu::*sellOne)(Kind, std::string_view, engine::Ref<engine::Text>));
    void CreateElixirRows(bool sell);
    void CreateSpecialAttackRows(bool sell);
    void CreateBulletRows(bool sell);
    void CreateStoneRows(bool sell);
    void CreateCostumeRows(bool sell);

    // ---- trades ----
    template <class T>
    T* PlayerPart(std::string_view trade) const;
    // The balance test and the payment; a refusal gives its feedback and writes nothing.
    bool Pay(std::string_view currency, int price, bool katana);
    void Refuse(std::string_view currency) const;
    void Bought(const std::string& toast);
    void BuyWeaponShown();
    void ReceiveSale(int price, std::string_view currency);
    // Takes one carried unit, storage first; false when there is none.
    static bool TakeOneUnit(std::string_view kindName);
    // One carried unit sold; `updateSlot`, in the same transaction, tells the HUD and frees a slot left empty.
    void SellCarriedUnit(Section section, std::string_view kindName, int price, std::string_view currency,
                         const engine::Ref<engine::Text>& quantityText, std::string_view toast,
                         const std::function<void()>& updateSlot);

    std::array<engine::Routine, kSectionCount> m_sections;
    Name m_panelWeapon = Name::None;
    std::string m_panelCurrency;
    bool m_buyButtonBound = false;
    bool m_setUp = false;
};

KIRUE_ENTRIES(SmithyShopTradeMenu, KIRUE_ENTRY(SmithyShopTradeMenu, OnBuyCategoryButtonClick),
              KIRUE_ENTRY(SmithyShopTradeMenu, OnSellCategoryButtonClick), KIRUE_ENTRY(SmithyShopTradeMenu, ShowAd),
              KIRUE_ENTRY(SmithyShopTradeMenu, ResetScrollBarValue), KIRUE_ENTRY(SmithyShopTradeMenu, BuyDivineChing),
              ::engine::Entry<static_cast<void (SmithyShopTradeMenu::*)()>(&SmithyShopTradeMenu::IncreaseChings)>(
                  "IncreaseChings"))
