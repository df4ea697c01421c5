// The trade page's frame: opening in Buy, the category switch, the six sections' build-up with the level lock,
// the column's re-layout, scroll reset and fade, the currency rule, the refusal feedback and the ad's Chings.
#include "progression/SmithyShopTradeMenu.h"

#include "app/GameDifficulty.h"
#include "app/NotificationCentre.h"
#include "app/services/RewardAdsManagerScript.h"
#include "menus/SwordDisplayTable.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Selectable.h"
#include "progression/SmithyUi.h"
#include "progression/TradePanelBuySwordBlock.h"
#include "player/PlayerEvents.h"

using engine::Prefs;
using smithy_ui::SetActive;
using smithy_ui::SetText;

namespace {

constexpr std::string_view kOwner = "SmithyShopTradeMenu";
// The leading space parts the text from the amount put before it: 20 gives "20 Chings Added".
constexpr std::string_view kChingsAdded = " Chings Added";

// Makes one of the two category buttons look and act as chosen or not. A chosen button cannot be
// clicked again; a missing button is ignored, and one without an Image changes only its
// clickability.
void Choose(const engine::Ref<engine::Button>& button, bool chosen) {
    engine::Button* b = button.get();
    if (!b) return;
    b->interactable = !chosen;
    if (auto* picture = b->GetComponent<engine::Image>())
        picture->color = chosen ? SmithyShopTradeMenu::kChosen : SmithyShopTradeMenu::kNotChosen;
}

}  // namespace

// ---- showing the page ------------------------------------------------------------------------------------------------

// Every showing opens in Buy, rebuilt and scrolled to the top.
void SmithyShopTradeMenu::OnEnable() {
    RefreshBalances();
    // Goes through the button's own handler, so opening the page and clicking Buy take the same
    // path. The call works even while the Buy button is disabled as the chosen one.
    OnBuyCategoryButtonClick();
}

void SmithyShopTradeMenu::Start() {
    // A second run would add every listener again, and one click would then switch the category or
    // ask for an ad twice.
    if (m_setUp) return;
    m_setUp = true;
    Player = PlayerEvents::Player;
    if (engine::Button* buy = BuyCategoryButton.get()) buy->onClick.Add(this, &SmithyShopTradeMenu::OnBuyCategoryButtonClick);
    if (engine::Button* sell = SellCategoryButton.get())
        sell->onClick.Add(this, &SmithyShopTradeMenu::OnSellCategoryButtonClick);
    if (engine::Button* ad = ChingsWatchAdButton.get()) ad->onClick.Add(this, &SmithyShopTradeMenu::ShowAd);
}

// Both balances are read from Prefs, not from a copy kept by the page. The plain Chings have their
// own method because an ad's reward changes only them.
void SmithyShopTradeMenu::RefreshBalances() {
    RefreshChings();
    SetText(DivineChingsText, engine::Str(Prefs::GetInt(kDivineChings)));
}

void SmithyShopTradeMenu::RefreshChings() { SetText(ChingsText, engine::Str(Prefs::GetInt(kChings))); }

// ---- the category switch ---------------------------------------------------------------------------------------------

void SmithyShopTradeMenu::OnBuyCategoryButtonClick() { SwitchCategory(false); }
void SmithyShopTradeMenu::OnSellCategoryButtonClick() { SwitchCategory(true); }

// Rebuilds the whole page for one category. All six sections are emptied before the first is
// started, so the column never mixes rows of Buy and Sell, and then the scroll reset and the fade
// are set off.
void SmithyShopTradeMenu::SwitchCategory(bool sell) {
    // Either category hides the mark. As the page opens through Buy, showing the page is already
    // enough to remove it.
    SetActive(SellCategoryButtonNotificationImage, false);
    Choose(BuyCategoryButton, !sell);
    Choose(SellCategoryButton, sell);
    for (int s = 0; s < kSectionCount; ++s) ClearSection(Section(s));
    for (int s = 0; s < kSectionCount; ++s) StartSection(Section(s), sell);
    // Cancelling first leaves a single reset pending after quick switches, with the delay counted
    // from the last one. Both calls find the method by its text name, so renaming
    // ResetScrollBarValue means changing these strings too.
    CancelInvoke("ResetScrollBarValue");
    Invoke("ResetScrollBarValue", kScrollResetDelay);
    StartRoutine(FadeInContentPanel());
}

// This and the five methods like it only hand back the routine and do not store it in m_sections.
// ClearSection can stop just the routines that StartSection started, so the page itself does not
// go through these.
engine::Routine SmithyShopTradeMenu::ShowAllSwords(bool InventorySwords) { return ShowSection(Section::Katanas, InventorySwords); }
engine::Routine SmithyShopTradeMenu::ShowAllElixirs(bool Inventory) { return ShowSection(Section::Elixirs, Inventory); }
engine::Routine SmithyShopTradeMenu::ShowAllSpecialAttacks(bool Inventory) {
    return ShowSection(Section::SpecialAttacks, Inventory);
}
engine::Routine SmithyShopTradeMenu::ShowAllBullets(bool Inventory) { return ShowSection(Section::Bullets, Inventory); }
engine::Routine SmithyShopTradeMenu::ShowAllStones(bool Inventory) { return ShowSection(Section::Stones, Inventory); }
engine::Routine SmithyShopTradeMenu::ShowAllCostumes(bool Inventory) { return ShowSection(Section::Costumes, Inventory); }

// ---- the sections ----------------------------------------------------------------------------------------------------

engine::GameObject* SmithyShopTradeMenu::Container(Section section) const {
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a new section here. The result can be null when the scene object is not set, and code that
    // uses it directly has to test for that.
    switch (section) {
        case Section::Katanas: return TradePanelBuySwordListContent.get();
        case Section::Elixirs: return TradePanelBuyElixirsListContent.get();
        case Section::SpecialAttacks: return TradePanelBuySpecialAttacksListContent.get();
        case Section::Bullets: return TradePanelBuyBulletsListContent.get();
        case Section::Stones: return TradePanelBuyStonesListContent.get();
        case Section::Costumes: return TradePanelBuyCostumesListContent.get();
    }
    return nullptr;
}

engine::GameObject* SmithyShopTradeMenu::Header(Section section) const {
    switch (section) {
        case Section::Katanas: return KatanaContentHeaderText.get();
        case Section::Elixirs: return ElixirContentHeaderText.get();
        case Section::SpecialAttacks: return SpecialAttacksContentHeaderText.get();
        case Section::Bullets: return BulletsContentHeaderText.get();
        case Section::Stones: return StonesContentHeaderText.get();
        case Section::Costumes: return CostumesContentHeaderText.get();
    }
    return nullptr;
}

// Two ways open the carried items: a highest level strictly above kItemsUnlockedAbove, or Hard
// difficulty at any level. A highest level equal to the limit still counts as locked.
bool SmithyShopTradeMenu::ItemsLocked() const {
    return !(Prefs::GetInt(kHighestLevelUnlocked) > kItemsUnlockedAbove ||
             GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Hard);
}

// The section's routine still waiting from the last switch is stopped with its rows, so that no row of the
// category left behind lands among the new ones.
void SmithyShopTradeMenu::ClearSection(Section section) {
    StopRoutine(m_sections[std::size_t(section)]);
    // The separator survives the clearing, so an emptied section still has one child.
    // ShowByRowCount builds on that.
    smithy_ui::ClearChildrenExcept(Container(section), kSeparator);
}

void SmithyShopTradeMenu::StartSection(Section section, bool sell) {
    // The handle is kept so that the next ClearSection can stop this routine if it is still
    // waiting for a frame.
    m_sections[std::size_t(section)] = StartRoutine(ShowSection(section, sell));
}

// Renews one section and leaves the rows of the other five alone. Clearing must come before
// starting, because StartSection overwrites the handle that ClearSection needs to stop the old
// routine. Unlike SwitchCategory, it schedules no scroll reset.
void SmithyShopTradeMenu::RebuildSection(Section section, bool sell) {
    ClearSection(section);
    StartSection(section, sell);
    RelayOutColumn();
    StartRoutine(FadeInContentPanel());
}

// Switching the column's layout off and on places its rows at once.
void SmithyShopTradeMenu::RelayOutColumn() {
    // The column has no field of its own here; it is reached as the parent of the katana list. If
    // that list or the layout component is missing, nothing is done.
    engine::GameObject* katanas = TradePanelBuySwordListContent.get();
    engine::Transform* column = katanas ? katanas->transform().parent() : nullptr;
    if (auto* layout = column ? column->gameObject().GetComponent<engine::VerticalLayoutGroup>() : nullptr) {
        layout->SetEnabled(false);
        layout->SetEnabled(true);
    }
}

void SmithyShopTradeMenu::ShowByRowCount(Section section) {
    engine::GameObject* container = Container(section);
    // The separator counts as one child, so 1 means no rows and hides the section, while 2 means
    // one row and shows it. If the separator were left out of a container, its single row would
    // stay hidden.
    const bool rows = container && container->transform().childCount() > 1;
    if (container) container->SetActive(rows);
    if (engine::GameObject* header = Header(section)) header->SetActive(rows);
}

// Builds one section, with sell choosing the player's own goods or the shop's. It has to run as a
// routine because some paths wait a frame between creating rows and counting them; StopRoutine can
// end it at such a wait.
engine::Routine SmithyShopTradeMenu::ShowSection(Section section, bool sell) {
    const bool carried = section == Section::Elixirs || section == Section::SpecialAttacks || section == Section::Bullets;
    // The lock is tested before anything else and holds for both Buy and Sell. A locked section
    // creates no rows and hides its container and header without waiting for a frame.
    if (carried && ItemsLocked()) {
        if (engine::GameObject* container = Container(section)) container->SetActive(false);
        if (engine::GameObject* header = Header(section)) header->SetActive(false);
        co_return;
    }
    if (sell) {
        // In Sell every section takes two waits: the rows are created one frame after the start,
        // and one frame later their number decides whether the section is shown. Nothing can be
        // assumed about the rows right after StartSection.
        co_await engine::NextFrame();
        CreateRows(section, true);
        co_await engine::NextFrame();
        ShowByRowCount(section);
        co_return;
    }
    switch (section) {
        case Section::Stones:
            // The header follows a frame later, by the count.
            CreateRows(section, false);
            if (engine::GameObject* container = Container(section)) container->SetActive(true);
            if (engine::GameObject* header = Header(section)) header->SetActive(false);
            co_await engine::NextFrame();
            ShowByRowCount(section);
            break;
        case Section::Costumes:
            CreateRows(section, false);
            co_await engine::NextFrame();
            ShowByRowCount(section);
            break;
        // Katanas, elixirs, special attacks and bullets are shown in Buy without counting, so
        // their headers appear even if no row is created. Stones and costumes are shown by their
        // row count instead.
        default:
            if (engine::GameObject* container = Container(section)) container->SetActive(true);
            if (engine::GameObject* header = Header(section)) header->SetActive(true);
            CreateRows(section, false);
            break;
    }
}

void SmithyShopTradeMenu::CreateRows(Section section, bool sell) {
    switch (section) {
        case Section::Katanas: CreateKatanaRows(sell); break;
        case Section::Elixirs: CreateElixirRows(sell); break;
        case Section::SpecialAttacks: CreateSpecialAttackRows(sell); break;
        case Section::Bullets: CreateBulletRows(sell); break;
        case Section::Stones: CreateStoneRows(sell); break;
        case Section::Costumes: CreateCostumeRows(sell); break;
    }
}

// The layout is refreshed first so that the bar is set against the column's new height; 1 is the
// top of the list.
void SmithyShopTradeMenu::ResetScrollBarValue() {
    RelayOutColumn();
    if (engine::Scrollbar* bar = scrollbar.get()) bar->SetValue(1);
}

// Every switch and rebuild starts one; several may run at once over the same opacity.
engine::Routine SmithyShopTradeMenu::FadeInContentPanel() {
    engine::GameObject* header = KatanaContentHeaderText.get();
    engine::Transform* parent = header ? header->transform().parent() : nullptr;
    // The group sits on the parent of the katana header, so the fade covers everything under that
    // parent. Without a header, parent or group the content simply keeps its opacity.
    const engine::Ref<engine::CanvasGroup> group = parent ? parent->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) co_return;
    // The content turns invisible before the delay, which hides the rows while they are still
    // being created and laid out.
    group->SetAlpha(0);
    co_await engine::Seconds(kFadeDelay);
    float t = 0;
    while (t <= 1) {
        // Tested again on each pass, because the page may have been destroyed during the wait for
        // the last frame.
        if (!group) co_return;
        group->SetAlpha(t);
        co_await engine::NextFrame();
        // Each frame adds its share of kFadeSeconds, so the fade lasts equally long at any frame
        // rate: a frame of a tenth of that time adds 0.1.
        t += float(engine::Time::deltaTime() / kFadeSeconds);
    }
}

// ---- names, currencies and prices --------------------------------------------------------------------------------------

SmithyShopTradeMenu::Type SmithyShopTradeMenu::ReturnWeaponType(Name WeaponName) {
    return SwordDisplayTable::ReturnWeaponType(WeaponName);
}

void SmithyShopTradeMenu::SetSwordBlockAccordingToWeaponType(Name WeaponName, TradePanelBuySwordBlock& block) {
    SwordDisplayTable::FillCard(WeaponName, {&AllSwordSprites, &AllClanSprites, &AllClanBackgroundSprites, &AllLevelSprites},
                                {block.SwordImage.get(), block.ClanImage.get(), block.ClanBackgroundImage.get(),
                                 block.LevelText.get(), block.LevelImage.get()});
}

std::string_view SmithyShopTradeMenu::CurrencyOf(Name WeaponName) {
    // A '4' anywhere in the weapon's name makes it cost divine Chings. Renaming a weapon can
    // therefore change its currency, and with it the sale amount.
    return WeaponManager::NameOf(WeaponName).find('4') != std::string_view::npos ? kDivineChings : kChings;
}

std::string_view SmithyShopTradeMenu::CurrencyOf(Elixir elixir) {
    // Only the elixirs named here cost divine Chings, and a new one falls to plain Chings until it
    // is added. The overloads for special attacks, bullets and costumes follow the same pattern.
    return elixir == Elixir::DivineElixir || elixir == Elixir::WaterElixir ? kDivineChings : kChings;
}

std::string_view SmithyShopTradeMenu::CurrencyOf(Item specialAttack) {
    return specialAttack == Item::FlyingBefriender || specialAttack == Item::LeapingShuriken ||
                   specialAttack == Item::ExpandingShuriken
               ? kDivineChings
               : kChings;
}

std::string_view SmithyShopTradeMenu::CurrencyOf(Bullet bullet) {
    return bullet == Bullet::BeastBullet ? kDivineChings : kChings;
}

std::string_view SmithyShopTradeMenu::CurrencyOf(Costume costume) {
    return costume == Costume::RisingDragon ? kDivineChings : kChings;
}

// A divisor below 1 set in the scene would divide by zero: the default's fifth is paid then.
int SmithyShopTradeMenu::SaleAmount(int price, std::string_view currency) const {
    // Sales are paid in plain Chings, so a divine price is converted first. The cast applies to
    // price before the multiplication, which keeps a large product from overflowing int. With a
    // rate of 100 and a divisor of 5, a price of 3 becomes 300 and pays 60.
    const long long inChings = currency == kDivineChings ? (long long)price * DCPriceInChings : price;
    int divisor = decreaseFactorForSellingItems;
    if (divisor < 1) {
        engine::Log::Warning(kOwner, ": decreaseFactorForSellingItems ", divisor, " is below 1; 5 is used");
        divisor = 5;
    }
    // The division drops the remainder, so 14 / 5 pays 2. A price of 4 would give 0 and is raised
    // to 1, so a sale always pays something.
    return int(std::max(1LL, inChings / divisor));
}

// Collects the weapons the shop can offer in the order of their enum values. The loop starts after
// DefaultSword, which is thus never offered, and expects the values up to kWeaponNameCount to have
// no gaps.
std::vector<SmithyShopTradeMenu::Name> SmithyShopTradeMenu::BuyableWeapons() {
    std::vector<Name> weapons;
    for (int value = int(Name::DefaultSword) + 1; value < WeaponManager::kWeaponNameCount; ++value) {
        const std::string_view text = WeaponManager::NameOf(Name(value));
        const bool setFour = text.find('4') != std::string_view::npos;
        // Names with "Lvl2" or "Lvl3" are left out, unless they also contain a '4', which lets a
        // weapon in at every level. These are the same names that CurrencyOf prices in divine
        // Chings.
        if (setFour || (text.find("Lvl3") == std::string_view::npos && text.find("Lvl2") == std::string_view::npos))
            weapons.push_back(Name(value));
    }
    return weapons;
}

// ---- refusals and the ad ---------------------------------------------------------------------------------------------

void SmithyShopTradeMenu::Refuse(std::string_view currency) const {
    // Any currency other than kDivineChings flashes the plain Chings glow.
    smithy_ui::Flash(currency == kDivineChings ? DivineChingsGlow : ChingsGlow);
    // The player stored by Start is preferred. If that reference is empty, the current
    // PlayerEvents::Player is used, and without either the refusal is silent but still flashes.
    engine::GameObject* player = Player ? Player.get() : PlayerEvents::Player.get();
    if (auto* events = player ? player->GetComponent<PlayerEvents>() : nullptr) events->PlayAudio2D(events->ErrorSFX);
}

void SmithyShopTradeMenu::ShowAd() {
    // Registered before the ad is requested, so that a notice raised during the request itself is
    // not missed.
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, &SmithyShopTradeMenu::RemoveOnAdCompletedListener);
    RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get();
    if (!ads) {
        engine::Log::Warning(kOwner, ": RewardAdsManagerScript is missing.");
        // With no ad service there is no request to wait for, so the listener is taken back at
        // once and repeated clicks do not pile up more of them.
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &SmithyShopTradeMenu::RemoveOnAdCompletedListener);
        return;
    }
    // A reward that arrives after the page is gone pays nothing.
    const engine::Ref<SmithyShopTradeMenu> self = this;
    ads->ShowAd([self] {
        if (SmithyShopTradeMenu* page = self.get()) page->IncreaseChings();
    });
}

void SmithyShopTradeMenu::IncreaseChings() { IncreaseChings(kAdChings); }

void SmithyShopTradeMenu::IncreaseChings(int quantity) {
    NotificationCentre::ShowMessage(engine::Str(quantity, kChingsAdded));
    {
        // The batch has its own scope and ends before RefreshChings reads the balance. The
        // displayed number comes from Prefs and is not added up separately.
        engine::Prefs::Batch batch;
        Prefs::SetInt(kChings, Prefs::GetInt(kChings) + quantity);
    }
    RefreshChings();
}

void SmithyShopTradeMenu::RemoveOnAdCompletedListener(RewardAdsManagerScript&) {
    // The listener removes itself when it is called, which makes it good for one notice; ShowAd
    // adds it again for the next request.
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &SmithyShopTradeMenu::RemoveOnAdCompletedListener);
}
