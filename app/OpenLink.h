#pragma once

#include <string_view>

#include "platform/core/Engine.h"

// Opens the store page of another game of the same maker.
class OpenLink : public engine::Component {
    KIRUE_ENTRY_POINTS(OpenLink, engine::Component)

public:
    // The page is read from the service configuration, beside the game's other links.
    void OpenTheLink();
};

KIRUE_ENTRIES(OpenLink, KIRUE_ENTRY(OpenLink, OpenTheLink))
