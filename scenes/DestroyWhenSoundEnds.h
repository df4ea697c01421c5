#pragma once

#include "platform/core/Engine.h"

// Removes a one-shot sound object once the sound it was given is over; it keeps to real time, so the object
// also goes while the game is paused.
class DestroyWhenSoundEnds : public engine::Component {
public:
    void LateUpdate() override;

private:
    bool m_started = false;
};
