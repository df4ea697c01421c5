/*
 * Keeps the list of enemies that see the player and derives the shared isDetected flag from it.
 * Reports arrive through PlayerDetected, and a shrine rest empties the list through
 * ClearAllDetectedEnemies. Both raise OnUndetected once nobody is left.
 */
#include "player/PlayerDetectSystem.h"

#include <algorithm>

#include "app/BackgroundMusicSystem.h"
#include "bosses/BaseBossAI.h"
#include "progression/Shrine.h"

void PlayerDetectSystem::Awake() {
    // The flag is static and outlives the player object, so a value left by an earlier player is
    // cleared here.
    isDetected = false;
    Shrine::OnReset.Add(this, &PlayerDetectSystem::ClearAllDetectedEnemies);
}

void PlayerDetectSystem::OnDestroy() { Shrine::OnReset.Remove(this, &PlayerDetectSystem::ClearAllDetectedEnemies); }

void PlayerDetectSystem::PlayerDetected(engine::GameObject& enemy, bool Detected) {
    const bool boss = enemy.GetComponent<BaseBossAI>() != nullptr;
    auto listed = std::find_if(EnemyWhoDetected.begin(), EnemyWhoDetected.end(),
                               [&](const engine::Ref<engine::GameObject>& e) { return e.get() == &enemy; });
    if (Detected) {
        if (listed == EnemyWhoDetected.end()) EnemyWhoDetected.push_back(&enemy);
        if (boss) {
            // The boss's object name picks the music, so renaming such an object can change its
            // track.
            if (enemy.name().find("Minister") != std::string::npos) BackgroundMusicSystem::SwitchToMinistersFightMusic();
            else BackgroundMusicSystem::SwitchToHuntersFightMusic();
        }
        isDetected = true;
        OnDetected.Raise();
        return;
    }
    if (listed != EnemyWhoDetected.end()) EnemyWhoDetected.erase(listed);
    if (boss) BackgroundMusicSystem::SwitchToDefaultFightMusic();
    // Enemies removed without forgetting the player no longer count.
    std::erase_if(EnemyWhoDetected, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    // With two enemies listed, the first to forget the player leaves isDetected true; the second
    // clears it.
    if (!EnemyWhoDetected.empty()) return;
    isDetected = false;
    OnUndetected.Raise();
}

void PlayerDetectSystem::ClearAllDetectedEnemies(Shrine&) {
    // A rest with nobody listed raises no event.
    if (EnemyWhoDetected.empty()) return;
    EnemyWhoDetected.clear();
    isDetected = false;
    OnUndetected.Raise();
}
