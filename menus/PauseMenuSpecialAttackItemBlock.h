#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// A special-attack item's block of the equipment overview and a row of its list; it only holds its parts.
class PauseMenuSpecialAttackItemBlock : public engine::Component {
public:
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Image> SelectedImage;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Quantity;
};
