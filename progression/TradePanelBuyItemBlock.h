#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// A row of the trade page's item sections, for buying and for selling. It only holds its parts.
class TradePanelBuyItemBlock : public engine::Component {
public:
    engine::Ref<engine::Image> BackgroundImage;
    engine::Ref<engine::Image> Image;
    // The price's currency: one of the two shows.
    engine::Ref<engine::Image> ChingsImage;
    engine::Ref<engine::Image> DivineChingsImage;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> QuantityText;
    engine::Ref<engine::Text> PriceValueText;
    // The row button's label: the template's own when buying, "SELL" when selling.
    engine::Ref<engine::Text> BuyButtonText;
};
