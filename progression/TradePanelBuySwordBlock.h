#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// The sword picture block of the trade page's katana rows and weapon panel: a sword card without an equipped
// marker. It only holds its parts.
class TradePanelBuySwordBlock : public engine::Component {
public:
    engine::Ref<engine::Image> LevelImage;
    engine::Ref<engine::Image> SwordImage;
    engine::Ref<engine::Image> ClanImage;
    engine::Ref<engine::Image> ClanBackgroundImage;
    engine::Ref<engine::Text> LevelText;
};
