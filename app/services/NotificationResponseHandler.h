#pragma once

#include "platform/core/Engine.h"

// Opens the reward panel of the reminder that opened the app. Sits in a scene that holds both reward panels.
class NotificationResponseHandler : public engine::Component {
public:
    void Start() override;
};
