#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Color.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class SmithyShop;
class SmithyShopTradeMenu;

// The builders of the smith's scene objects. Every object is named after the field that holds it, with a
// "Smithy" or "Trade" prefix where another screen of the game uses the same field name.
namespace smithy_parts {

// The smith's body under his object: the solid collider the player touches, and "SmithyModel" with its
// animator (idle and hammering, the hammer's events), the forge's "SparkVFX" and "Light" and the hammer's sounds.
void AddSmithyBody(engine::GameObject& smithObject, SmithyShop& shop);

// The prompt canvas "SmithyCanvas" with "SmithyInteractButton" and "NotificationBar", and the shop menu
// "SmithyShopMenu" on a canvas of its own above the HUD: the tabs, the upgrade and repair pages with their lists,
// row and slot templates, and the two tutorial hands. Sets every field of the shop.
void AddSmithyShopMenu(engine::GameObject& smithObject, SmithyShop& shop);

// The trade page "TradePanel" under the menu with its `SmithyShopTradeMenu`: the category buttons, the balances
// and their ad, the column of six sections (each side by side, with its "Seperator"), the row templates, the weapon
// panel and the not-enough pop-up.
engine::GameObject& AddTradePage(engine::Transform& menu, engine::Vector2 at, engine::Vector2 size);

// ---- shared by the builders ----
engine::Text* Label(const std::string& name, engine::Transform& parent, engine::Vector2 at, std::string text = "",
                    engine::Vector2 size = {240, 50}, int fontSize = 26);
// A picture that takes no taps.
engine::Image* Picture(const std::string& name, engine::Transform& parent, engine::Vector2 at, engine::Vector2 size,
                       engine::Color colour = engine::Color::White());
// A picture behind a balance whose animator flashes it ("EnableAndFadeOutOnce").
engine::GameObject& BalanceGlow(const std::string& name, engine::Transform& parent, engine::Vector2 at,
                                engine::Vector2 size);

}  // namespace smithy_parts
