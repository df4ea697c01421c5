#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"

namespace engine {

// Something a canvas draws. Graphics are what taps hit: each one with raycastTarget set takes the taps on its
// rectangle, unless a canvas group above it lets them through.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void OnEnable() override;
    void OnDisable() override;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Whether a tap at this point of the rectangle (u and v from 0 to 1) is taken, before any canvas group.
    virtual bool TakesTapAt(Vector2 uv) const { return true; }

private:
    friend class UISystem;
    int m_registryIndex = -1;
};

// A text as written: rich-text tags such as <color=red> are kept in the string, not interpreted.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
};

// A picture. Fill amount (for bars drawn by filling) stays within 0..1. With an alpha hit threshold above 0,
// taps pass through where the picture's alpha is below it.
class Image : public Graphic {
public:
    SpriteRef sprite;
    float alphaHitTestMinimumThreshold = 0;

    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);

    // Sets the sprite of that exact name from the list, or of the first name that contains `part`; with no match
    // the image keeps its sprite and false comes back.
    bool SetSpriteByName(const std::vector<SpriteRef>& list, std::string_view name);
    bool SetSpriteContaining(const std::vector<SpriteRef>& list, std::string_view part);

    bool TakesTapAt(Vector2 uv) const override;

private:
    float m_fillAmount = 1;
};

}  // namespace engine
