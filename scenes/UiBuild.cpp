/*
 * Creates UI objects through the current engine and returns them for the caller to wire. The
 * larger builders are made of the smaller ones: a button is a placed rectangle with an image and a
 * stretched label, and a tab column is a run of buttons with optional highlights. Callers get
 * references or pointers to objects already placed under their parent.
 */
#include "scenes/UiBuild.h"

namespace ui_build {

engine::GameObject& CanvasObject(const std::string& name, int sortingOrder, engine::Transform* parent) {
    auto& object = engine::Engine::Current().CreateGameObject(name, parent);
    object.AddComponent<engine::RectTransform>();
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // A canvas under a parent needs the override for its own order to count; a root canvas has no
    // parent order to override.
    canvas->overrideSorting = parent != nullptr;
    return object;
}

engine::GameObject& RectObject(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                               engine::Vector2 size) {
    auto& object = engine::Engine::Current().CreateGameObject(name, &parent);
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::GameObject& FullScreenObject(const std::string& name, engine::Transform& parent) {
    auto& object = engine::Engine::Current().CreateGameObject(name, &parent);
    object.AddComponent<engine::RectTransform>()->StretchToParent();
    return object;
}

engine::Image* AddImage(engine::GameObject& object, engine::Color color, bool raycastTarget) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Text* AddText(engine::GameObject& object, std::string text, int fontSize) {
    auto* label = object.AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->raycastTarget = false;
    return label;
}

engine::Button* AddButton(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                          engine::Vector2 size, std::string label) {
    auto& object = RectObject(name, parent, position, size);
    // This image is what takes the tap: it keeps the default raycast target, while the label
    // stretched over it lets taps through.
    AddImage(object, engine::Color::White());
    auto* button = object.AddComponent<engine::Button>();
    AddText(FullScreenObject("Text", object.transform()), std::move(label));
    return button;
}

void AddMenuTabs(engine::Transform& menu, std::span<const MenuTab> tabs, engine::Vector2 first, engine::Vector2 size,
                 float step, engine::Color highlight) {
    // Tabs go down by lowering y: from y 200 with a step of 100 they sit at 200, 100 and 0. A step
    // smaller than the height would make them overlap.
    engine::Vector2 at = first;
    for (const MenuTab& tab : tabs) {
        engine::Button* button = AddButton(tab.name, menu, at, size, tab.label);
        // The tab is const, but its button member is a reference, so this writes into the caller's
        // own field.
        tab.button = button;
        if (tab.highlight) {
            // A child of the button at offset zero and of the same size, so it moves with it. It
            // is not hidden here.
            auto& image = RectObject(std::string(tab.name) + "SelectedImage", button->transform(), {0, 0}, size);
            AddImage(image, highlight, false);
            *tab.highlight = &image;
        }
        at.y -= step;
    }
}

// Keeps the order of the names, and repeats too; an empty list gives an empty vector.
std::vector<engine::SpriteRef> Sprites(const std::vector<std::string>& names) {
    std::vector<engine::SpriteRef> sprites;
    for (const std::string& name : names) sprites.push_back(engine::MakeSprite(name));
    return sprites;
}

std::vector<engine::SpriteRef> Sprites(std::initializer_list<std::string> names) {
    // The explicit vector selects the other overload. Passing the list itself would call this
    // function again without end.
    return Sprites(std::vector<std::string>(names));
}

}  // namespace ui_build
