#pragma once

#include <string>

#include "platform/core/Engine.h"

class LoadingScreenScript : public engine::Component {
public:
    static inline std::string SceneToLoad = "BlackEyeFortress";
    static inline bool previousSceneIsMainMenu = true;
};
