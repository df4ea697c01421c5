// The trade page: the categories and balances along the top, one column of six sections below (a header over a
// row of items side by side, so that the whole column fits the screen and every row can be tapped), the weapon
// panel and the not-enough pop-up over it.
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Selectable.h"
#include "progression/SmithyShopTradeMenu.h"
#include "progression/TradePanelBuyItemBlock.h"
#include "progression/TradePanelBuySwordBlock.h"
#include "scenes/UiBuild.h"
#include "scenes/progression/SmithyParts.h"

using engine::Color;
using engine::Vector2;
using ui_build::AddButton;
using ui_build::AddImage;
using ui_build::RectObject;
using ui_build::Sprites;

namespace smithy_parts {

namespace {

const Color kRowColour(0.22f, 0.2f, 0.18f, 1);
// The two currencies are told apart by colour alone here: gold for Chings, pale blue for divine
// ones. Item rows and the weapon panel share these constants so that an icon means the same in
// both.
const Color kChingsColour(1, 0.85f, 0.2f, 1);
const Color kDivineColour(0.6f, 0.9f, 1, 1);

// These sizes are tied to the 660 high column in AddTradePage: a top padding of 4, six headers of
// 22, six rows of 80 and eleven gaps of 4 make exactly 660. A taller header or row pushes the last
// section past the column.
constexpr float kColumnWidth = 1500;
constexpr float kHeaderHeight = 22;
constexpr Vector2 kRowSize{110, 80};

// Copies the views into strings that own their text, as Sprites is given strings. The range
// constructor is needed because a string_view does not turn into a string implicitly. Order is
// kept, so a name's index is also its sprite's index.
template <std::size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}

// Puts the button on the root, so the whole 110 x 80 row is the tap target. The size is set here
// because a template's root has no parent or RectTransform yet.
void RowFrame(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(kRowSize);
    AddImage(root, kRowColour);
    root.AddComponent<engine::Button>();
}

// Everything is packed into 110 x 80, so the parts overlap on purpose: the sword picture starts at
// -30 while the clan badge reaches to -18. The sword is created later and therefore draws over the
// badge.
engine::Template SwordRow() {
    return {"BuyMenuSwordItemBlock", [](engine::GameObject& root) {
                RowFrame(root);
                auto* block = root.AddComponent<TradePanelBuySwordBlock>();
                engine::Transform& at = root.transform();
                block->ClanBackgroundImage = Picture("ClanBackgroundImage", at, {-35, 20}, {34, 34});
                block->ClanImage = Picture("ClanImage", at, {-35, 20}, {26, 26});
                block->SwordImage = Picture("SwordImage", at, {10, 8}, {80, 40});
                block->LevelImage = Picture("LevelImage", at, {42, 20}, {18, 34});
                block->LevelText = Label("LevelText", at, {0, -28}, "", {106, 22}, 14);
            }};
}

engine::Template ItemRow() {
    return {"BuyMenuItemBlock", [](engine::GameObject& root) {
                RowFrame(root);
                auto* block = root.AddComponent<TradePanelBuyItemBlock>();
                engine::Transform& at = root.transform();
                // Covers the row's own picture completely, so it must be created before the other
                // parts or it would hide them.
                block->BackgroundImage = Picture("BackgroundImage", at, {0, 0}, kRowSize);
                block->Image = Picture("Image", at, {0, 8}, {40, 40});
                block->NameText = Label("NameText", at, {0, 28}, "", {106, 20}, 12);
                block->QuantityText = Label("QuantityText", at, {40, 8}, "", {30, 20}, 12);
                // Both currency icons have the same place and size, and both start visible. The
                // price reads correctly once the one that does not apply is hidden, which is left
                // to the block's user.
                block->ChingsImage = Picture("ChingsImage", at, {-40, -26}, {18, 18}, kChingsColour);
                block->DivineChingsImage = Picture("DivineChingsImage", at, {-40, -26}, {18, 18}, kDivineColour);
                block->PriceValueText = Label("PriceValueText", at, {-2, -26}, "", {60, 20}, 12);
                // BUY is a plain label. The button is the one on the row's root, so the whole row
                // answers the tap.
                block->BuyButtonText = Label("BuyButtonText", at, {38, -26}, "BUY", {40, 20}, 12);
            }};
}

// A section: its header, then its container with the row side by side and its permanent separator.
engine::GameObject& Section(engine::Transform& column, const char* header, const char* headerText, const char* container,
                            engine::Ref<engine::GameObject>& headerField) {
    // Header and container are separate children of the column, so the vertical layout stacks them
    // and a section is hidden by switching off both. The header is handed back through
    // `headerField` and the container as the result.
    headerField = &Label(header, column, {0, 0}, headerText, {kColumnWidth, kHeaderHeight}, 18)->gameObject();
    auto& rows = RectObject(container, column, {0, 0}, {kColumnWidth, kRowSize.y});
    auto* layout = rows.AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6;
    // The first child, so items added later line up to its right. Its name comes from the trade
    // menu's constant so that both sides agree on it. With the 4 wide separator and 6 + 110 for an
    // item, twelve items take 4 + 12 x 116 = 1396 of the 1500; a thirteenth would end at 1512.
    Picture(std::string(SmithyShopTradeMenu::kSeparator), rows.transform(), {0, 0}, {4, kRowSize.y}, Color(1, 1, 1, 0.3f));
    return rows;
}

engine::GameObject* Closing(engine::GameObject& panel, const std::string& name, Vector2 at, const char* label) {
    engine::Button* close = AddButton(name, panel.transform(), at, {160, 80}, label);
    // The handler keeps a Ref instead of the bare reference, and asks it for the object at the
    // time of the tap. If the panel is gone by then, the tap does nothing.
    const engine::Ref<engine::GameObject> target = &panel;
    close->onClick.Add(close, std::function<void()>([target] {
                           if (engine::GameObject* shown = target.get()) shown->SetActive(false);
                       }));
    return &close->gameObject();
}

// Both panels start hidden and are centred on the page. The pop-up is built second, so it draws
// over the weapon panel when a purchase there fails for lack of money.
void AddWeaponPanel(engine::Transform& p, SmithyShopTradeMenu& trade) {
    auto& panel = RectObject("WeaponBuyPanel", p, {0, 0}, {820, 480});
    AddImage(panel, Color(0.08f, 0.07f, 0.06f, 0.98f));
    engine::Transform& w = panel.transform();
    trade.WeaponBuyPanel = &panel;
    auto& card = RectObject("WeaponBuyPanelItemBlock", w, {-200, 60}, {300, 220});
    // The same block type as the list's rows, so a weapon can be shown here by the same code at a
    // larger size. The card has no button; buying goes through WeaponBuyButton below.
    auto* block = card.AddComponent<TradePanelBuySwordBlock>();
    block->ClanBackgroundImage = Picture("WeaponBuyPanelClanBackgroundImage", card.transform(), {-110, 70}, {70, 70});
    block->ClanImage = Picture("WeaponBuyPanelClanImage", card.transform(), {-110, 70}, {50, 50});
    block->SwordImage = Picture("WeaponBuyPanelSwordImage", card.transform(), {0, 0}, {260, 120});
    block->LevelImage = Picture("WeaponBuyPanelLevelImage", card.transform(), {120, 70}, {40, 70});
    block->LevelText = Label("WeaponBuyPanelLevelText", card.transform(), {0, -90}, "", {260, 40});
    trade.WeaponBuyPanelItemBlock = block;
    trade.AttackPowerText = Label("AttackPowerText", w, {170, 120}, "", {360, 50});
    trade.MaxDurabilityText = Label("MaxDurabilityText", w, {170, 60}, "", {360, 50});
    trade.PriceText = Label("WeaponBuyPanelPriceText", w, {150, 0}, "", {300, 50});
    trade.ChingsIcon = &Picture("ChingsIcon", w, {330, 0}, {40, 40}, kChingsColour)->gameObject();
    trade.DivineChingsIcon = &Picture("DivineChingsIcon", w, {330, 0}, {40, 40}, kDivineColour)->gameObject();
    trade.BuyButton = AddButton("WeaponBuyButton", w, {0, -160}, {320, 100}, "BUY");
    Closing(panel, "WeaponBuyPanelCloseButton", {340, 180}, "CLOSE");
    panel.SetActive(false);

    auto& notEnough = RectObject("NotEnoughChingsPanel", p, {0, 0}, {700, 300});
    AddImage(notEnough, Color(0.1f, 0.05f, 0.05f, 0.98f));
    Label("NotEnoughChingsPanelText", notEnough.transform(), {0, 60}, "Not enough Chings", {600, 60}, 30);
    Closing(notEnough, "NotEnoughChingsPanelCloseButton", {0, -80}, "OK");
    trade.NotEnoughChingsPanel = &notEnough;
    notEnough.SetActive(false);
}

}  // namespace

engine::GameObject& AddTradePage(engine::Transform& menu, Vector2 at, Vector2 size) {
    auto& page = RectObject("TradePanel", menu, at, size);
    // Built hidden: the page runs its opening each time it shows, the first time included.
    page.SetActive(false);
    AddImage(page, Color(0.13f, 0.11f, 0.1f, 1));
    // The component is added while its fields are still empty and they are filled one by one
    // below, so the page must stay inactive until this method has finished.
    auto* trade = page.AddComponent<SmithyShopTradeMenu>();
    engine::Transform& p = page.transform();

    trade->BuyCategoryButton = AddButton("BuyCategoryButton", p, {-620, 330}, {220, 70}, "BUY");
    trade->SellCategoryButton = AddButton("SellCategoryButton", p, {-380, 330}, {220, 70}, "SELL");
    trade->SellCategoryButtonNotificationImage = &Picture("SellCategoryButtonNotificationImage",
                                                          trade->SellCategoryButton->transform(), {95, 25}, {26, 26},
                                                          Color(1, 0.2f, 0.2f, 1))
                                                      ->gameObject();
    // Hidden at the start, unlike the button it belongs to. It sits on the sell button's upper
    // right corner.
    trade->SellCategoryButtonNotificationImage->SetActive(false);
    Label("TradeChingsLabel", p, {-80, 330}, "CHINGS", {140, 50});
    // Glow before text, for both balances, so that the flash stays behind the digits.
    trade->ChingsGlow = BalanceGlow("TradeChingsGlow", p, {60, 330}, {160, 60}).GetComponent<engine::Animator>();
    trade->ChingsText = Label("TradeChingsText", p, {60, 330}, "", {160, 50});
    Label("TradeDivineChingsLabel", p, {220, 330}, "DIVINE", {140, 50});
    trade->DivineChingsGlow =
        BalanceGlow("TradeDivineChingsGlow", p, {340, 330}, {120, 60}).GetComponent<engine::Animator>();
    trade->DivineChingsText = Label("TradeDivineChingsText", p, {340, 330}, "", {120, 50});
    trade->ChingsWatchAdButton = AddButton("ChingsWatchAdButton", p, {620, 330}, {240, 70}, "WATCH AD");

    // The column: the headers' parent, faded as one, and laid out top to bottom.
    auto& column = RectObject("TradeContent", p, {0, -40}, {1540, 660});
    auto* layout = column.AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 4;
    layout->padding.top = 4;
    layout->childAlignment = engine::ChildAlignment::UpperCenter;
    column.AddComponent<engine::CanvasGroup>();
    engine::Transform& c = column.transform();
    // The order of these six calls is the order on screen, since the vertical layout follows the
    // children. Each call fills a header field and gives back the container for the matching
    // content field.
    trade->TradePanelBuySwordListContent =
        &Section(c, "KatanaContentHeaderText", "KATANAS", "TradePanelBuySwordListContent", trade->KatanaContentHeaderText);
    trade->TradePanelBuyElixirsListContent = &Section(c, "ElixirContentHeaderText", "ELIXIRS",
                                                      "TradePanelBuyElixirsListContent", trade->ElixirContentHeaderText);
    trade->TradePanelBuySpecialAttacksListContent =
        &Section(c, "SpecialAttacksContentHeaderText", "SPECIAL ATTACKS", "TradePanelBuySpecialAttacksListContent",
                 trade->SpecialAttacksContentHeaderText);
    trade->TradePanelBuyBulletsListContent = &Section(c, "BulletsContentHeaderText", "BULLETS",
                                                      "TradePanelBuyBulletsListContent", trade->BulletsContentHeaderText);
    trade->TradePanelBuyStonesListContent = &Section(c, "StonesContentHeaderText", "STONES AND MOTIS",
                                                     "TradePanelBuyStonesListContent", trade->StonesContentHeaderText);
    trade->TradePanelBuyCostumesListContent = &Section(c, "CostumesContentHeaderText", "COSTUMES",
                                                       "TradePanelBuyCostumesListContent", trade->CostumesContentHeaderText);
    // Has the column's height and vertical place, and stands at its right edge inside the page,
    // which ends at 790.
    auto& bar = RectObject("TradeScrollbar", p, {775, -40}, {20, 660});
    AddImage(bar, Color(1, 1, 1, 0.2f));
    trade->scrollbar = bar.AddComponent<engine::Scrollbar>();

    trade->BuyMenuSwordItemBlock = SwordRow();
    trade->BuyMenuItemBlock = ItemRow();
    // Called after the column and scrollbar are built, so that the two panels draw over them.
    AddWeaponPanel(p, *trade);

    trade->AllSwordSprites = Sprites({"None", "DefaultSword", "Sword1", "Sword2", "Sword3", "Sword4", "GreatSword1",
                                      "GreatSword2", "GreatSword3", "GreatSword4", "DualSwords1", "DualSwords2",
                                      "DualSwords3", "DualSwords4"});
    trade->AllClanSprites = Sprites({"NoClan", "Clan1Symbol", "Clan2Symbol", "Clan3Symbol", "Clan4Symbol"});
    trade->AllClanBackgroundSprites = Sprites({"Clan1Image", "Clan2Image", "Clan3Image", "Clan4Image"});
    trade->AllLevelSprites = Sprites({"TradeNone", "TradeLevel1", "TradeLevel2", "TradeLevel3"});
    // The first elixir picture is the frame the other item rows draw over their own picture.
    std::vector<std::string> elixirs{"TradeItemFrame"};
    // The frame at 0 shifts the names by one: the elixir at index 0 in kNames has its sprite at 1.
    // The ability and bullet lists below have no such entry, so their indexes match directly.
    for (std::string_view name : Elixirs::kNames) elixirs.emplace_back(name);
    trade->AllElixirSprites = Sprites(elixirs);
    trade->AllSpecialAttackSprites = Sprites(Names(Abilities::kNames));
    trade->AllBulletsSprites = Sprites(Names(Bullets::kNames));
    trade->AllStonesSprites = Sprites({"LifeStone", "GreenMoti", "BlueMoti", "YellowMoti", "DivineChing"});
    std::vector<std::string> costumes;
    // Walks the costumes by index, so a sprite's position equals the costume's position in
    // AllCostumes. The count comes from the same class, which lets a new costume appear here
    // without a change.
    for (int i = 0; i < CharacterAndCostumes::kCostumeCount; ++i)
        costumes.emplace_back(CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCostumes(i)));
    trade->AllCostumesSprites = Sprites(costumes);
    trade->OnSwordItemBlockClickSound = engine::MakeAudioClip("TradeSwordItemBlockClickSound", 0.3);
    return page;
}

}  // namespace smithy_parts
