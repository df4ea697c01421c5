#pragma once

#include <vector>

#include "platform/core/Engine.h"

class Shrine;

// Which enemies see the player. Enemies and bosses report when they find or forget the player; the list decides
// the shared `isDetected` that lock-on, crouching, special attacks, music and the world read, and a boss
// switches the fight music. It also carries the two flags that hide the player from enemy searches.
class PlayerDetectSystem : public engine::Component {
public:
    // True while at least one enemy reports seeing the player; a new player starts undetected.
    static inline bool isDetected = false;

    // Enemies that report seeing the player, each once.
    std::vector<engine::Ref<engine::GameObject>> EnemyWhoDetected;
    // While set, enemies do not detect the player (the invisibility elixir).
    bool DontDetectMe = false;
    // While set, no enemy detects the player (the seconds after a revival).
    bool DontDetectMeDemon = false;

    // Raised on every detection report, also a repeated one; and when nobody sees the player any more.
    engine::Event<> OnDetected;
    engine::Event<> OnUndetected;

    // An enemy found (Detected true) or forgot (false) the player.
    void PlayerDetected(engine::GameObject& enemy, bool Detected);
    // A rest forgets every enemy at once.
    void ClearAllDetectedEnemies(Shrine& shrine);

    void Awake() override;
    void OnDestroy() override;
};
