/*
 * Turns a loot kind and a quantity into a change on the player or in the stored values.
 * GrantToPlayer reads the kind's table row and branches on its grant family; the row's `member` or
 * `key` then says which item or stored value is meant. Families that live on a player component go
 * through PartOf, while counters and flags are written straight to Prefs.
 */
#include "world/LootGrant.h"

#include <algorithm>
#include <limits>

#include "app/ChingsAndDivineChings.h"
#include "app/StoredValues.h"
#include "platform/store/Prefs.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/Elixirs.h"
#include "player/SwordStorageSystem.h"
#include "world/RewardCrates.h"

namespace loot {

namespace {

template <class Part>
Part* PartOf(engine::GameObject& player, std::string_view name) {
    Part* part = player.GetComponent<Part>();
    if (!part) engine::Log::Warning("LootSystem: ", name, " is missing on the player; the loot is not given.");
    return part;
}

void AddToCounter(std::string_view key, int amount) {
    // Summed in a wider type so that a full counter cannot wrap: 2147483647 plus 5 is clamped back
    // to 2147483647, and a negative total becomes 0.
    const long long total = (long long)stored_values::Int("LootSystem", key, 0) + amount;
    engine::Prefs::SetInt(key, int(std::clamp<long long>(total, 0, std::numeric_limits<int>::max())));
}

}  // namespace

bool GrantToPlayer(LootItems kind, int quantity, engine::GameObject& player) {
    const LootItemInfo& row = Info(kind);
    switch (row.grant) {
        case Grant::Nothing:
        case Grant::PanelOnly: return false;
        case Grant::Chings:
            if (auto* wallet = PartOf<ChingsAndDivineChings>(player, "ChingsAndDivineChings")) wallet->IncreaseChings(quantity);
            return false;
        case Grant::DivineChings:
            if (auto* wallet = PartOf<ChingsAndDivineChings>(player, "ChingsAndDivineChings"))
                wallet->IncreaseDivineChings(quantity);
            return false;
        case Grant::Sword:
            if (auto* swords = PartOf<SwordStorageSystem>(player, "SwordStorageSystem"))
                for (int i = 0; i < quantity; ++i) swords->AddSword(WeaponManager::AllWeaponNames(row.member));
            return false;
        case Grant::Bullet:
            if (auto* bullets = PartOf<Bullets>(player, "Bullets"))
                bullets->IncreaseBullet(Bullets::AllBullets(row.member), quantity);
            return false;
        case Grant::SpecialAttack:
            if (auto* abilities = PartOf<Abilities>(player, "Abilities"))
                abilities->IncreaseSpecialAttack(Abilities::AllSpecialAttacks(row.member), quantity);
            return false;
        case Grant::Elixir:
            if (auto* elixirs = PartOf<Elixirs>(player, "Elixirs"))
                elixirs->IncreaseElixir(Elixirs::AllElixir(row.member), quantity);
            return false;
        case Grant::Counter: AddToCounter(row.key, quantity); return false;
        case Grant::Flag: engine::Prefs::SetInt(row.key, 1); return false;
        case Grant::Crate:
            if (auto* crates = PartOf<RewardCrates>(player, "RewardCrates")) {
                // The crate is identified by the kind's name, so that spelling has to match what
                // RewardCrates expects.
                crates->AddCrate(std::string(row.name));
                return true;
            }
            return false;
    }
    // Reached only by a grant value outside the enumeration.
    return false;
}

}  // namespace loot
