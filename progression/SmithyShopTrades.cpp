// The trades of the trade page: buying katanas through the weapon panel, carried items, stones, motis, costumes
// and Divine Chings; selling one unit at a time for a fifth of the price in Chings. Each trade is one store
// transaction, and the parts it needs on the player are found before anything is paid.
#include "app/NotificationCentre.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Selectable.h"
#include "progression/SmithyShopTradeMenu.h"
#include "progression/SmithyUi.h"
#include "progression/TradePanelBuySwordBlock.h"
#include "player/PlayerEvents.h"
#include "player/Satchel.h"
#include "player/SwordStorageSystem.h"

using engine::Prefs;
using smithy_ui::SetActive;
using smithy_ui::SetText;

namespace {

// This name opens the warnings below, so a trade that changes nothing can be traced in the log to
// the class and the method that gave up.
constexpr std::string_view kOwner = "SmithyShopTradeMenu";

// Both helpers read the store at the moment of the call, so a count taken after a sale's write
// already shows the unit gone. Carried and stored units are separate counters; a sale looks at
// their sum.
int Carried(std::string_view kindName) { return Prefs::GetInt(satchel::QuantityKey(kindName)); }
int Stored(std::string_view kindName) { return Prefs::GetInt(satchel::StorageKey(kindName)); }

}  // namespace

// Looks on the menu's own Player first and falls back to the one PlayerEvents holds. A missing
// player and a player without the component both give null and the same warning, so callers must
// test the result. The buying methods do so before Pay, which is why a failed lookup costs
// nothing.
template <class T>
T* SmithyShopTradeMenu::PlayerPart(std::string_view trade) const {
    engine::GameObject* player = Player ? Player.get() : PlayerEvents::Player.get();
    T* part = player ? player->GetComponent<T>() : nullptr;
    if (!part) engine::Log::Warning(kOwner, ": ", trade, " finds no player to trade with; nothing changes.");
    return part;
}

// ---- buying ------------------------------------------------------------------------------------------------------------

bool SmithyShopTradeMenu::Pay(std::string_view currency, int price, bool katana) {
    const int balance = Prefs::GetInt(currency);
    // A balance equal to the price is enough: 100 Chings buy an item of 100 and leave 0. A refusal
    // returns before any write, so the caller can simply leave its batch.
    if (balance < price) {
        Refuse(currency);
        // The extra panel opens for a katana priced in Chings; other goods and Divine Chings get
        // the plain refusal.
        if (katana && currency == kChings) SetActive(NotEnoughChingsPanel, true);
        return false;
    }
    // Pay opens no batch of its own. The caller must hold one across this write and the delivery
    // of the goods, or the payment could be stored without them.
    Prefs::SetInt(currency, balance - price);
    RefreshBalances();
    return true;
}

void SmithyShopTradeMenu::Bought(const std::string& toast) {
    NotificationCentre::ShowMessage(toast);
    SetActive(SellCategoryButtonNotificationImage, true);
}

// Every reference the panel needs is tested before the panel opens, so it never shows half filled
// and the calls below can use the pointers directly. The panel only displays the weapon and
// remembers it; the purchase happens later in BuyWeaponShown.
void SmithyShopTradeMenu::OnSwordItemBlockClicked(Name WeaponName) {
    if (!WeaponBuyPanel || !WeaponBuyPanelItemBlock || !AttackPowerText || !MaxDurabilityText || !PriceText ||
        !ChingsIcon || !DivineChingsIcon || !BuyButton) {
        engine::Log::Error("Missing references in OnSwordItemBlockClicked.");
        return;
    }
    WeaponBuyPanel->SetActive(true);
    SetSwordBlockAccordingToWeaponType(WeaponName, *WeaponBuyPanelItemBlock);
    // The enum value is the row in the attack, durability and price tables, so the order of the
    // names and of the three tables must stay the same.
    const auto value = std::size_t(WeaponName);
    SetText(AttackPowerText, engine::Str("Attack Power: ", WeaponManager::WeaponsAttackPower[value]));
    SetText(MaxDurabilityText, engine::Str("Max Durability: ", SwordStorageSystem::WeaponsMaximumDurability[value]));
    SetText(PriceText, engine::Str("BUY: ", WeaponManager::WeaponPrices[value]));
    const std::string_view currency = CurrencyOf(WeaponName);
    ChingsIcon->SetActive(currency == kChings);
    DivineChingsIcon->SetActive(currency == kDivineChings);
    // The button buys the weapon opened last, once a press.
    m_panelWeapon = WeaponName;
    // The currency arrives as a view, so the member keeps its own copy of the characters for the
    // later press.
    m_panelCurrency = std::string(currency);
    // The listener is added once and reads the remembered weapon. Adding it at each opening would
    // stack the purchases: after three openings, one press would buy three katanas.
    if (!m_buyButtonBound) {
        BuyButton->onClick.Add(this, &SmithyShopTradeMenu::BuyWeaponShown);
        m_buyButtonBound = true;
    }
    engine::GameObject* player = Player ? Player.get() : PlayerEvents::Player.get();
    // The click sound is optional: without a player or its PlayerEvents the panel is already
    // complete and stays usable.
    if (auto* events = player ? player->GetComponent<PlayerEvents>() : nullptr)
        events->PlayAudio2D(OnSwordItemBlockClickSound, kClickVolume);
}

void SmithyShopTradeMenu::BuyWeaponShown() { BuySword(m_panelWeapon, m_panelCurrency); }

// The inventory is looked up before the payment, so a missing one costs nothing. When Pay refuses,
// the method returns before the panel is closed and the player still sees the weapon and its
// price.
void SmithyShopTradeMenu::BuySword(Name WeaponName, std::string_view currency) {
    SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    if (!swords) {
        engine::Log::Warning(kOwner, ": BuySword finds no sword inventory; nothing changes.");
        return;
    }
    {
        // The inner braces end the batch before the message and the panel changes, so payment and
        // sword are one transaction and the display follows it.
        engine::Prefs::Batch batch;
        if (!Pay(currency, WeaponManager::WeaponPrices[std::size_t(WeaponName)], true)) return;
        swords->AddSword(WeaponName);
    }
    NotificationCentre::ShowMessage("Katana Bought");
    SetActive(WeaponBuyPanel, false);
    SetActive(SellCategoryButtonNotificationImage, true);
}

// The pattern of the carried goods: find the player's part, open a batch, pay, add one unit, and
// announce it through Bought once the batch has closed. The order matters, because a part found
// missing after Pay would leave the player charged for nothing.
void SmithyShopTradeMenu::BuyElixir(Elixir elixir, std::string_view currency) {
    Elixirs* elixirs = PlayerPart<Elixirs>("BuyElixir");
    if (!elixirs) return;
    {
        engine::Prefs::Batch batch;
        if (!Pay(currency, Elixirs::ElixirsPrices[std::size_t(elixir)], false)) return;
        elixirs->IncreaseElixir(elixir, 1);
    }
    Bought("Elixir Bought");
}

void SmithyShopTradeMenu::BuySpecialAttacks(Item specialAttack, std::string_view currency) {
    Abilities* items = PlayerPart<Abilities>("BuySpecialAttacks");
    if (!items) return;
    {
        engine::Prefs::Batch batch;
        // The item's enum value picks its price, so the price table must follow the order of the
        // enum.
        if (!Pay(currency, Abilities::SpecialAttacksPrices[std::size_t(specialAttack)], false)) return;
        items->IncreaseSpecialAttack(specialAttack, 1);
    }
    Bought(engine::Str(Abilities::Name(specialAttack), " Bought"));
}

void SmithyShopTradeMenu::BuyBullet(Bullet bullet, std::string_view currency) {
    Bullets* bullets = PlayerPart<Bullets>("BuyBullet");
    // Without the Bullets part there is nothing to hand the unit to, so the trade ends here,
    // before the balance is read.
    if (!bullets) return;
    {
        engine::Prefs::Batch batch;
        if (!Pay(currency, Bullets::BulletsPrices[std::size_t(bullet)], false)) return;
        bullets->IncreaseBullet(bullet, 1);
    }
    Bought(engine::Str(Bullets::Name(bullet), " Bought"));
}

// A stone is just a counter in the store, so no player part is needed. The caller supplies the
// price, and the key serves both as the counter's name and as the text of the message.
void SmithyShopTradeMenu::BuyStone(std::string_view key, std::string_view currency, int price) {
    {
        engine::Prefs::Batch batch;
        if (!Pay(currency, price, false)) return;
        Prefs::SetInt(key, Prefs::GetInt(key) + 1);
    }
    Bought(engine::Str(key, " Bought"));
}

void SmithyShopTradeMenu::BuyCostume(Costume costume, std::string_view currency) {
    const auto index = std::size_t(costume);
    // The range is tested before the price is read. A negative enum value turns into a very large
    // unsigned index and is refused by the same test.
    if (index >= CharacterAndCostumes::CostumesPrices.size()) {
        engine::Log::Warning(kOwner, ": no price of costume ", int(costume), "; nothing changes.");
        return;
    }
    const std::string_view name = CharacterAndCostumes::NameOf(costume);
    {
        engine::Prefs::Batch batch;
        if (!Pay(currency, CharacterAndCostumes::CostumesPrices[index], false)) return;
        // Owned, not worn.
        Prefs::SetInt(name, 1);
    }
    NotificationCentre::ShowMessage(engine::Str(name, " Costume Bought"));
    // The costume rows depend on what is owned, so the section is built again after the flag is
    // written. The purchase passes false here where the sales pass true.
    RebuildSection(Section::Costumes, false);
    SetActive(SellCategoryButtonNotificationImage, true);
}

// An exchange between the two balances, one Divine Ching a press. Both writes share a batch, so
// Chings are never taken without the Divine Ching being added, and the balances are shown again
// only after it closes.
void SmithyShopTradeMenu::BuyDivineChing() {
    const int chings = Prefs::GetInt(kChings);
    if (chings < DCPriceInChings) {
        Refuse(kChings);
        return;
    }
    {
        engine::Prefs::Batch batch;
        Prefs::SetInt(kChings, chings - DCPriceInChings);
        Prefs::SetInt(kDivineChings, Prefs::GetInt(kDivineChings) + 1);
    }
    RefreshBalances();
    NotificationCentre::ShowMessage("Divine Ching Bought");
}

// ---- selling -----------------------------------------------------------------------------------------------------------

// Sales pay Chings only: the Divine Chings never change.
void SmithyShopTradeMenu::ReceiveSale(int price, std::string_view currency) {
    // The price and the currency it is quoted in go to SaleAmount, and the result is added to
    // Chings whichever currency that was. Callers hold the batch that also takes the goods away.
    Prefs::SetInt(kChings, Prefs::GetInt(kChings) + SaleAmount(price, currency));
    RefreshChings();
}

// Position 0 is refused along with those outside the list: it is the sword a sale falls back to
// when the sold one is equipped, so it must stay.
void SmithyShopTradeMenu::SellSword(Name WeaponName, int position, std::string_view currency) {
    SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    // A row is rebuilt after every katana sale; a stale position names another sword and sells nothing.
    if (!swords || position <= 0 || position >= int(swords->InventorySwords.size()) ||
        swords->InventorySwords[std::size_t(position)] != WeaponName) {
        engine::Log::Warning(kOwner, ": SellSword finds no ", WeaponManager::NameOf(WeaponName), " at ", position,
                             "; nothing is sold.");
        return;
    }
    {
        engine::Prefs::Batch batch;
        const Type type = ReturnWeaponType(WeaponName);
        // An equipped sword is exchanged for the one at position 0 before it is removed, while the
        // position still names it. Selling an equipped sword at position 3 first equips 0, then
        // pays, then removes 3. Without a player part the warning is logged and the sale still
        // goes through.
        if (position == WeaponManager::EquippedStorageIndex(type))
            if (WeaponManager* weapons = PlayerPart<WeaponManager>("SellSword")) weapons->EquipWeaponFromInventory(type, 0, true);
        ReceiveSale(WeaponManager::WeaponPrices[std::size_t(WeaponName)], currency);
        // Removal goes by position and not by name, so with two katanas of the same kind the one
        // in the pressed row leaves.
        swords->RemoveSword(position);
    }
    NotificationCentre::ShowMessage("Katana Sold");
    RebuildSection(Section::Katanas, true);
}

// Takes from one counter only, storage before carried. With 1 stored and 5 carried, the first call
// leaves 0 and 5, the next 0 and 4. When both are below 1 nothing is written and the result is
// false.
bool SmithyShopTradeMenu::TakeOneUnit(std::string_view kindName) {
    const std::string storage = satchel::StorageKey(kindName);
    const std::string quantity = satchel::QuantityKey(kindName);
    if (Prefs::GetInt(storage) >= 1) Prefs::SetInt(storage, Prefs::GetInt(storage) - 1);
    else if (Prefs::GetInt(quantity) >= 1) Prefs::SetInt(quantity, Prefs::GetInt(quantity) - 1);
    else return false;
    return true;
}

// Paid, taken from storage first, the HUD told; the row counts down, or its section is rebuilt when none is left.
void SmithyShopTradeMenu::SellCarriedUnit(Section section, std::string_view kindName, int price,
                                          std::string_view currency, const engine::Ref<engine::Text>& quantityText,
                                          std::string_view toast, const std::function<void()>& updateSlot) {
    // Leaving here keeps an empty kind from being paid for. A sum of at least 1 also means that
    // one of the two counters is at least 1, so TakeOneUnit below succeeds and its result need not
    // be read.
    if (Carried(kindName) + Stored(kindName) < 1) return;
    {
        engine::Prefs::Batch batch;
        ReceiveSale(price, currency);
        TakeOneUnit(kindName);
        // The slot update must follow the removal, because the callbacks read the carried count to
        // decide whether the equipped item has run out.
        updateSlot();
    }
    NotificationCentre::ShowMessage(std::string(toast));
    // Counted again from the store: 1 carried and 2 stored before the sale give 2 here and a new
    // number in the row, while a last unit gives 0 and the row has to go.
    const int left = Carried(kindName) + Stored(kindName);
    if (left > 0) SetText(quantityText, engine::Str(left));
    else RebuildSection(section, true);
}

void SmithyShopTradeMenu::SellElixir(Elixir elixir, std::string_view currency, engine::Ref<engine::Text> quantityText) {
    Elixirs* elixirs = PlayerPart<Elixirs>("SellElixir");
    if (!elixirs) return;
    const std::string_view name = Elixirs::Name(elixir);
    // The callback captures local variables by reference, which holds because SellCarriedUnit runs
    // it before returning.
    SellCarriedUnit(Section::Elixirs, name, Elixirs::ElixirsPrices[std::size_t(elixir)], currency, quantityText,
                    "Elixir Sold", [&] {
                        elixirs->SetCurrentElixir();
                        // The slot depends on carried units alone, not on the stored ones. Once
                        // none is carried and this elixir is the equipped one, the slot is
                        // emptied.
                        if (Carried(name) <= 0 && elixir == elixirs->currentElixir)
                            elixirs->EquipElixir(Elixir::None, elixirs->LastEquippedElixirSlotIndex);
                    });
}

void SmithyShopTradeMenu::SellSpecialAttacks(Item specialAttack, std::string_view currency,
                                             engine::Ref<engine::Text> quantityText) {
    Abilities* items = PlayerPart<Abilities>("SellSpecialAttacks");
    if (!items) return;
    const std::string_view name = Abilities::Name(specialAttack);
    SellCarriedUnit(Section::SpecialAttacks, name, Abilities::SpecialAttacksPrices[std::size_t(specialAttack)],
                    currency, quantityText, "Special Attack Item Sold", [&] {
                        items->SetCurrentAbility();
                        // The item leaves the current slot only if it is the equipped one; selling
                        // the last unit of another item leaves the slot as it is.
                        if (Carried(name) <= 0 && specialAttack == items->currentAbility)
                            items->EquipSpecialAttack(Item::None, items->currentSlotIndex);
                    });
}

void SmithyShopTradeMenu::SellBullet(Bullet bullet, std::string_view currency, engine::Ref<engine::Text> quantityText) {
    Bullets* bullets = PlayerPart<Bullets>("SellBullet");
    Abilities* items = PlayerPart<Abilities>("SellBullet");
    // Both parts are needed, one to unload the gun and one to refresh the slot that shows the
    // count, so both are found before the sale pays.
    if (!bullets || !items) return;
    const std::string_view name = Bullets::Name(bullet);
    SellCarriedUnit(Section::Bullets, name, Bullets::BulletsPrices[std::size_t(bullet)], currency, quantityText,
                    "Bullet Sold", [&] {
                        // The special-attack slot shows the loaded bullet's count while the gun is in it.
                        items->SetCurrentAbility();
                        if (Carried(name) <= 0 && bullet == Bullets::currentBullet) bullets->EquipBullet(Bullet::None);
                    });
}

void SmithyShopTradeMenu::SellStone(std::string_view key, std::string_view currency, int price,
                                    engine::Ref<engine::Text> quantityText) {
    // Stones have a single counter with no separate storage, so this one test guards both the
    // payment and the decrement from going below zero.
    if (Prefs::GetInt(key) < 1) return;
    {
        engine::Prefs::Batch batch;
        ReceiveSale(price, currency);
        Prefs::SetInt(key, Prefs::GetInt(key) - 1);
    }
    NotificationCentre::ShowMessage("Stone Sold");
    const int left = Prefs::GetInt(key);
    if (left > 0) SetText(quantityText, engine::Str(left));
    else RebuildSection(Section::Stones, true);
}

// A sold costume that is worn comes off for the default one, so that the worn costume is always an owned one.
void SmithyShopTradeMenu::SellCostume(Costume costume, std::string_view currency) {
    const auto index = std::size_t(costume);
    const std::string_view name = CharacterAndCostumes::NameOf(costume);
    // Three cases sell nothing: the default costume, which is the one to fall back on, a value
    // outside the price table, and a costume that is not owned.
    if (costume == Costume::Default || index >= CharacterAndCostumes::CostumesPrices.size() || Prefs::GetInt(name) < 1)
        return;
    {
        engine::Prefs::Batch batch;
        ReceiveSale(CharacterAndCostumes::CostumesPrices[index], currency);
        Prefs::SetInt(name, 0);
        if (Prefs::GetInt(CharacterAndCostumes::kCurrentCostumeIndex) == int(costume)) {
            // With a player present the look is changed through its component. Without one the
            // stored index is still reset, so the store does not go on naming a costume that was
            // just sold.
            if (auto* look = PlayerPart<CharacterAndCostumes>("SellCostume")) look->EquipCostume(int(Costume::Default));
            else Prefs::SetInt(CharacterAndCostumes::kCurrentCostumeIndex, int(Costume::Default));
        }
    }
    NotificationCentre::ShowMessage("Costume Sold");
    RebuildSection(Section::Costumes, true);
}
