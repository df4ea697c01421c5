#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// An elixir block of the equipment overview and a row of the elixir list; it only holds its parts.
class PauseMenuElixirItemBlock : public engine::Component {
public:
    engine::Ref<engine::Image> ImageComponent;
    engine::Ref<engine::Image> SelectedImage;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Quantity;
};
