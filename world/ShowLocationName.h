#pragma once

#include <string>

#include "platform/core/Engine.h"

// The location title of a level: the player walking into its volume puts up the title card with the
// location's name, once per scene load (the volume goes with it; nothing is stored).
class ShowLocationName : public engine::Component {
public:
    engine::Template LocationNameCanvas;
    std::string LocationName = "Black Eye Fortress";
    bool playAudio = true;

    void OnTriggerEnter(engine::Collider& other) override;
};
