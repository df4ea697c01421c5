#pragma once

#include <vector>

#include "platform/core/Engine.h"

// Player detection by enemies. The detection reports come with combat; what exists here is what the music,
// the player's hub and the world read and set.
class PlayerDetectSystem : public engine::Component {
public:
    // True while at least one enemy reports seeing the player.
    static inline bool isDetected = false;

    // While set, enemies do not detect the player (the invisibility elixir).
    bool DontDetectMe = false;
    // While set, no enemy detects the player (the seconds after a revival).
    bool DontDetectMeDemon = false;

    // Raised on every detection report, and when nobody sees the player any more.
    engine::Event<> OnDetected;
    engine::Event<> OnUndetected;

    // An enemy reports that it sees the player, or no longer does; `isDetected` follows the list of reporters.
    void PlayerDetected(engine::GameObject& enemy, bool Detected);

private:
    std::vector<engine::Ref<engine::GameObject>> m_detectedBy;
};
