#include "player/LoseUramiAndChingsOnDeath.h"

#include "app/ChingsAndDivineChings.h"
#include "app/UramiAndShinju.h"
#include "platform/controller/Motor.h"
#include "platform/store/Prefs.h"
#include "player/DeathScreen.h"
#include "player/PlayerEvents.h"
#include "player/StoredValue.h"

using engine::Prefs;

namespace {

int Stored(std::string_view key) { return stored_value::Int(key, 0, "LoseUramiAndChingsOnDeath"); }

}  // namespace

void LoseUramiAndChingsOnDeath::Start() {
    if (engine::Motor* controller = GetComponent<engine::Motor>())
        controller->onCompleteDeath.Add(this, &LoseUramiAndChingsOnDeath::LoseUramiAndChings);
    else
        engine::Log::Warning("LoseUramiAndChingsOnDeath: the player's controller is missing.");
    Invoke("DecreaseLostitemValues", kDecreaseDelay);
}

void LoseUramiAndChingsOnDeath::LoseUramiAndChings() {
    // One record: a loss is never stored without the place it waits at.
    engine::Prefs::Batch batch;
    const auto record = [](std::string_view wallet, std::string_view lost, std::string_view available) {
        const int amount = Stored(wallet);
        if (amount <= 0) return;
        const int half = DeathScreen::Half(amount);
        Prefs::SetInt(lost, half);
        // Nothing to take from the wallet when the half is 0, so no flag that would sound at every scene start.
        if (half > 0) Prefs::SetInt(available, 1);
    };
    record(UramiAndShinju::kUrami, kLostUrami, kLostUramiAvailable);
    record(ChingsAndDivineChings::kChings, kLostChings, kLostChingsAvailable);
    const engine::Vector3 position = transform().position();
    Prefs::SetFloat(kPlayerDeathPositionX, position.x);
    Prefs::SetFloat(kPlayerDeathPositionY, position.y);
    Prefs::SetFloat(kPlayerDeathPositionZ, position.z);
}

void LoseUramiAndChingsOnDeath::DecreaseLostitemValues() {
    const bool uramiWaiting = Stored(kLostUramiAvailable) == 1;
    const bool chingsWaiting = Stored(kLostChingsAvailable) == 1;
    if (uramiWaiting || chingsWaiting)
        if (auto* hub = GetComponent<PlayerEvents>()) hub->PlayAudio2D(LostItemDecreasedAudio);
    // A flag is cleared even over a lost 0 (a save from before the flag was kept to real losses), so that its
    // sound does not come back at every scene start.
    if (uramiWaiting) {
        if (const int lost = Stored(kLostUrami); lost > 0) {
            if (auto* wallet = GetComponent<UramiAndShinju>())
                wallet->DecreaseUrami(lost);
            else
                Prefs::SetInt(UramiAndShinju::kUrami, Stored(UramiAndShinju::kUrami) - lost);
        }
        Prefs::SetInt(kLostUramiAvailable, 0);
    }
    if (chingsWaiting) {
        if (const int lost = Stored(kLostChings); lost > 0) {
            if (auto* wallet = GetComponent<ChingsAndDivineChings>())
                wallet->DecreaseChings(lost);
            else
                Prefs::SetInt(ChingsAndDivineChings::kChings, Stored(ChingsAndDivineChings::kChings) - lost);
        }
        Prefs::SetInt(kLostChingsAvailable, 0);
    }
    if (Stored(kLostUrami) > 0 || Stored(kLostChings) > 0) Invoke("SpawnLostItems", kSpawnDelay);
}

void LoseUramiAndChingsOnDeath::SpawnLostItems() {
    if (!LostUramiAndChingsVFX) {
        engine::Log::Warning("LostUramiAndChingsVFX is missing.");
        return;
    }
    const engine::Vector3 at{stored_value::Float(kPlayerDeathPositionX, 0, "LoseUramiAndChingsOnDeath"),
                             stored_value::Float(kPlayerDeathPositionY, 0, "LoseUramiAndChingsOnDeath"),
                             stored_value::Float(kPlayerDeathPositionZ, 0, "LoseUramiAndChingsOnDeath")};
    engine::Instantiate(LostUramiAndChingsVFX, at, engine::Quaternion::Identity());
}

void LoseUramiAndChingsOnDeath::RetrieveLostUramiAndChings() {
    if (const int urami = Stored(kLostUrami); urami > 0) {
        if (auto* wallet = GetComponent<UramiAndShinju>())
            wallet->IncreaseUrami(urami);
        else
            Prefs::SetInt(UramiAndShinju::kUrami, Stored(UramiAndShinju::kUrami) + urami);
        Prefs::SetInt(kLostUrami, 0);
    }
    if (const int chings = Stored(kLostChings); chings > 0) {
        if (auto* wallet = GetComponent<ChingsAndDivineChings>())
            wallet->IncreaseChings(chings);
        else
            Prefs::SetInt(ChingsAndDivineChings::kChings, Stored(ChingsAndDivineChings::kChings) + chings);
        Prefs::SetInt(kLostChings, 0);
    }
}
