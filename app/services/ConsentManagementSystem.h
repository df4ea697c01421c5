#pragma once

#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/ConsentService.h"

// A stand-alone consent step for a scene of its own: settles consent, then loads the next scene.
class ConsentManagementSystem : public engine::Component {
    KIRUE_ENTRY_POINTS(ConsentManagementSystem, engine::Component)
public:
    std::string NextSceneName;

    void Start() override;
    void initilize();

private:
    void OnConsentInfoUpdated(const std::optional<engine::ServiceError>& error);
};

KIRUE_ENTRIES(ConsentManagementSystem, KIRUE_ENTRY(ConsentManagementSystem, initilize))
