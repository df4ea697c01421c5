/*
 * Runs a chest from its prompt to its removal. Start hides the panels and wires the buttons, or
 * opens the chest at once when GiveDirectly is set; otherwise Update offers the button until a
 * press sets InteractButtonClicked, which ends the updates and blocks a second opening. Opening
 * settles the slots, then grants each item, fills its panel and binds an Equip or Double button.
 * Item1 to Item3 and ItemsQuantity are shared by these steps, so they must hold the decided
 * contents before a panel is built. Okay, a rest or a timer then removes the chest.
 */
#include "world/LootSystem.h"

#include "app/NotificationCentre.h"
#include "app/ChingsAndDivineChings.h"
#include "app/services/RewardAdsManagerScript.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/MeleeInput.h"
#include "platform/core/Timeline.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "progression/Shrine.h"
#include "world/LootGrant.h"
#include "world/LootTables.h"
#include "world/RewardCrates.h"

namespace {

constexpr std::string_view kOwner = "LootSystem";
constexpr float kOkayButtonScale = 0.6f;
constexpr float kSlotButtonScale = 1.2f;
// The panel's layout: the item image first, the Equip and Double buttons third and fourth.
constexpr int kItemImageChild = 0;
// These count from 0, so the third child is 2. They depend on the order of the panel's children in
// the scene, and moving a child there means changing them here.
constexpr int kEquipButtonChild = 2;
constexpr int kDoubleButtonChild = 3;

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Gives null both when the panel has too few children and when the child carries no Button, so
// callers test a single result.
engine::Button* ButtonAt(engine::GameObject& panel, int child) {
    engine::Transform* t = panel.transform().childCount() > child ? panel.transform().GetChild(child) : nullptr;
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

template <class Kind, std::size_t N>
bool Holds(const std::array<Kind, N>& slots, Kind kind) {
    for (Kind k : slots)
        if (k == kind) return true;
    return false;
}

}  // namespace

// Slots count from 0, and every value other than 0 and 1 means the third. The reference is to the
// chest's own field, so it shows what GiveItemsToPlayer has written there.
LootSystem::LootItems& LootSystem::Item(int slot) { return slot == 0 ? Item1 : slot == 1 ? Item2 : Item3; }

engine::GameObject* LootSystem::ItemPanel(int slot) const {
    return (slot == 0 ? Item1Panel : slot == 1 ? Item2Panel : Item3Panel).get();
}

// ---- the chest -----------------------------------------------------------------------------------------------

void LootSystem::Start() {
    // The result can be ignored: without a player the distance is infinite, so Update never offers
    // the prompt, and GiveItem checks for the player again.
    m_prompt.TakePlayer(kOwner);
    if (DestroyOnRest) {
        // DestroyMe is overloaded, so the cast picks the version that takes the shrine. Each
        // Remove has to name the same overload to match this subscription.
        Shrine::OnReset.Add(this, static_cast<void (LootSystem::*)(Shrine&)>(&LootSystem::DestroyMe));
        m_subscribedToRest = true;
    }
    SetActive(Canvas.get(), false);
    for (int slot = 0; slot < 3; ++slot) SetActive(ItemPanel(slot), false);
    if (OkayButton) OkayButton->gameObject().SetActive(false);
    if (OkayButton) OkayButton->onClick.Add(this, &LootSystem::OnOkayButtonClick);

    // A chest that gives directly opens at once and waits for nothing: it has no removal timer.
    if (GiveDirectly) {
        // A direct chest leaves Start before its interact button is wired, so it cannot be pressed
        // open as well.
        SetActive(Canvas.get(), true);
        OnInteractButtonClick();
        return;
    }
    // Taken once, so the button keeps to the place where the chest stood at Start even if the
    // chest moves later.
    PositionOfInteractButton = transform().position() + engine::Vector3{0, kButtonAnchorHeight, 0};
    if (InteractButton) InteractButton->onClick.Add(this, &LootSystem::OnInteractButtonClick);
    // The timer is bound by name, so renaming DestroyMe means changing this text too. Confirming
    // with Okay cancels it.
    if (DestroyAfterMinute) Invoke("DestroyMe", kDestroyAfterSeconds);
}

void LootSystem::Update() {
    // An opened chest must leave here: the item panels are on the same canvas, which the code
    // below would switch off once the player walks away or turns.
    if (InteractButtonClicked || InteractionPrompt::SkipsFrame()) return;
    // The distance first: it is the cheap test, and the one that fails for nearly every chest of a level.
    const bool offered = CheckDistance() <= InteractRange && !m_prompt.PlayerBusy() &&
                         m_prompt.Faces(transform().position(), MaxAngleForInteraction);
    if (offered) {
        // The tutorial's silver-bullet chest must not be rolled away from.
        if (name() == kSilverBulletTutorialChest && TutorialScript::instance)
            if (engine::MeleeInput* input = m_prompt.input()) input->rollInput.enabled = false;
        SetActive(Canvas.get(), true);
        // Placed again on each offered frame that is not skipped, because the anchor's screen
        // point moves with the camera.
        if (InteractButton) InteractionPrompt::PlaceOnScreen(InteractButton->gameObject(), PositionOfInteractButton);
    } else if (Canvas && Canvas->activeSelf()) {
        Canvas->SetActive(false);
    }
}

// Measured without height, so a chest on a ledge above the player can be in range; Faces then
// still takes the height into account.
float LootSystem::CheckDistance() const { return m_prompt.HorizontalDistance(transform().position()); }

void LootSystem::OnInteractButtonClick() {
    if (InteractButtonClicked) return;  // a chest opens once, whoever presses
    OnLoot.Raise();
    if (VFX) engine::Destroy(VFX.get(), kVfxLifetime);
    // Set before the items are given, so a further press or call during the opening returns at the
    // top.
    InteractButtonClicked = true;
    if (InteractButton) InteractButton->gameObject().SetActive(false);
    // Opened by code, the panels must still show: the canvas is up for them.
    SetActive(Canvas.get(), true);
    // A direct chest opens without the player having walked up to it, so there is no turn and no
    // looting animation.
    if (!GiveDirectly) {
        m_prompt.TurnPlayerTowards(transform().position());
        if (engine::GameObject* player = m_prompt.player())
            if (auto* animator = player->GetComponent<engine::Animator>()) animator->CrossFadeInFixedTime("LootItem", 0.25f);
    }
    GiveItemsToPlayer();
}

void LootSystem::GiveItemsToPlayer() {
    // The whole chest reaches the save or none of it.
    engine::Prefs::Batch batch;
    // The quantities are copied together with the kinds, so slot i of one belongs to slot i of the
    // other throughout.
    loot_tables::Slots slots{{Item1, Item2, Item3}, ItemsQuantity};
    ItemsToGiveQuantity = loot_tables::Decide(slots, engine::SceneManager::GetActiveScene().name(),
                                              TutorialScript::TutorialShowed);
    // The decided contents go back into the fields because Contents, BuildPanel, GiveItem and
    // BindPanelButton read them from there.
    Item1 = slots.item[0];
    Item2 = slots.item[1];
    Item3 = slots.item[2];
    ItemsQuantity = slots.quantity;
    // The listener test avoids building the text when nobody records the timeline.
    if (engine::Timeline::HasListeners()) engine::Timeline::Emit("loot", engine::Str(name(), " opened:", Contents()));
    for (int slot = 0; slot < ItemsToGiveQuantity; ++slot) BuildPanel(slot);
    if (OkayButton) OkayButton->gameObject().SetActive(true);
    // While this flag is set the chest confirms itself after a delay. A press of Okay before that
    // cancels the pending call.
    if (TutorialScript::FaithTreeGivenToPlayer) Invoke("OnOkayButtonClickwait", kAutoConfirmSeconds);
}

void LootSystem::OnOkayButtonClick() {
    SetActive(AudioSourceObjectForOkayButtonSound.get(), true);
    // Stops both the removal timer and a pending automatic confirmation, so neither fires while
    // the chest waits for its delayed destruction.
    CancelInvoke();
    // The chest is already leaving, so a rest during the delay must not reach DestroyMe.
    Shrine::OnReset.Remove(this, static_cast<void (LootSystem::*)(Shrine&)>(&LootSystem::DestroyMe));
    m_subscribedToRest = false;
    for (int slot = 0; slot < 3; ++slot) SetActive(ItemPanel(slot), false);
    if (OkayButton) OkayButton->gameObject().SetActive(false);
    engine::Destroy(&gameObject(), kDestroyAfterOkay);
}

void LootSystem::OnOkayButtonClickwait() {
    // Raised through the button's event and not by calling OnOkayButtonClick, so other listeners
    // of the button hear the automatic confirmation too.
    if (OkayButton) OkayButton->onClick.Raise();
}

void LootSystem::DestroyMe() {
    CancelInvoke();
    // The flag is true only while the rest subscription stands, so a chest that never subscribed,
    // or has already left, removes nothing.
    if (m_subscribedToRest)
        Shrine::OnReset.Remove(this, static_cast<void (LootSystem::*)(Shrine&)>(&LootSystem::DestroyMe));
    m_subscribedToRest = false;
    engine::Destroy(&gameObject());
}

void LootSystem::DestroyMe(Shrine&) {
    // A chest already queued for destruction is left alone, so a rest does not ask for its removal
    // twice.
    if (gameObject().IsDestroyRequested()) return;
    DestroyMe();
}

// Each entry starts with a space so it can follow "opened:" directly: 50 Chings and an empty slot
// read " Chings 50 -", and a chest with no slots reads " nothing".
std::string LootSystem::Contents() const {
    std::string text;
    for (int slot = 0; slot < ItemsToGiveQuantity; ++slot) {
        // The slot choice is written out because Item returns a changeable reference and cannot be
        // called from a const method.
        const LootItems kind = slot == 0 ? Item1 : slot == 1 ? Item2 : Item3;
        text += kind == LootItems::None ? std::string(" -") : engine::Str(" ", loot::Name(kind), " ", ItemsQuantity[std::size_t(slot)]);
    }
    return text.empty() ? " nothing" : text;
}

// ---- the slots -------------------------------------------------------------------------------------------------

void LootSystem::GiveItem(int slot) {
    engine::GameObject* player = m_prompt.player();
    if (!player) {
        engine::Log::Warning(kOwner, ": the player is missing; ", loot::Name(Item(slot)), " is not given.");
        return;
    }
    const LootItems kind = Item(slot);
    // Only an added crate returns true, so the other kinds end here and just crates are announced
    // by toast.
    if (!loot::GrantToPlayer(kind, ItemsQuantity[std::size_t(slot)], *player)) return;
    // The toast waits on the player's crates, not on the chest: a chest confirmed at once still tells where its
    // crate went.
    if (auto* crates = player->GetComponent<RewardCrates>())
        crates->StartRoutine(GiveCrateNotificationWithDelay(kind == LootItems::CommonRewardCrate ? 0.5 : 1.0));
}

engine::Routine LootSystem::GiveCrateNotificationWithDelay(double seconds) {
    // The routine runs on the player's crates and can outlast the chest, so nothing after this
    // wait may read the chest's fields. A common crate waits 0.5 seconds, the other two 1 second.
    co_await engine::Seconds(seconds);
    NotificationCentre::ShowMessage(std::string(kCrateAddedToast));
}

void LootSystem::BuildPanel(int slot) {
    engine::GameObject* panel = ItemPanel(slot);
    const LootItems kind = Item(slot);
    const loot::LootItemInfo& info = loot::Info(kind);
    // None and Urami give nothing and keep their panel hidden.
    if (info.text == loot::PanelText::Hidden) return;
    // A missing panel costs the player only the display: the item is still granted, but without an
    // Equip or Double offer.
    if (!panel) {
        engine::Log::Warning(kOwner, ": Item", slot + 1, "Panel is missing; ", info.name, " is given without it.");
        GiveItem(slot);
        return;
    }
    engine::Button* equip = ButtonAt(*panel, kEquipButtonChild);
    engine::Button* dbl = ButtonAt(*panel, kDoubleButtonChild);
    if (OkayButton) OkayButton->transform().SetLocalScale(engine::Vector3::One() * kOkayButtonScale);
    // Either button may be null when the panel lacks it, and the rest of the panel is still
    // filled.
    for (engine::Button* button : {equip, dbl})
        if (button) button->transform().SetLocalScale(engine::Vector3::One() * kSlotButtonScale);

    if (auto* text = panel->GetComponentInChildren<engine::Text>(true))
        text->text = loot::PanelTextFor(kind, ItemsQuantity[std::size_t(slot)]);
    if (engine::Transform* image = panel->transform().childCount() > kItemImageChild
                                       ? panel->transform().GetChild(kItemImageChild)
                                       : nullptr)
        if (auto* picture = image->gameObject().GetComponent<engine::Image>())
            picture->SetSpriteByName(LootItemsSprites, info.picture);
    // Granted before the panel appears, so the item is the player's already and does not depend on
    // the Okay button.
    GiveItem(slot);
    panel->SetActive(true);
    BindPanelButton(slot, equip, dbl);
}

// Which button the item gets: Double for Chings and for what is equipped already, Equip for what is not.
// "Equipped" is asked after the grant.
void LootSystem::BindPanelButton(int slot, engine::Button* equip, engine::Button* dbl) {
    const LootItems kind = Item(slot);
    const loot::LootItemInfo& info = loot::Info(kind);
    // Copied here and captured by value, so a later press doubles the amount this panel showed.
    const int amount = ItemsQuantity[std::size_t(slot)];
    // The click handlers run later, when the button may be gone. A handle then reads as null,
    // where a captured raw pointer would dangle.
    engine::Ref<engine::Button> equipRef = equip;
    engine::Ref<engine::Button> doubleRef = dbl;

    const auto offerDouble = [&](auto onClick) {
        // A panel without this button just makes no offer; the item has been granted regardless.
        if (!dbl) return;
        dbl->gameObject().SetActive(true);
        dbl->onClick.Add(this, std::function<void()>(onClick));
    };
    // Bound in every case; shown only once the first level's tutorial is over.
    const auto offerEquip = [&](auto onClick) {
        if (!equip) return;
        equip->onClick.Add(this, std::function<void()>(onClick));
        if (TutorialScript::TutorialShowed) equip->gameObject().SetActive(true);
    };

    // Families without a case, such as swords, counters, crates and Divine Chings, get neither
    // button.
    switch (info.grant) {
        case loot::Grant::Chings:
            offerDouble([this, amount, doubleRef] { ShowAdForDoubleChings(amount, doubleRef); });
            break;
        case loot::Grant::Bullet: {
            const auto bullet = Bullets::AllBullets(info.member);
            // The bullet in use gets no button at all, since bullets have no Double offer.
            if (Bullets::currentBullet != bullet) offerEquip([this, bullet, equipRef] { EquipBullet(bullet, equipRef); });
            break;
        }
        case loot::Grant::Flag: {
            // The gun is the one flag kind that can be equipped, as a special attack; keys,
            // costumes and the elixir slot stop here.
            if (kind != LootItems::Gun) break;
            const auto gun = Abilities::AllSpecialAttacks::Gun;
            if (!Holds(Abilities::EquippedSpecialAttacks, gun))
                offerEquip([this, gun, equipRef] { EquipSpecialAttack(gun, equipRef); });
            break;
        }
        case loot::Grant::SpecialAttack: {
            // An unequipped item offers Equip and an equipped one Double, except the Paralytic
            // Bomb, which gets no button once it is equipped.
            const auto item = Abilities::AllSpecialAttacks(info.member);
            if (!Holds(Abilities::EquippedSpecialAttacks, item))
                offerEquip([this, item, equipRef] { EquipSpecialAttack(item, equipRef); });
            else if (item != Abilities::AllSpecialAttacks::ParalyticBomb)
                offerDouble([this, amount, item, doubleRef] { ShowAdForDoubleSpecialAttack(amount, item, doubleRef); });
            break;
        }
        case loot::Grant::Elixir: {
            const auto elixir = Elixirs::AllElixir(info.member);
            // These two elixirs can still be equipped from the panel, but get no button when they
            // already are.
            const bool neverDoubled = elixir == Elixirs::AllElixir::DivineElixir || elixir == Elixirs::AllElixir::KiElixir;
            if (!Holds(Elixirs::EquippedElixirs, elixir))
                offerEquip([this, elixir, equipRef] { EquipElixir(elixir, equipRef); });
            else if (!neverDoubled)
                offerDouble([this, amount, elixir, doubleRef] { ShowAdForDoubleElixir(amount, elixir, doubleRef); });
            break;
        }
        default: break;
    }
}

// ---- Equip -----------------------------------------------------------------------------------------------------

namespace {

void Disable(const engine::Ref<engine::Button>& button) {
    // Button and handle are tested together, so a button destroyed with its panel is simply passed
    // over.
    if (button) button->interactable = false;
}

// Gives null, with a warning, both without a player and without the component, so callers need one
// test before using the part.
template <class Part>
Part* PlayerPart(const InteractionPrompt& prompt) {
    engine::GameObject* player = prompt.player();
    Part* part = player ? player->GetComponent<Part>() : nullptr;
    if (!part) engine::Log::Warning(kOwner, ": a part of the player is missing; nothing is equipped.");
    return part;
}

}  // namespace

void LootSystem::EquipBullet(Bullets::AllBullets bullet, engine::Ref<engine::Button> button) {
    if (auto* bullets = PlayerPart<Bullets>(m_prompt)) bullets->EquipBullet(bullet);
    // The button is spent even when the part was missing and nothing was equipped.
    Disable(button);
}

void LootSystem::EquipSpecialAttack(Abilities::AllSpecialAttacks specialAttack, engine::Ref<engine::Button> button) {
    if (auto* abilities = PlayerPart<Abilities>(m_prompt))
        abilities->EquipSpecialAttack(specialAttack, abilities->currentSlotIndex);
    Disable(button);
}

void LootSystem::EquipElixir(Elixirs::AllElixir elixir, engine::Ref<engine::Button> button) {
    if (auto* elixirs = PlayerPart<Elixirs>(m_prompt)) elixirs->EquipElixir(elixir, elixirs->LastEquippedElixirSlotIndex);
    Disable(button);
}

// ---- Double by ad ----------------------------------------------------------------------------------------------

// The claim: the handler for a missing ad first, then the ad with its reward. The reward holds a handle, so an
// ad that pays after the chest is gone (removed, or a scene change during the ad) grants nothing. The button
// is spent whatever the ad does: one attempt per panel.
template <class Handler, class Reward>
void LootSystem::ClaimDouble(engine::Ref<engine::Button> button, Handler handler, Reward reward) {
    // Added before ShowAd, so a report raised during that call is already heard.
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, handler);
    if (RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get()) {
        engine::Ref<LootSystem> self = this;
        ads->ShowAd([self, reward] {
            // `reward` is a pointer to a member function, so it is called on the chest the handle
            // still finds; if the handle is empty, the reward is dropped.
            if (LootSystem* chest = self.get()) (chest->*reward)();
        });
    } else {
        engine::Log::Warning(kOwner, ": RewardAdsManagerScript is missing.");
        // Without a manager no ad is requested, so the listener just added is taken off again.
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, handler);
    }
    Disable(button);
}

void LootSystem::ShowAdForDoubleChings(int amount, engine::Ref<engine::Button> button) {
    // The reward method takes no arguments, so the amount travels to it in this field and has to
    // be set before ClaimDouble.
    DoubleQuantity = amount;
    ClaimDouble(button, &LootSystem::RemoveOnAdCompletedListenerForChings, &LootSystem::DoubleChingsOnAd);
}

void LootSystem::ShowAdForDoubleElixir(int amount, Elixirs::AllElixir elixir, engine::Ref<engine::Button> button) {
    DoubleQuantity = amount;
    // The kind is kept beside the amount for the same reason: DoubleElixirOnAd reads both when the
    // ad pays.
    ElixirToGiveOnAd = elixir;
    ClaimDouble(button, &LootSystem::RemoveOnAdCompletedListenerForElixirs, &LootSystem::DoubleElixirOnAd);
}

void LootSystem::ShowAdForDoubleSpecialAttack(int amount, Abilities::AllSpecialAttacks specialAttack,
                                              engine::Ref<engine::Button> button) {
    DoubleQuantity = amount;
    SpecialAttackToGiveOnAd = specialAttack;
    ClaimDouble(button, &LootSystem::RemoveOnAdCompletedListenerForSpecialAttacks, &LootSystem::DoubleSpecialAttackOnAd);
}

void LootSystem::DoubleChingsOnAd() {
    engine::Prefs::Batch batch;
    NotificationCentre::ShowMessage(std::string(kChingsDoubled));
    // The first amount was granted when the chest opened, so adding it once more makes the double:
    // 50 at opening and 50 here give 100.
    if (auto* wallet = PlayerPart<ChingsAndDivineChings>(m_prompt)) wallet->IncreaseChings(DoubleQuantity);
}

void LootSystem::DoubleElixirOnAd() {
    // The batch lives until the method returns, so the stored changes of this reward are grouped
    // together.
    engine::Prefs::Batch batch;
    NotificationCentre::ShowMessage(std::string(kElixirDoubled));
    if (auto* elixirs = PlayerPart<Elixirs>(m_prompt)) elixirs->IncreaseElixir(ElixirToGiveOnAd, DoubleQuantity);
}

void LootSystem::DoubleSpecialAttackOnAd() {
    engine::Prefs::Batch batch;
    NotificationCentre::ShowMessage(std::string(kSpecialAttackDoubled));
    if (auto* abilities = PlayerPart<Abilities>(m_prompt))
        abilities->IncreaseSpecialAttack(SpecialAttackToGiveOnAd, DoubleQuantity);
}

void LootSystem::RemoveOnAdCompletedListenerForChings(RewardAdsManagerScript&) {
    // An ad that is not available only ends this subscription: nothing is granted, and the button
    // stays disabled. The function named here must be the one ClaimDouble added, which is why each
    // kind has its own handler.
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &LootSystem::RemoveOnAdCompletedListenerForChings);
}

void LootSystem::RemoveOnAdCompletedListenerForElixirs(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &LootSystem::RemoveOnAdCompletedListenerForElixirs);
}

void LootSystem::RemoveOnAdCompletedListenerForSpecialAttacks(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &LootSystem::RemoveOnAdCompletedListenerForSpecialAttacks);
}
