// The rows of the trade page's six sections, in the Buy and the Sell category. Each row's button runs one trade
// for its item; a row is named by its category and item ("BuyLifeElixir", "SellSword1Lvl1_2").
#include "menus/SwordDisplayTable.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Selectable.h"
#include "progression/SmithyShopTradeMenu.h"
#include "progression/SmithyUi.h"
#include "progression/TradePanelBuyItemBlock.h"
#include "progression/TradePanelBuySwordBlock.h"
#include "player/Satchel.h"
#include "player/SwordStorageSystem.h"
#include "world/LootItems.h"

using engine::Prefs;
using smithy_ui::SetText;

namespace {

// The stones and motis: the row's text, the stored key (the loot's counter) and the word its picture contains.
struct Stone {
    const char* label;
    // Picks the price in CreateStoneRows and, through loot::Info, the stored key that both the
    // row's name and the trade use.
    loot::LootItems kind;
    // Matched as a case-sensitive part of a sprite's name, so it must be spelled as the sprites
    // spell it.
    const char* picture;
};
// The order here is the order of the rows; CreateStoneRows adds the Divine Ching after them, in
// Buy only.
constexpr Stone kStones[] = {
    {"LIFE STONE", loot::LootItems::LifeStone, "Life"},
    {"GREEN MOTI", loot::LootItems::GreenMoti, "Green"},
    {"BLUE MOTI", loot::LootItems::BlueMoti, "Blue"},
    {"YELLOW MOTI", loot::LootItems::YellowMoti, "Yellow"},
};
constexpr const char* kDivineChingLabel = "DIVINE CHING";
// Names the row only ("BuyDivineChing"). The balance itself is kept under kDivineChings, which
// ends in an "s".
constexpr std::string_view kDivineChingRow = "DivineChing";

std::string RowName(bool sell, std::string_view item) { return engine::Str(sell ? "Sell" : "Buy", item); }

void SetPicture(const engine::Ref<engine::Image>& image, const std::vector<engine::SpriteRef>& pictures,
                std::string_view name) {
    if (engine::Image* i = image.get()) i->SetSpriteByName(pictures, name);
}

// The foreground of the special-attack, bullet, stone and costume rows.
void SetFirstPicture(const engine::Ref<engine::Image>& image, const std::vector<engine::SpriteRef>& pictures) {
    if (engine::Image* i = image.get(); i && !pictures.empty()) i->sprite = pictures.front();
}

// The last picture whose name contains the word.
void SetLastPictureContaining(const engine::Ref<engine::Image>& image, const std::vector<engine::SpriteRef>& pictures,
                              std::string_view word) {
    engine::Image* i = image.get();
    if (!i) return;
    // Walking from the back makes the later picture win: with two names containing "Blue", the one
    // further down the list is shown. Empty references are skipped, and with no match the image
    // keeps the sprite it already has.
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it)
        if (*it && (*it)->name.find(word) != std::string::npos) {
            i->sprite = *it;
            return;
        }
}

// A row without a Button still shows but has no trade attached.
void OnPress(engine::GameObject& row, engine::Component& owner, std::function<void()> trade) {
    if (auto* button = row.GetComponent<engine::Button>()) button->onClick.Add(&owner, std::move(trade));
}

// A carried kind has two counters, this one for the units on the player and Stored for the rest. A
// Sell row depends on this one alone, yet shows the sum of both.
int Carried(std::string_view kindName) { return Prefs::GetInt(satchel::QuantityKey(kindName)); }
int Stored(std::string_view kindName) { return Prefs::GetInt(satchel::StorageKey(kindName)); }

}  // namespace

// ---- one row -----------------------------------------------------------------------------------------------------------

engine::GameObject* SmithyShopTradeMenu::NewRow(Section section, const std::string& name) {
    // Null means that the section has no container or no template. Neither changes from one item
    // to the next, so the callers stop the section at the first null instead of trying the
    // remaining items.
    engine::GameObject* container = Container(section);
    const engine::Template& rowTemplate = section == Section::Katanas ? BuyMenuSwordItemBlock : BuyMenuItemBlock;
    if (!container || !rowTemplate) return nullptr;
    // Made apart and then placed, so that its parts do not each measure themselves against the whole column
    // while they are made.
    engine::GameObject* row = engine::Instantiate(rowTemplate);
    row->SetName(name);
    row->transform().SetParent(&container->transform(), false);
    return row;
}

TradePanelBuyItemBlock* SmithyShopTradeMenu::NewItemRow(Section section, const std::string& name) {
    // Null covers both a row that could not be made and a row whose template carries no
    // TradePanelBuyItemBlock.
    engine::GameObject* row = NewRow(section, name);
    auto* block = row ? row->GetComponent<TradePanelBuyItemBlock>() : nullptr;
    // Blanks whatever count the template holds. Buy rows stay blank; MakeSellRow writes the count
    // later, so it must run after this.
    if (block) SetText(block->QuantityText, {});
    return block;
}

void SmithyShopTradeMenu::ShowPrice(TradePanelBuyItemBlock& block, int price, std::string_view currency) const {
    SetText(block.PriceValueText, engine::Str(price));
    // Any currency other than kDivineChings is shown as Chings. Both icons are set each time, so
    // the result does not depend on which of them the template has switched on.
    const bool divine = currency == kDivineChings;
    if (engine::Image* chings = block.ChingsImage.get()) chings->gameObject().SetActive(!divine);
    if (engine::Image* divineChings = block.DivineChingsImage.get()) divineChings->gameObject().SetActive(divine);
}

// A sale always pays Chings: the row shows the sale amount with the Chings icon.
void SmithyShopTradeMenu::MakeSellRow(TradePanelBuyItemBlock& block, int price, std::string_view currency,
                                      int quantity) const {
    // The currency passed in is that of the buying price and serves only the conversion. With the
    // default rates, a price of 2 Divine Chings shows as 2 * 1000 / 5 = 400 Chings, and a price of
    // 50 Chings as 10.
    ShowPrice(block, SaleAmount(price, currency), kChings);
    // Zero leaves the count blank, which the costume rows use because a costume is either owned or
    // not.
    SetText(block.QuantityText, quantity > 0 ? engine::Str(quantity) : std::string());
    // Only Sell rows get a label here; Buy rows keep the text of the template.
    SetText(block.BuyButtonText, std::string(kSellLabel));
}

// ---- the six sections --------------------------------------------------------------------------------------------------

void SmithyShopTradeMenu::CreateKatanaRows(bool sell) {
    if (!sell) {
        for (const Name weapon : BuyableWeapons()) {
            engine::GameObject* row = NewRow(Section::Katanas, RowName(false, WeaponManager::NameOf(weapon)));
            if (!row) return;
            if (auto* block = row->GetComponent<TradePanelBuySwordBlock>()) SetSwordBlockAccordingToWeaponType(weapon, *block);
            // Unlike the other sections' Buy rows, the press does not pay at once: it goes to the
            // weapon panel, where the katana is bought.
            OnPress(*row, *this, [this, weapon] { OnSwordItemBlockClicked(weapon); });
        }
        return;
    }
    const SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    if (!swords) return;
    // The index is the sword's position in the inventory, and the row's button keeps it for
    // SellSword. Once swords are removed or moved, a kept position may point at another sword, so
    // the rows must be rebuilt after such a change.
    for (int i = 0; i < int(swords->InventorySwords.size()); ++i) {
        const Name weapon = swords->InventorySwords[std::size_t(i)];
        if (weapon == Name::None || weapon == Name::DefaultSword) continue;
        // The sword in its kind's slot is not for sale; a second copy of it is.
        if (WeaponManager::EquippedStorageIndex(ReturnWeaponType(weapon)) == i) continue;
        engine::GameObject* row =
            NewRow(Section::Katanas, engine::Str(RowName(true, WeaponManager::NameOf(weapon)), "_", i));
        if (!row) return;
        if (auto* block = row->GetComponent<TradePanelBuySwordBlock>()) SetSwordBlockAccordingToWeaponType(weapon, *block);
        // An owning copy, because the handler runs long after this call and should not rest on a
        // view.
        const std::string currency(CurrencyOf(weapon));
        OnPress(*row, *this, [this, weapon, i, currency] { SellSword(weapon, i, currency); });
    }
}

// A Buy row at the kind's price in its currency, or a Sell row with the units carried and stored; only what is
// carried is for sale.
template <class Kind, class Fill>
bool SmithyShopTradeMenu::CreateCarriedRow(Section section, bool sell, Kind kind, std::string_view name, int price,
                                           Fill fill, void (SmithyShopTradeMenu::*buy)(Kind, std::string_view),
                                           void (SmithyShopTradeMenu::*sellOne)(Kind, std::string_view,
                                                                                engine::Ref<engine::Text>)) {
    // True here means "skip this kind and go on"; only a row that cannot be made ends the caller's
    // loop. With 0 carried and 5 stored there is no row, since the stored units do not count for
    // this test.
    if (sell && Carried(name) < 1) return true;
    TradePanelBuyItemBlock* block = NewItemRow(section, RowName(sell, name));
    if (!block) return false;
    // The fill sets only the pictures and the name; price, count and button follow here, the same
    // way for all three kinds.
    fill(*block);
    const std::string currency(CurrencyOf(kind));
    if (sell) {
        // With 2 carried and 3 stored the row shows 5.
        MakeSellRow(*block, price, currency, Carried(name) + Stored(name));
        // The handler keeps this row's count text and hands it to the sale, so that the sale can
        // reach the number shown on the pressed row.
        OnPress(block->gameObject(), *this,
                [this, kind, currency, sellOne, text = block->QuantityText] { (this->*sellOne)(kind, currency, text); });
    } else {
        ShowPrice(*block, price, currency);
        OnPress(block->gameObject(), *this, [this, kind, currency, buy] { (this->*buy)(kind, currency); });
    }
    return true;
}

void SmithyShopTradeMenu::CreateElixirRows(bool sell) {
    // Value 0 is passed over. The same number indexes the names and the prices, so both tables
    // must follow the order of the enum, and the prices must reach as far as the names.
    for (int value = 1; value < int(Elixirs::kNames.size()); ++value) {
        const Elixir elixir = Elixir(value);
        const auto fill = [this, elixir](TradePanelBuyItemBlock& block) { SetElixirBlockAccordingToElixir(elixir, block); };
        if (!CreateCarriedRow(Section::Elixirs, sell, elixir, Elixirs::Name(elixir),
                              Elixirs::ElixirsPrices[std::size_t(value)], fill, &SmithyShopTradeMenu::BuyElixir,
                              &SmithyShopTradeMenu::SellElixir))
            return;
    }
}

void SmithyShopTradeMenu::CreateSpecialAttackRows(bool sell) {
    // The gun is never traded.
    for (int value = int(Item::Gun) + 1; value < int(Abilities::kNames.size()); ++value) {
        // As with the elixirs, the enum value is also the index into the price table, so a new
        // item needs its price at the same place.
        const Item item = Item(value);
        const auto fill = [this, item](TradePanelBuyItemBlock& block) {
            SetSpecialAttackBlockAccordingToSpecialAttackName(block, item);
        };
        if (!CreateCarriedRow(Section::SpecialAttacks, sell, item, Abilities::Name(item),
                              Abilities::SpecialAttacksPrices[std::size_t(value)], fill,
                              &SmithyShopTradeMenu::BuySpecialAttacks, &SmithyShopTradeMenu::SellSpecialAttacks))
            return;
    }
}

void SmithyShopTradeMenu::CreateBulletRows(bool sell) {
    // Starts past value 0, and again names and prices are read with one index.
    for (int value = 1; value < int(Bullets::kNames.size()); ++value) {
        const Bullet bullet = Bullet(value);
        const auto fill = [this, bullet](TradePanelBuyItemBlock& block) {
            SetBulletBlockAccordingToBulletType(block, bullet);
        };
        if (!CreateCarriedRow(Section::Bullets, sell, bullet, Bullets::Name(bullet),
                              Bullets::BulletsPrices[std::size_t(value)], fill, &SmithyShopTradeMenu::BuyBullet,
                              &SmithyShopTradeMenu::SellBullet))
            return;
    }
}

void SmithyShopTradeMenu::CreateStoneRows(bool sell) {
    // The prices are read at the press, so that a scene's change of them holds for rows already built.
    const auto priceOf = [this](loot::LootItems kind) {
        // The yellow moti takes the default branch, so a kind added to kStones without a case of
        // its own would be sold at the yellow price.
        switch (kind) {
            case loot::LootItems::LifeStone: return LifeStonePrice;
            case loot::LootItems::GreenMoti: return GreenMotiPrice;
            case loot::LootItems::BlueMoti: return BlueMotiPrice;
            default: return YellowMotiPrice;
        }
    };
    for (const Stone& stone : kStones) {
        const std::string key(loot::Info(stone.kind).key);
        // Stones have a single counter with no carried and stored parts, which is why they do not
        // go through CreateCarriedRow.
        const int count = Prefs::GetInt(key);
        if (sell && count < 1) continue;
        TradePanelBuyItemBlock* block = NewItemRow(Section::Stones, RowName(sell, key));
        if (!block) return;
        SetText(block->NameText, stone.label);
        // The foreground is the same for every stone; the background set next is what tells them
        // apart.
        SetFirstPicture(block->Image, AllElixirSprites);
        SetLastPictureContaining(block->BackgroundImage, AllStonesSprites, stone.picture);
        const loot::LootItems kind = stone.kind;
        if (sell) {
            // The number shown is worked out now, while the press reads the price again. After a
            // change of price, the text of a built row stays as it was until the row is rebuilt.
            MakeSellRow(*block, priceOf(kind), kChings, count);
            // SellStone receives the full buying price, not the reduced amount on the row: 50 for
            // a life stone by default, where the row shows 10.
            OnPress(block->gameObject(), *this, [this, key, kind, priceOf, text = block->QuantityText] {
                SellStone(key, kChings, priceOf(kind), text);
            });
        } else {
            ShowPrice(*block, priceOf(kind), kChings);
            OnPress(block->gameObject(), *this, [this, key, kind, priceOf] { BuyStone(key, kChings, priceOf(kind)); });
        }
    }
    if (sell) return;
    // The Divine Ching is bought for Chings and never sold.
    TradePanelBuyItemBlock* block = NewItemRow(Section::Stones, RowName(false, kDivineChingRow));
    if (!block) return;
    SetText(block->NameText, kDivineChingLabel);
    SetFirstPicture(block->Image, AllElixirSprites);
    SetLastPictureContaining(block->BackgroundImage, AllStonesSprites, "Divine");
    ShowPrice(*block, DCPriceInChings, kChings);
    OnPress(block->gameObject(), *this, [this] { BuyDivineChing(); });
}

void SmithyShopTradeMenu::CreateCostumeRows(bool sell) {
    for (int value = 0; value < CharacterAndCostumes::kCostumeCount; ++value) {
        const Costume costume = Costume(value);
        if (sell && costume == Costume::Default) continue;
        const std::string_view name = CharacterAndCostumes::NameOf(costume);
        const bool owned = Prefs::GetInt(name) >= 1;
        // Keeps each costume in one category: owned ones appear only in Sell, the others only in
        // Buy.
        if (sell != owned) continue;
        TradePanelBuyItemBlock* block = NewItemRow(Section::Costumes, RowName(sell, name));
        if (!block) return;
        SetText(block->NameText, std::string(name));
        SetFirstPicture(block->Image, AllElixirSprites);
        SetPicture(block->BackgroundImage, AllCostumesSprites, name);
        const std::size_t index = std::size_t(value);
        // A costume beyond the end of the price list gets 0 instead of a read past the end.
        const int price = index < CharacterAndCostumes::CostumesPrices.size() ? CharacterAndCostumes::CostumesPrices[index] : 0;
        const std::string currency(CurrencyOf(costume));
        if (sell) {
            MakeSellRow(*block, price, currency, 0);
            OnPress(block->gameObject(), *this, [this, costume, currency] { SellCostume(costume, currency); });
        } else {
            ShowPrice(*block, price, currency);
            OnPress(block->gameObject(), *this, [this, costume, currency] { BuyCostume(costume, currency); });
        }
    }
}

// ---- the row pictures --------------------------------------------------------------------------------------------------

void SmithyShopTradeMenu::SetElixirBlockAccordingToElixir(Elixir elixir, TradePanelBuyItemBlock& block) {
    // For elixirs the foreground is the item's own picture and the background is left as the
    // template has it. The other kinds do the reverse, with a common foreground and their own
    // background.
    SetPicture(block.Image, AllElixirSprites, Elixirs::Name(elixir));
    SetText(block.NameText, std::string(Elixirs::Name(elixir)));
}

void SmithyShopTradeMenu::SetSpecialAttackBlockAccordingToSpecialAttackName(TradePanelBuyItemBlock& block,
                                                                           Item specialAttack) {
    SetFirstPicture(block.Image, AllElixirSprites);
    SetText(block.NameText, std::string(Abilities::Name(specialAttack)));
    SetPicture(block.BackgroundImage, AllSpecialAttackSprites, Abilities::Name(specialAttack));
}

void SmithyShopTradeMenu::SetBulletBlockAccordingToBulletType(TradePanelBuyItemBlock& block, Bullet bullet) {
    SetFirstPicture(block.Image, AllElixirSprites);
    SetText(block.NameText, std::string(Bullets::Name(bullet)));
    SetPicture(block.BackgroundImage, AllBulletsSprites, Bullets::Name(bullet));
}
