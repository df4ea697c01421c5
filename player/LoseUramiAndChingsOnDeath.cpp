#include "player/LoseUramiAndChingsOnDeath.h"

#include "app/ChingsAndDivineChings.h"
#include "app/UramiAndShinju.h"
#include "platform/controller/Motor.h"
#include "platform/store/Prefs.h"
#include "player/DeathScreen.h"
#include "player/PlayerEvents.h"
#include "app/StoredValues.h"

using engine::Prefs;

namespace {

int Stored(std::string_view key) { return stored_values::Int("LoseUramiAndChingsOnDeath", key, 0); }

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
    for (const Currency& currency : kCurrencies) {
        if (Stored(currency.available) != 1) continue;
        if (const int lost = Stored(currency.lost); lost > 0) (this->*currency.change)(-lost);
        Prefs::SetInt(currency.available, 0);
    }
    if (Stored(kLostUrami) > 0 || Stored(kLostChings) > 0) Invoke("SpawnLostItems", kSpawnDelay);
}

void LoseUramiAndChingsOnDeath::SpawnLostItems() {
    if (!LostUramiAndChingsVFX) {
        engine::Log::Warning("LostUramiAndChingsVFX is missing.");
        return;
    }
    const engine::Vector3 at{stored_values::Float("LoseUramiAndChingsOnDeath", kPlayerDeathPositionX, 0),
                             stored_values::Float("LoseUramiAndChingsOnDeath", kPlayerDeathPositionY, 0),
                             stored_values::Float("LoseUramiAndChingsOnDeath", kPlayerDeathPositionZ, 0)};
    engine::Instantiate(LostUramiAndChingsVFX, at, engine::Quaternion::Identity());
}

void LoseUramiAndChingsOnDeath::RetrieveLostUramiAndChings() {
    for (const Currency& currency : kCurrencies) {
        const int lost = Stored(currency.lost);
        if (lost <= 0) continue;
        (this->*currency.change)(lost);
        Prefs::SetInt(currency.lost, 0);
    }
}

// Through the wallet's counters on the player; without them, straight into the store.
void LoseUramiAndChingsOnDeath::ChangeUrami(int amount) {
    auto* wallet = GetComponent<UramiAndShinju>();
    if (!wallet)
        Prefs::SetInt(UramiAndShinju::kUrami, Stored(UramiAndShinju::kUrami) + amount);
    else if (amount > 0)
        wallet->IncreaseUrami(amount);
    else
        wallet->DecreaseUrami(-amount);
}

void LoseUramiAndChingsOnDeath::ChangeChings(int amount) {
    auto* wallet = GetComponent<ChingsAndDivineChings>();
    if (!wallet)
        Prefs::SetInt(ChingsAndDivineChings::kChings, Stored(ChingsAndDivineChings::kChings) + amount);
    else if (amount > 0)
        wallet->IncreaseChings(amount);
    else
        wallet->DecreaseChings(-amount);
}
