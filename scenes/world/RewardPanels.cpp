// The main menu's reward panels: the components in the menu's order on the rewards object and the canvas their
// panels share, above the menu's canvas and its extra-crates canvas.
#include "scenes/world/RewardPanels.h"

#include "app/services/NotificationResponseHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/UiBuild.h"
#include "scenes/world/LootScenes.h"
#include "scenes/world/RewardPanelParts.h"

namespace reward_panels {

namespace {
// Above the extra crates' canvas (the menu's order + 1), below the toasts.
constexpr int kRewardPanelsOrder = ui_build::kMainMenuOrder + 2;
}  // namespace

// The order of calls counts twice: components land on the rewards object in this order, and panels
// added later to the shared canvas lie above earlier ones. The shared canvas is a child of the
// rewards object and goes with it. The daily reward gets no panels canvas because it builds on the
// menu alone.
void AddMainMenuRewards(engine::GameObject& rewards, engine::GameObject& menuCanvas) {
    auto& panels = ui_build::CanvasObject("MainMenuRewardsCanvas", kRewardPanelsOrder, &rewards.transform());
    engine::Transform& menu = menuCanvas.transform();
    AddRewardCrates(rewards, menu, panels.transform());
    loot_scenes::AddExtraRewardCrates(rewards);
    AddAttendance(rewards, menu, panels.transform());
    AddFreeRewards(rewards, menu, panels.transform());
    AddDailyReward(rewards, menu);
    rewards.AddComponent<NotificationResponseHandler>();
}

// The default text and font size stand in the header's declaration; repeating them here would not
// compile.
engine::Text* Label(const std::string& name, engine::Transform& parent, engine::Vector2 position, engine::Vector2 size,
                    std::string text, int fontSize) {
    return ui_build::AddText(ui_build::RectObject(name, parent, position, size), std::move(text), fontSize);
}

engine::Image* Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, engine::Color colour) {
    return ui_build::AddImage(ui_build::RectObject(name, parent, position, size), colour, false);
}

// Keeps its image open to taps, unlike Picture, because the button needs it to be hit. Create it
// before its panel, or it would cover the panel and take its taps.
engine::Button* Background(const std::string& name, engine::Transform& parent) {
    auto& object = ui_build::FullScreenObject(name, parent);
    ui_build::AddImage(object, kDimColour);
    return object.AddComponent<engine::Button>();
}

engine::Button* NamedButton(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                            engine::Vector2 size, std::string label, const std::string& labelName) {
    engine::Button* button = ui_build::AddButton(name, parent, position, size, std::move(label));
    // Relies on AddButton making the label its first child, even when the text is empty. Callers
    // that fetch child 0 rely on the same order.
    button->transform().GetChild(0)->gameObject().SetName(labelName);
    return button;
}

// The result keeps the order and length of `kinds`, repeats included, so both can share an index.
// An empty span gives an empty list.
std::vector<engine::SpriteRef> ItemSprites(std::span<const loot::LootItems> kinds) {
    std::vector<engine::SpriteRef> sprites;
    for (loot::LootItems kind : kinds) sprites.push_back(engine::MakeSprite(std::string(loot::Name(kind))));
    return sprites;
}

}  // namespace reward_panels
