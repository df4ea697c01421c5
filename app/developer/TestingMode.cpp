/*
 * Start caches the player's health and hooks the button; a click then stores unlock flags, sets
 * the recovery value and adds money, items and swords through the player's own components. Those
 * components are looked up at each click, whereas the health is looked up once. A missing
 * component skips just its own part, but a missing player ends the click after the flags and the
 * recovery value.
 */
#include "app/developer/TestingMode.h"

#include <array>
#include <string_view>

#include "app/ChingsAndDivineChings.h"
#include "app/UramiAndShinju.h"
#include "platform/controller/Health.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Selectable.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/CharacterAndCostumes.h"
#include "player/Elixirs.h"
#include "player/PlayerEvents.h"
#include "player/SwordStorageSystem.h"

void TestingMode::Start() {
    // If the player is not registered yet at this point, the reference stays empty and each click
    // logs the health warning instead.
    if (engine::GameObject* player = PlayerEvents::Player.get()) playerHealthController = player->GetComponent<engine::Health>();
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &TestingMode::OnButtonClick);
    else engine::Log::Warning("TestingMode: ", name(), " has no button.");
}

void TestingMode::OnButtonClick() {
    // The flags are keyed by name and written as 1, so clicking again leaves them as they are.
    for (int costume = 0; costume < CharacterAndCostumes::kCostumeCount; ++costume)
        engine::Prefs::SetInt(CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCostumes(costume)), 1);
    for (int character = 0; character < CharacterAndCostumes::kCharacterCount; ++character)
        engine::Prefs::SetInt(CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCharacters(character)), 1);

    // Comes before the player check because it relies on the cached reference alone.
    if (playerHealthController) playerHealthController->healthRecovery = kHealthRecovery;
    else engine::Log::Warning("TestingMode: the player's health is missing.");

    engine::GameObject* player = PlayerEvents::Player.get();
    if (!player) {
        engine::Log::Warning("TestingMode: PlayerEvents.Player is null.");
        return;
    }
    if (auto* wallet = player->GetComponent<ChingsAndDivineChings>()) {
        wallet->IncreaseChings(kMoney);
        wallet->IncreaseDivineChings(kMoney);
    }
    if (auto* souls = player->GetComponent<UramiAndShinju>()) {
        // The position passed along is that of this button's object, not the player's.
        const engine::Vector3 from = transform().position();
        souls->IncreaseUrami(kMoney, from.x, from.y, from.z);
    }
    GrantItems(*player);
    if (SwordStorageSystem* swords = player->GetComponent<SwordStorageSystem>()) {
        for (auto sword : {WeaponManager::AllWeaponNames::Sword3Lvl3, WeaponManager::AllWeaponNames::TwinSword3Lvl3,
                           WeaponManager::AllWeaponNames::GreatSword3Lvl3})
            swords->AddSword(sword);
    } else {
        engine::Log::Warning("TestingMode: the player has no sword inventory.");
    }
}

namespace {

// Every kind of the family but None, entry 0, through the family's own add.
template <class Family, class Kind, std::size_t N>
void GrantEach(engine::GameObject& player, const std::array<std::string_view, N>&, void (Family::*add)(Kind, int),
               std::string_view family) {
    Family* items = player.GetComponent<Family>();
    if (!items) {
        engine::Log::Warning("TestingMode: the player carries no ", family, ".");
        return;
    }
    // The names array is passed only so that N can be deduced from its size: four names grant
    // kinds 1, 2 and 3. The cast needs the kinds to be numbered like the names.
    for (std::size_t kind = 1; kind < N; ++kind) (items->*add)(Kind(kind), TestingMode::kItems);
}

}  // namespace

void TestingMode::GrantItems(engine::GameObject& player) {
    GrantEach(player, Abilities::kNames, &Abilities::IncreaseSpecialAttack, "special-attack items");
    GrantEach(player, Elixirs::kNames, &Elixirs::IncreaseElixir, "elixirs");
    GrantEach(player, Bullets::kNames, &Bullets::IncreaseBullet, "bullets");
}
