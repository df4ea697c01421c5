#pragma once

#include <string>

#include "platform/core/Engine.h"

// At creation, tells by one of two scene events whether the active scene is the one named.
class CheckCurrentScene : public engine::Component {
public:
    std::string SceneName;
    engine::Event<> OnSceneActive;
    engine::Event<> OnSceneNotActive;

    void Awake() override {
        if (engine::SceneManager::GetActiveScene().name() == SceneName) OnSceneActive.Raise();
        else OnSceneNotActive.Raise();
    }
};
