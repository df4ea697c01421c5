/*
 * Pays out a reward in the main menu and tells the player about it. Store writes the reward,
 * picking its destination from the kind's loot row: wallet, swords and crates go through
 * components on the menu object, while the rest goes straight to the satchel or the stored values.
 * Announce then shows the matching toast. Both check the kind against the member's list
 * themselves, so a kind outside it is neither stored nor shown.
 */
#include "world/MainMenuGrant.h"

#include <algorithm>

#include "app/MainMenuScript.h"
#include "app/NotificationCentre.h"
#include "app/UramiAndShinju.h"
#include "app/WalletDisplay.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"
#include "player/Satchel.h"
#include "player/SwordStorageSystem.h"
#include "world/RewardCratesManager.h"

namespace main_menu_grant {

namespace {

// Returns null after a warning when the menu object lacks the component, so callers test the
// result before using it. The name serves the log message alone.
template <class Part>
Part* PartOf(engine::GameObject& menu, const Member& member, std::string_view name) {
    Part* part = menu.GetComponent<Part>();
    if (!part) engine::Log::Warning(member.owner, ": ", name, " is missing on ", menu.name(), "; the reward is not given.");
    return part;
}

std::string_view CrateKindToast(LootItems kind) {
    switch (kind) {
        case LootItems::CommonRewardCrate: return "Common Reward Crate Added";
        case LootItems::SpecialRewardCrate: return "Special Reward Crate Added";
        case LootItems::PremiumRewardCrate: return "Premium Reward Crate Added";
        default: return {};
    }
}

}  // namespace

bool Handles(const Member& member, LootItems kind) {
    return std::find(member.kinds.begin(), member.kinds.end(), kind) != member.kinds.end();
}

// Counted rewards put q in front, so 30 Chings read "30 Chings Recieved"; the sword, costume and
// elixir slot texts leave q out. Kinds without a case of their own take their wording from
// loot::Name.
std::string ToastFor(LootItems kind, int q) {
    // "Recieved" is spelled so in every toast of the family.
    switch (kind) {
        case LootItems::Chings: return engine::Str(q, " Chings Recieved");
        case LootItems::DivineChings: return engine::Str(q, " Divine Chings Recieved");
        case LootItems::Urami: return engine::Str(q, " Urami Recieved");
        case LootItems::GreenMoti: return engine::Str(q, " Green Moti Recieved");
        case LootItems::BlueMoti: return engine::Str(q, " Blue Moti Recieved");
        case LootItems::YellowMoti: return engine::Str(q, " Yellow Moti Recieved");
        case LootItems::LifeStone: return engine::Str(q, " Life Stone Recieved");
        case LootItems::SmokeBomb: return engine::Str(q, " Smoke Bombs Recieved");
        case LootItems::FlyingBomb: return engine::Str(q, " Flying Bombs Recieved");
        case LootItems::CommonBullet: return engine::Str(q, " Common Bullets Recieved");
        case LootItems::BeastBullet: return engine::Str(q, " Beast Bullets Recieved");
        case LootItems::SilverBullet: return engine::Str(q, " Silver Bullets Recieved");
        case LootItems::Sword1Lvl2: return "Katanas of White Lotus (Level 2) Added";
        case LootItems::GreatSword1Lvl3: return "Great Katana of White Lotus (Level 3) Added";
        case LootItems::DualKatanas4Lvl3: return "Dual Katanas of Rising Dragon";
        case LootItems::Costume1: return "New Costume Unlocked";
        case LootItems::Costume4: return "Rising Dragon Costume Unlocked";
        case LootItems::ElixirSlot: return "Extra Elixir Slot Unlocked";
        default: break;
    }
    // The empty text tells Announce to show nothing for it; without this line a crate would fall
    // through to the counted text below.
    if (loot::IsCrate(kind)) return {};
    return engine::Str(q, " ", loot::Name(kind), " Recieved");
}

void Store(engine::GameObject& menu, const Member& member, LootItems kind, int q) {
    if (!Handles(member, kind)) {
        engine::Log::Warning(member.owner, ": ", loot::Name(kind), " is not among its rewards; nothing is given.");
        return;
    }
    // One transaction per grant: a sword joins the inventory with its count, a crate its list with its count.
    engine::Prefs::Batch batch;
    const loot::LootItemInfo& row = loot::Info(kind);
    // Urami is picked out by kind and returns before the switch, so its amount is added once,
    // under UramiAndShinju's key, whatever grant its row names.
    if (kind == LootItems::Urami) {
        wallet_display::AddToStored(UramiAndShinju::kUrami, q, member.owner);
        return;
    }
    switch (row.grant) {
        case loot::Grant::Chings:
            if (auto* wallet = PartOf<MainMenuScript>(menu, member, "MainMenuScript")) wallet->IncreaseChings(q);
            break;
        case loot::Grant::DivineChings:
            if (auto* wallet = PartOf<MainMenuScript>(menu, member, "MainMenuScript")) wallet->IncreaseDivineChings(q);
            break;
        // A sword or a crate is added once per grant, and q is not used for it.
        case loot::Grant::Sword:
            if (auto* swords = PartOf<SwordStorageSystem>(menu, member, "SwordStorageSystem"))
                swords->AddSword(WeaponManager::AllWeaponNames(row.member));
            break;
        // These three are stored by row.name, while Counter and Flag go by row.key.
        case loot::Grant::Bullet:
        case loot::Grant::SpecialAttack:
        case loot::Grant::Elixir: satchel::Add(row.name, q); break;
        case loot::Grant::Counter: wallet_display::AddToStored(row.key, q, member.owner); break;
        // Setting 1 means a repeated Flag grant changes nothing, where a Counter would grow by q
        // again.
        case loot::Grant::Flag: engine::Prefs::SetInt(row.key, 1); break;
        case loot::Grant::Crate:
            if (auto* crates = PartOf<RewardCratesManager>(menu, member, "RewardCratesManager"))
                crates->AddCrate(std::string(row.name));
            break;
        case loot::Grant::Nothing:
        case loot::Grant::PanelOnly: break;
    }
}

void Announce(const Member& member, LootItems kind, int q) {
    if (!Handles(member, kind)) return;
    if (std::string toast = ToastFor(kind, q); !toast.empty()) NotificationCentre::ShowMessage(toast);
    // ToastFor gives a crate no text, so a crate is announced only for a member that names the
    // crate kind.
    if (member.namesCrateKind && loot::IsCrate(kind)) NotificationCentre::ShowMessage(std::string(CrateKindToast(kind)));
}

void Give(engine::GameObject& menu, const Member& member, LootItems kind, int quantity) {
    Store(menu, member, kind, quantity);
    Announce(member, kind, quantity);
}

}  // namespace main_menu_grant
