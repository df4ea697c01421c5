#pragma once

#include "platform/core/Engine.h"

// Activates the platform's games service and signs the player in at launch.
class GamesServiceInit : public engine::Component {
public:
    bool connectedToGamesService = false;

    void Awake() override;
    void Start() override;

    void LoginToGamesService();
};
