/*
 * Registers graphics with the UISystem while they are enabled, picks sprites from lists by name,
 * and decides whether an image takes a tap at a point.
 */
#include "platform/ui/Graphic.h"

#include "platform/math/Mathf.h"
#include "platform/ui/UISystem.h"

namespace engine {

SpriteRef MakeSprite(std::string name, std::function<float(Vector2)> alphaAt) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), std::move(alphaAt)});
}

SpriteRef FindSprite(const std::vector<SpriteRef>& list, std::string_view name) {
    for (const auto& s : list)
        if (s && s->name == name) return s;
    return nullptr;
}

// Case-sensitive, and the first match in list order wins: "btn" picks "btn_off" ahead of a later
// "btn". An empty part matches the first non-null sprite.
SpriteRef FindSpriteContaining(const std::vector<SpriteRef>& list, std::string_view part) {
    for (const auto& s : list)
        if (s && s->name.find(part) != std::string::npos) return s;
    return nullptr;
}

void Graphic::OnEnable() { UISystem::Enlist(UISystem::Get().graphics, this, m_registryIndex); }

void Graphic::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<UISystem>()) UISystem::Delist(ui->graphics, this, m_registryIndex);
}

void Image::SetFillAmount(float amount) { m_fillAmount = Mathf::Clamp01(amount); }

// On a miss the current sprite stays, so an unknown name never blanks the image.
bool Image::SetSpriteByName(const std::vector<SpriteRef>& list, std::string_view name) {
    SpriteRef found = FindSprite(list, name);
    if (!found) return false;
    sprite = std::move(found);
    return true;
}

bool Image::SetSpriteContaining(const std::vector<SpriteRef>& list, std::string_view part) {
    SpriteRef found = FindSpriteContaining(list, part);
    if (!found) return false;
    sprite = std::move(found);
    return true;
}

// The threshold tests the picture's own alpha, not the colour's: a faded-out image still takes taps, as on the
// phone.
bool Image::TakesTapAt(Vector2 uv) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    // Checked before the sprite, so a threshold above 1 refuses taps even when there is no sprite.
    if (alphaHitTestMinimumThreshold > 1) return false;
    if (!sprite) return true;
    // The bound is inclusive: at a threshold of 0.5, alpha 0.5 takes the tap and 0.49 does not.
    return sprite->AlphaAt(uv) >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
