// The loot chest's template. Its canvas holds the loot button, the three item panels (each: the item's image,
// its text, the Equip and the Double button, in that order) and the okay button.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/effects/Effects.h"
#include "platform/ui/Sprite.h"
#include "scenes/UiBuild.h"
#include "scenes/world/LootScenes.h"
#include "world/LootItems.h"
#include "world/LootSystem.h"

namespace loot_scenes {

namespace {

using engine::Vector2;

// Every picture the table names, once.
std::vector<engine::SpriteRef> ItemSprites() {
    std::vector<engine::SpriteRef> sprites;
    // Walks the kinds by number, so the enum's values must run from 0 to kKindCount - 1 without
    // gaps.
    for (int value = 0; value < loot::kKindCount; ++value) {
        const std::string_view picture = loot::Info(loot::LootItems(value)).picture;
        // A kind without a picture adds nothing, so a position in the result is not a kind's
        // number. Pictures "A", "", "A", "B" give just A and B; a sprite has to be found by its
        // name.
        if (picture.empty()) continue;
        bool known = false;
        for (const auto& s : sprites) known = known || s->name == picture;
        if (!known) sprites.push_back(engine::MakeSprite(std::string(picture)));
    }
    return sprites;
}

// Builds one item panel with its children in a fixed order: image, text, equip button, double
// button.
engine::GameObject& ItemPanel(const std::string& name, engine::Transform& canvas, Vector2 position) {
    auto& panel = ui_build::RectObject(name, canvas, position, {420, 520});
    ui_build::AddImage(panel, engine::Color(0.12f, 0.1f, 0.08f, 0.9f), false);
    ui_build::AddImage(ui_build::RectObject("ItemImage", panel.transform(), {0, 90}, {220, 220}), engine::Color::White(),
                       false);
    ui_build::AddText(ui_build::RectObject("ItemText", panel.transform(), {0, -60}, {400, 80}), "", 28);
    for (const char* button : {"EquipButton", "DoubleButton"}) {
        // The loop variable is a character pointer, so it is wrapped in a string_view to compare
        // the text and not the addresses.
        const bool equip = std::string_view(button) == "EquipButton";
        // Both buttons take the same place and start hidden; whoever shows one must keep the other
        // off, or they overlap.
        ui_build::AddButton(button, panel.transform(), {0, -180}, {260, 90}, equip ? "EQUIP" : "DOUBLE")
            ->gameObject()
            .SetActive(false);
    }
    return panel;
}

}  // namespace

// Fills the root with a LootSystem and the objects it refers to. An engine must be current,
// because the plain child objects are created through it.
void BuildLootChest(engine::GameObject& root) {
    engine::Engine& e = engine::Engine::Current();
    auto* chest = root.AddComponent<LootSystem>();

    auto& vfx = e.CreateGameObject("VFX", &root.transform());
    vfx.AddComponent<engine::ParticleSystem>();
    chest->VFX = vfx;

    // The okay sound sits on a child object of its own that starts switched off, so it can be
    // turned on apart from the chest and its canvas.
    auto& okaySound = e.CreateGameObject("AudioSourceObjectForOkayButtonSound", &root.transform());
    okaySound.AddComponent<engine::AudioSource>()->clip = engine::MakeAudioClip("OkayButtonSound", 0.4);
    okaySound.SetActive(false);
    chest->AudioSourceObjectForOkayButtonSound = okaySound;

    auto& canvas = ui_build::CanvasObject("Canvas", ui_build::kWorldPromptOrder, &root.transform());
    chest->Canvas = canvas;
    // This is the one direct child of the canvas that is not switched off itself below, so turning
    // the canvas on shows the loot button alone.
    chest->InteractButton = ui_build::AddButton("InteractButton", canvas.transform(), {0, 0}, {140, 140}, "LOOT");
    // Panels 420 wide stand 480 apart, which leaves gaps of 60 between them.
    chest->Item1Panel = ItemPanel("Item1Panel", canvas.transform(), {-480, 120});
    chest->Item2Panel = ItemPanel("Item2Panel", canvas.transform(), {0, 120});
    chest->Item3Panel = ItemPanel("Item3Panel", canvas.transform(), {480, 120});
    chest->OkayButton = ui_build::AddButton("OkayButton", canvas.transform(), {0, -330}, {300, 110}, "OKAY");
    chest->LootItemsSprites = ItemSprites();
    // Shown by the chest as the player comes and as it opens.
    for (engine::GameObject* hidden : {chest->Item1Panel.get(), chest->Item2Panel.get(), chest->Item3Panel.get(),
                                       &chest->OkayButton->gameObject(), &canvas})
        hidden->SetActive(false);
}

}  // namespace loot_scenes

namespace templates {

// The name is moved into the template and the builder captures nothing, so chests made under
// different names are built alike.
engine::Template LootItem(std::string name) {
    return {std::move(name), [](engine::GameObject& root) { loot_scenes::BuildLootChest(root); }};
}

}  // namespace templates
