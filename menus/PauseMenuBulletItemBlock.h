#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// A bullet block beside the gun on the equipment overview and a row of the bullet list; it only holds its parts.
class PauseMenuBulletItemBlock : public engine::Component {
public:
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Image> SelectedImage;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Quantity;
};
