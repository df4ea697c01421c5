#pragma once

#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

// The death penalty, on the player: a complete death records half the Urami and Chings as lost and where the
// player fell; the next scene with a player takes the loss from the wallet and places a marker there, from which
// the player takes the amounts back.
class LoseUramiAndChingsOnDeath : public engine::Component {
    KIRUE_ENTRY_POINTS(LoseUramiAndChingsOnDeath, engine::Component)
public:
    static constexpr std::string_view kLostUrami = "LostUrami";
    static constexpr std::string_view kLostChings = "LostChings";
    static constexpr std::string_view kLostUramiAvailable = "LostUramiAvailable";
    static constexpr std::string_view kLostChingsAvailable = "LostChingsAvailable";
    static constexpr std::string_view kPlayerDeathPositionX = "PlayerDeathPositionX";
    static constexpr std::string_view kPlayerDeathPositionY = "PlayerDeathPositionY";
    static constexpr std::string_view kPlayerDeathPositionZ = "PlayerDeathPositionZ";
    static constexpr double kDecreaseDelay = 1;
    static constexpr double kSpawnDelay = 1;

    // The marker's template.
    engine::Template LostUramiAndChingsVFX;
    engine::AudioClipRef LostItemDecreasedAudio;

    void LoseUramiAndChings();
    void DecreaseLostitemValues();
    void SpawnLostItems();
    void RetrieveLostUramiAndChings();

    void Start() override;

private:
    void ChangeUrami(int amount);
    void ChangeChings(int amount);

    // The two losses, each with its waiting flag and its way in and out of the wallet.
    struct Currency {
        std::string_view lost;
        std::string_view available;
        void (LoseUramiAndChingsOnDeath::*change)(int);
    };
    static constexpr Currency kCurrencies[] = {
        {kLostUrami, kLostUramiAvailable, &LoseUramiAndChingsOnDeath::ChangeUrami},
        {kLostChings, kLostChingsAvailable, &LoseUramiAndChingsOnDeath::ChangeChings},
    };
};

KIRUE_ENTRIES(LoseUramiAndChingsOnDeath, KIRUE_ENTRY(LoseUramiAndChingsOnDeath, LoseUramiAndChings),
              KIRUE_ENTRY(LoseUramiAndChingsOnDeath, DecreaseLostitemValues),
              KIRUE_ENTRY(LoseUramiAndChingsOnDeath, SpawnLostItems),
              KIRUE_ENTRY(LoseUramiAndChingsOnDeath, RetrieveLostUramiAndChings))
