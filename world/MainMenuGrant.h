#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "world/LootItems.h"

namespace engine {
class GameObject;
}

// The grant of the main menu's reward panels (crate cards, attendance calendar, free rewards, daily reward).
// The menu has no player, so a kind goes straight into the store and the menu's wallet, with a toast naming
// it: currencies through MainMenuScript, swords into the menu's SwordStorageSystem (one, whatever the
// quantity), carried items by the satchel rule, counters and flags into their keys, crates through the
// RewardCratesManager. All of these sit on the menu's rewards object. Each panel is one member of the family:
// it hands only the kinds of its own list.
namespace main_menu_grant {

using loot::LootItems;

struct Member {
    std::string_view owner;  // the panel, for the log
    std::span<const LootItems> kinds;
    // After the crate manager's toast, a toast names the crate's kind ("Common Reward Crate Added").
    bool namesCrateKind = false;
};

inline constexpr std::array kCrateKinds{
    LootItems::Chings,        LootItems::Shuriken,          LootItems::GreenMoti,         LootItems::LifeElixir,
    LootItems::SmokeBomb,     LootItems::FlyingBomb,        LootItems::BlackPoisonElixir, LootItems::CommonBullet,
    LootItems::BlueMoti,      LootItems::ManaElixir,        LootItems::AnaesthesiaElixir, LootItems::CursedPowerElixir,
    LootItems::InvisibleElixir,
};
inline constexpr std::array kAttendanceKinds{
    LootItems::Chings,          LootItems::Shuriken,          LootItems::GreenMoti,         LootItems::LifeElixir,
    LootItems::DivineChings,    LootItems::SmokeBomb,         LootItems::FlyingBomb,        LootItems::BlackPoisonElixir,
    LootItems::CommonBullet,    LootItems::YellowMoti,        LootItems::BlueMoti,          LootItems::ManaElixir,
    LootItems::BeastBullet,     LootItems::AnaesthesiaElixir, LootItems::CursedPowerElixir, LootItems::Sword1Lvl2,
    LootItems::GreatSword1Lvl3, LootItems::InvisibleElixir,   LootItems::SpecialRewardCrate, LootItems::LifeStone,
    LootItems::Costume1,        LootItems::Costume4,          LootItems::ElixirSlot,        LootItems::DualKatanas4Lvl3,
};
inline constexpr std::array kFreeRewardKinds{
    LootItems::Chings,            LootItems::SilverBullet,      LootItems::Shuriken,
    LootItems::GreenMoti,         LootItems::LifeElixir,        LootItems::DivineChings,
    LootItems::SmokeBomb,         LootItems::FlyingBomb,        LootItems::BlackPoisonElixir,
    LootItems::CommonBullet,      LootItems::YellowMoti,        LootItems::BlueMoti,
    LootItems::ManaElixir,        LootItems::BeastBullet,       LootItems::AnaesthesiaElixir,
    LootItems::KiElixir,          LootItems::CursedPowerElixir, LootItems::InvisibleElixir,
    LootItems::CommonRewardCrate, LootItems::SpecialRewardCrate, LootItems::PremiumRewardCrate,
    LootItems::Urami,
};

inline constexpr Member kCrateCards{"RewardCratesManager", kCrateKinds};
inline constexpr Member kDailyReward{"DailyRewardsScript", kCrateKinds};
inline constexpr Member kAttendance{"AttendanceRewards", kAttendanceKinds};
inline constexpr Member kFreeRewards{"FreeRewardsScript", kFreeRewardKinds, true};

bool Handles(const Member& member, LootItems kind);

// Stores the grant and shows its toasts. A kind outside the member's list grants nothing, with a warning.
void Give(engine::GameObject& menu, const Member& member, LootItems kind, int quantity);
// The two halves, for a panel that stores a grant before it shows it (the crate's cards).
void Store(engine::GameObject& menu, const Member& member, LootItems kind, int quantity);
void Announce(const Member& member, LootItems kind, int quantity);

// The toast of a kind with its quantity; empty for a crate, which the crate manager announces itself.
std::string ToastFor(LootItems kind, int quantity);

}  // namespace main_menu_grant
