// The pause menu's equipment tab: the overview's fourteen blocks (each the button that opens its list), the
// seven lists with their row templates, message texts and info panels, the sword special-attack grid with its
// level bar, and the picture sets, each with a named stand-in per name the menu looks up.
#include "menus/PauseMenu.h"
#include "menus/PauseMenuAbilityItemBlock.h"
#include "menus/PauseMenuBulletItemBlock.h"
#include "menus/PauseMenuElixirItemBlock.h"
#include "menus/PauseMenuSpecialAttackItemBlock.h"
#include "menus/PauseMenuSwordItemBlock.h"
#include "menus/PointerClickTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/ui/LayoutGroup.h"
#include "player/SwordSpecialAttacks.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"
#include "scenes/hud/HudPauseMenuParts.h"

namespace hud_parts::pause_menu {

namespace {

using Type = WeaponManager::WeaponType;

// Fill for the overview's blocks; the list rows and grid cells use the slightly lighter kRowColor
// below.
constexpr engine::Color kBlockColor{0.15f, 0.15f, 0.2f, 1};
constexpr engine::Color kRowColor{0.2f, 0.2f, 0.25f, 1};
// Sword cards sit 250 apart in the overview, so a width of 220 leaves a 30 px gap. Widening the
// cards means moving the positions in AddOverview too.
constexpr engine::Vector2 kSwordCardSize{220, 150};
constexpr engine::Vector2 kBlockSize{150, 150};
// Also the size handed to the part fillers, which place a row's pictures and labels relative to
// its edges, so changing it moves them along.
constexpr engine::Vector2 kRowSize{700, 110};
constexpr engine::Vector2 kCellSize{100, 100};
// Lists on the left of a list page, their info panels on the right.
constexpr engine::Vector2 kListAt{-480, -40};
// With the centres given here the list spans x -840 to -120 and the info panel 10 to 830, inside
// the 1800 px wide panel that List makes. The 130 px between them is too narrow for the wider grid
// rows, which is why AddAbilitiesGrid moves its info panel.
constexpr engine::Vector2 kListSize{720, 660};
constexpr engine::Vector2 kInfoAt{420, -40};
constexpr engine::Vector2 kInfoSize{820, 660};
// The grid: rows of 60 px from the top of its content, the bar at their left.
constexpr float kGridRowHeight = 60;
// Height at which the row template sits. The level bar hangs from half a row higher, 310 + 30 =
// 340, so the two must change together.
constexpr float kGridTop = 310;
constexpr float kBarX = -400;

// Joins prefix, name and suffix into owned strings, in list order. The second argument is the
// prefix here: Names({"Level1"}, "Row") gives "RowLevel1". A suffix alone needs an empty prefix
// before it, as the costume icons do.
std::vector<std::string> Names(std::initializer_list<std::string_view> names, std::string_view prefix = {},
                               std::string_view suffix = {}) {
    std::vector<std::string> out;
    for (std::string_view name : names) out.push_back(engine::Str(prefix, name, suffix));
    return out;
}

// For the name tables of the item classes. Its second argument is a suffix, not a prefix as in the
// overload above; without one the names come out unchanged.
template <std::size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& names, std::string_view suffix = {}) {
    std::vector<std::string> out;
    for (std::string_view name : names) out.push_back(engine::Str(name, suffix));
    return out;
}

// The pictures of the sword special attacks: "None" and each kind's three attacks.
std::vector<std::string> SwordAttackNames() {
    // The result holds ten names: "None", then three for each of three kinds, the kind put
    // straight before the attack, as in "SwordThrustAttack" or "GreatSwordDragonBreath".
    // AddAbilitiesGrid skips "None" by this exact spelling when it makes the previews.
    std::vector<std::string> out{"None"};
    for (const auto& [kind, attacks] :
         {std::pair{"Sword", std::array<std::string_view, 3>{"ThrustAttack", "DragonWrath", "DimensionSlash"}},
          std::pair{"GreatSword", std::array<std::string_view, 3>{"ThrustAttack", "DragonBreath", "FierySlices"}},
          std::pair{"TwinSwords", std::array<std::string_view, 3>{"ThrustAttack", "DragonClaws", "PiercingDragon"}}})
        for (std::string_view attack : attacks) out.push_back(engine::Str(kind, attack));
    return out;
}

// A dark backdrop at 30% opacity. The list pages and info panels both pass active = false, so they
// are built complete but stay hidden until something activates them.
engine::GameObject& Panel(const std::string& name, engine::Transform& parent, engine::Vector2 at, engine::Vector2 size,
                          bool active = true) {
    auto& panel = ui_build::RectObject(name, parent, at, size);
    ui_build::AddImage(panel, engine::Color(0, 0, 0, 0.3f), false);
    panel.SetActive(active);
    return panel;
}

// Builds the button and its label but binds no click handler; the caller keeps the pointer in the
// menu.
engine::Button* Button(const std::string& name, engine::Transform& parent, engine::Vector2 at, std::string label,
                       engine::Vector2 size = {220, 80}) {
    return ui_build::AddButton(name, parent, at, size, std::move(label));
}

// A block or row: its own image takes the tap for its button; its parts let taps through.
engine::GameObject& Tappable(const std::string& name, engine::Transform& parent, engine::Vector2 at, engine::Vector2 size,
                             engine::Color color) {
    // Image and button go on the same object, and BlockAt adds the block component there as well.
    // AddOverview depends on this when it asks a block's own object for its button.
    auto& object = ui_build::RectObject(name, parent, at, size);
    ui_build::AddImage(object, color);
    object.AddComponent<engine::Button>();
    return object;
}

// An amber tint at 35% opacity over the whole block. The image component is switched off, not its
// object, so showing the selection means enabling the component again.
engine::Image* Selection(const std::string& name, engine::Transform& parent, engine::Vector2 size) {
    engine::Image* selected = AddPicture(name, parent, {0, 0}, size);
    selected->color = engine::Color(1, 0.8f, 0.2f, 0.35f);
    selected->SetEnabled(false);
    return selected;
}

// Serves both the overview card and the list row by measuring from the block's centre and edges.
// On a 220 x 150 card the clan pictures land at x -110 + 40 = -70 and the level picture at 70; on
// a 700 x 110 row they land at -310 and 310. The prefix keeps the part names of different blocks
// apart.
void FillSwordParts(PauseMenuSwordItemBlock& block, const std::string& prefix, engine::Vector2 size, bool marker) {
    engine::Transform& at = block.transform();
    block.SelectedImage = Selection(prefix + "SelectedImage", at, size);
    // Made before the clan symbol at the same spot. The symbol is 50 px against 70 here, so a 10
    // px border of background shows around it.
    block.ClanBackgroundImage = AddPicture(prefix + "ClanBackgroundImage", at, {-size.x / 2 + 40, 0}, {70, 70});
    block.ClanImage = AddPicture(prefix + "ClanImage", at, {-size.x / 2 + 40, 0}, {50, 50});
    block.SwordImage = AddPicture(prefix + "SwordImage", at, {0, 10}, {size.x / 2, size.y / 2});
    // 20 px shorter than the block, so its height follows the size passed in: 130 on a card, 90 on
    // a row.
    block.LevelImage = AddPicture(prefix + "LevelImage", at, {size.x / 2 - 40, 0}, {50, size.y - 20});
    block.LevelText = AddLabel(prefix + "LevelText", at, {0, -size.y / 2 + 20}, {size.x, 36}, {}, 22);
    // Without the marker, EquippedText is not assigned here.
    if (marker) block.EquippedText = AddLabel(prefix + "EquippedText", at, {0, size.y / 2 - 18}, {size.x, 30}, "EQUIPPED", 20);
}

// Picture, name and (for counted items) quantity of a block or row, named after the block and the field.
template <class Block>
void FillItemParts(Block& block, const std::string& prefix, engine::Vector2 size, bool quantity) {
    // Part positions are again taken from the block's height: the picture is 55% of it, 82.5 px in
    // a 150 px block and 55 px in a 100 px cell. The name is centred 30 px above the bottom edge
    // and the quantity 8 px above it, so the quantity fits beneath the name.
    engine::Transform& at = block.transform();
    block.SelectedImage = Selection(prefix + "SelectedImage", at, size);
    engine::Image* picture = AddPicture(prefix + "Image", at, {0, 12}, {size.y * 0.55f, size.y * 0.55f});
    // The elixir block calls its picture field ImageComponent and the other item blocks call it
    // Image. The choice has to be made with if constexpr, since the untaken branch names a field
    // of the other type and would otherwise have to compile for both.
    if constexpr (std::is_same_v<Block, PauseMenuElixirItemBlock>) block.ImageComponent = picture;
    else block.Image = picture;
    block.Name = AddLabel(prefix + "Name", at, {0, -size.y / 2 + 30}, {size.x, 28}, {}, 20);
    // Ability blocks are excluded at compile time, so passing quantity = true for one has no
    // effect. For the other types, a false quantity leaves the label unmade.
    if constexpr (!std::is_same_v<Block, PauseMenuAbilityItemBlock>)
        if (quantity) block.Quantity = AddLabel(prefix + "Quantity", at, {0, -size.y / 2 + 8}, {size.x, 24}, {}, 18);
}

// Pairs a name with a builder that fills the root object it is given. The builder can run after
// this function has returned, so it captures name, size and quantity by copy; capturing them by
// reference would leave it reading dead parameters.
template <class Block>
engine::Template RowTemplate(std::string name, engine::Vector2 size, bool quantity) {
    return {name, [name, size, quantity](engine::GameObject& root) {
                // The rect comes first because the size is set on it before the image, button and
                // block are added.
                auto* rect = root.AddComponent<engine::RectTransform>();
                rect->SetSizeDelta(size);
                ui_build::AddImage(root, kRowColor);
                // The row gets its button but no click handler; whoever makes a row from the
                // template has to bind one.
                root.AddComponent<engine::Button>();
                auto* block = root.AddComponent<Block>();
                // Sword rows have the equipped marker instead of a count, so the quantity flag is
                // ignored for them.
                if constexpr (std::is_same_v<Block, PauseMenuSwordItemBlock>) FillSwordParts(*block, name, size, true);
                else FillItemParts(*block, name, size, quantity);
            }};
}

// A moti slot whose first child is its glow, shown when the slot is made.
engine::Template MotiSlot(std::string name, engine::Color colour) {
    // The glow is 70 px behind a 60 px slot size, so it reaches 5 px past each side. Its whole
    // object is switched off, unlike the selection tint, where the component is.
    return {name, [name, colour](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>()->SetSizeDelta({60, 60});
                ui_build::AddImage(root, colour, false);
                AddPicture(name + "Glow", root.transform(), {0, 0}, {70, 70})->gameObject().SetActive(false);
            }};
}

// The grid's row: its level label, then a marker holder whose first child is the marker (hidden until the bar
// passes it, a little above the row's middle so that a bar ending at the row lights it), then the cells.
engine::Template GridRow() {
    // Every row made from this starts at the same height, kGridTop; the code that makes the rows
    // must then move each to its level's place.
    return {"AbilitiesLevelRow", [](engine::GameObject& root) {
                auto* rect = root.AddComponent<engine::RectTransform>();
                // 200 px wider than the list and shifted right by half of that. The row then spans
                // -360 to 560 in the content: the left edge stays where the list's is and all the
                // extra width goes to the right.
                rect->SetSizeDelta({kListSize.x + 200, kGridRowHeight});
                rect->SetAnchoredPosition({100, kGridTop});
                AddLabel("AbilitiesLevelRowLevelText", root.transform(), {-250, 0}, {160, 40}, {}, 22);
                // Positions here are relative to the row, which is shifted by 100, so the holder
                // subtracts that again: -500 in the row is -400 in the content, exactly on the
                // bar. Changing the row's x offset means changing this 100 too.
                auto& holder = ui_build::RectObject("AbilitiesLevelRowMarkerHolder", root.transform(), {kBarX - 100, 0},
                                                    {20, 20});
                // 10 px above the middle. For a row at 310 the marker is at 320, which a bar
                // hanging from 340 passes after 20 px, before it reaches the row's middle at 30
                // px.
                AddPicture("AbilitiesLevelRowMarker", holder.transform(), {0, 10}, {20, 20})->gameObject().SetActive(false);
            }};
}

// A list page's pieces: the panel, its content with a layout and (for four lists) the message text first.
struct ListParts {
    // Handed back so that each list builder can store the pieces in its own fields of the menu and
    // hang the info panel on the panel.
    engine::GameObject* panel = nullptr;
    engine::GameObject* content = nullptr;
    // Stays null for the character, costume and abilities lists, which pass no message name.
    engine::GameObject* message = nullptr;
};

// The name goes into the object names: "Sword" gives "EquipmentSwordListPanel" and
// "EquipmentSwordListScrollViewContent". The panel is built inactive, so no list shows when the
// page is first built.
ListParts List(const std::string& name, engine::Transform& page, const char* messageName, std::string messageText) {
    ListParts parts;
    parts.panel = &Panel(engine::Str("Equipment", name, "ListPanel"), page, {0, 0}, {1800, 740}, false);
    auto& content = ui_build::RectObject(engine::Str("Equipment", name, "ListScrollViewContent"), parts.panel->transform(),
                                         kListAt, kListSize);
    // Rows of 110 px with this gap repeat every 120 px. The abilities grid switches this layout
    // off again, because it places its rows itself.
    content.AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
    parts.content = &content;
    // Added before any row exists, so it is the content's first child. Code that empties the list
    // has to spare this object, as the menu keeps a pointer to it.
    if (messageName) parts.message = &AddLabel(messageName, content.transform(), {0, 0}, {kListSize.x, 60}, std::move(messageText))->gameObject();
    return parts;
}

// Hangs on the list's panel and not on its content, so the vertical layout does not arrange it as
// if it were a row. It has its own active flag, which starts off, so opening a list does not by
// itself show the details.
engine::GameObject& InfoPanel(const std::string& name, engine::GameObject& list) {
    return Panel(name, list.transform(), kInfoAt, kInfoSize, false);
}

// ---- the overview --------------------------------------------------------------------------------------------

template <class Block>
Block& BlockAt(const std::string& name, engine::Transform& parent, engine::Vector2 at, engine::Vector2 size) {
    // Returns the block component; its object already carries the image and button from Tappable.
    return *Tappable(name, parent, at, size, kBlockColor).AddComponent<Block>();
}

// The blocks are made first and stored in the menu, then the table further down reads them back to
// bind the clicks. A new block therefore needs its field assigned above the table and an entry in
// it, or its button does nothing.
void AddOverview(PauseMenu& menu, engine::GameObject& page) {
    auto& overview = ui_build::FullScreenObject("EquipmentPanel", page.transform());
    menu.EquipmentPanel = &overview;
    engine::Transform& at = overview.transform();
    // Captures by reference, which is fine because it is called only while this function runs.
    const auto sword = [&](const std::string& name, engine::Vector2 where) -> PauseMenuSwordItemBlock& {
        auto& block = BlockAt<PauseMenuSwordItemBlock>(name, at, where, kSwordCardSize);
        FillSwordParts(block, name, kSwordCardSize, true);
        return block;
    };
    menu.EquipmentKatanaBlock = &sword("EquipmentKatanaBlock", {-700, 200});
    menu.EquipmentGreatKatanaBlock = &sword("EquipmentGreatKatanaBlock", {-450, 200});
    menu.EquipmentDualKatanaBlock = &sword("EquipmentDualKatanaBlock", {-200, 200});
    // The type_identity argument carries the block type, so the lambda's template parameter is
    // deduced from it. Naming the type explicitly would need a call through template operator().
    const auto item = [&]<class Block>(std::type_identity<Block>, const std::string& name, engine::Vector2 where,
                                       bool quantity) -> Block& {
        auto& block = BlockAt<Block>(name, at, where, kBlockSize);
        FillItemParts(block, name, kBlockSize, quantity);
        return block;
    };
    using Ability = std::type_identity<PauseMenuAbilityItemBlock>;
    // Each ability block sits 210 px below the sword card of its kind, at the same x. Both are 150
    // px high, which leaves 60 px between them.
    menu.EquipmentKatanaAbilityBlock = &item(Ability{}, "EquipmentKatanaAbilityBlock", {-700, -10}, false);
    menu.EquipmentGreatKatanaAbilityBlock = &item(Ability{}, "EquipmentGreatKatanaAbilityBlock", {-450, -10}, false);
    menu.EquipmentDualKatanaAbilityBlock = &item(Ability{}, "EquipmentDualKatanaAbilityBlock", {-200, -10}, false);
    using Elixir = std::type_identity<PauseMenuElixirItemBlock>;
    // Two slots of one kind: they open with different list values, although AddElixirList builds a
    // single panel for both.
    menu.EquipmentElixirABlock = &item(Elixir{}, "EquipmentElixirABlock", {100, 200}, true);
    menu.EquipmentElixirBBlock = &item(Elixir{}, "EquipmentElixirBBlock", {300, 200}, true);
    using Item = std::type_identity<PauseMenuSpecialAttackItemBlock>;
    // The object names end in 1 and 2 while the fields end in A and B, so a search by object name
    // must use the digits.
    menu.EquipmentSpecialAttackABlock = &item(Item{}, "EquipmentSpecialAttackBlock1", {100, -10}, true);
    menu.EquipmentSpecialAttackBBlock = &item(Item{}, "EquipmentSpecialAttackBlock2", {300, -10}, true);
    using Bullet = std::type_identity<PauseMenuBulletItemBlock>;
    // Unlike the elixir and special-attack pairs, both bullet blocks pass the same value,
    // BulletsList, so the call itself does not say which of the two was tapped.
    menu.EquipmentBulletBlock1 = &item(Bullet{}, "EquipmentBulletBlock1", {100, -220}, true);
    menu.EquipmentBulletBlock2 = &item(Bullet{}, "EquipmentBulletBlock2", {300, -220}, true);
    // Character and costume reuse the ability block type, which has a picture and a name but gets
    // no quantity.
    menu.EquipmentCharacterBlock = &item(Ability{}, "EquipmentCharacterBlock", {600, 200}, false);
    menu.EquipmentCostumeBlock = &item(Ability{}, "EquipmentCostumeBlock", {600, -10}, false);

    // Each block opens the list of its kind and slot.
    const std::pair<engine::Component*, int> lists[] = {
        {menu.EquipmentKatanaBlock.get(), PauseMenu::KatanaList},
        {menu.EquipmentDualKatanaBlock.get(), PauseMenu::DualKatanaList},
        {menu.EquipmentGreatKatanaBlock.get(), PauseMenu::GreatKatanaList},
        {menu.EquipmentKatanaAbilityBlock.get(), PauseMenu::KatanaAbilitiesGrid},
        {menu.EquipmentDualKatanaAbilityBlock.get(), PauseMenu::DualKatanaAbilitiesGrid},
        {menu.EquipmentGreatKatanaAbilityBlock.get(), PauseMenu::GreatKatanaAbilitiesGrid},
        {menu.EquipmentElixirABlock.get(), PauseMenu::ElixirAList},
        {menu.EquipmentElixirBBlock.get(), PauseMenu::ElixirBList},
        {menu.EquipmentSpecialAttackABlock.get(), PauseMenu::SpecialAttackAList},
        {menu.EquipmentSpecialAttackBBlock.get(), PauseMenu::SpecialAttackBList},
        {menu.EquipmentBulletBlock1.get(), PauseMenu::BulletsList},
        {menu.EquipmentBulletBlock2.get(), PauseMenu::BulletsList},
        {menu.EquipmentCharacterBlock.get(), PauseMenu::CharacterList},
        {menu.EquipmentCostumeBlock.get(), PauseMenu::CostumeList},
    };
    // The handler copies the list value, since the loop variable is gone by the time of a click,
    // but holds the menu by reference. The menu must therefore outlive these handlers.
    for (const auto& [block, list] : lists)
        block->GetComponent<engine::Button>()->onClick.Add(
            &menu, std::function<void()>([&menu, list = list] { menu.OnEquipmentItemsPanelOpen(list); }));
    // The tutorial listens to these five after their click.
    for (engine::Component* block : {static_cast<engine::Component*>(menu.EquipmentElixirABlock.get()),
                                     static_cast<engine::Component*>(menu.EquipmentGreatKatanaBlock.get()),
                                     static_cast<engine::Component*>(menu.EquipmentSpecialAttackABlock.get()),
                                     static_cast<engine::Component*>(menu.EquipmentBulletBlock1.get()),
                                     static_cast<engine::Component*>(menu.EquipmentKatanaAbilityBlock.get())})
        block->gameObject().AddComponent<PointerClickTrigger>();
}

// ---- the lists and their info panels --------------------------------------------------------------------------

void AddSwordList(PauseMenu& menu, engine::GameObject& page) {
    // One panel serves the three sword kinds, which the overview opens with three different list
    // values. The heading is kept in the menu so that its text can change with the kind; "KATANA"
    // is what it starts with.
    ListParts list = List("Sword", page.transform(), "KatanaListMessageText", "No katana of this kind yet.");
    menu.EquipmentSwordListPanel = list.panel;
    menu.EquipmentSwordListScrollViewContent = list.content;
    menu.KatanaListMessageText = list.message;
    menu.EquipmentSwordListPanelHeading =
        AddLabel("EquipmentSwordListPanelHeading", list.panel->transform(), {-480, 330}, {600, 50}, "KATANA", 34);
    // The template's name is also the prefix of its parts, so a row's level label is
    // "SwordRowLevelText".
    menu.SwordItemBlock = RowTemplate<PauseMenuSwordItemBlock>("SwordRow", kRowSize, false);

    // Positions from here on are relative to the centre of the info panel, which is 820 x 660.
    engine::Transform& info = InfoPanel("SwordInfoPanel", *list.panel).transform();
    menu.SwordInfoPanelSwordImage = AddPicture("SwordInfoPanelSwordImage", info, {0, 200}, {300, 150});
    menu.SwordInfoPanelLevelText = AddLabel("SwordInfoPanelLevelText", info, {-200, 60}, {300, 40});
    menu.SwordInfoPanelSwordDurabilityText = AddLabel("SwordInfoPanelSwordDurabilityText", info, {-200, 0}, {300, 40});
    menu.SwordInfoPanelSwordAttackPowerText = AddLabel("SwordInfoPanelSwordAttackPowerText", info, {-200, -60}, {300, 40});
    // Starts as an empty holder; the three slot templates below are stored beside it and nothing
    // is made from them here.
    menu.SwordInfoPanelSwordMotiSlotsPanel = &ui_build::RectObject("SwordInfoPanelSwordMotiSlotsPanel", info, {200, 0}, {300, 80});
    // Equip and unequip share one spot, so whoever fills the panel must show one and hide the
    // other. The same holds for the other info panels that have both.
    menu.SwordInfoPanelEquipButton = Button("SwordInfoPanelEquipButton", info, {0, -250}, "EQUIP");
    menu.SwordInfoPanelUnequipButton = Button("SwordInfoPanelUnequipButton", info, {0, -250}, "UNEQUIP");
    menu.GreenMotiSlot = MotiSlot("GreenMotiSlot", engine::Color(0.2f, 0.8f, 0.3f));
    menu.BlueMotiSlot = MotiSlot("BlueMotiSlot", engine::Color(0.2f, 0.4f, 0.9f));
    menu.YellowMotiSlot = MotiSlot("YellowMotiSlot", engine::Color(0.95f, 0.85f, 0.2f));
}

// Serves both elixir slots; which one is being filled is known from the list value passed when the
// block was tapped, not from anything built here.
void AddElixirList(PauseMenu& menu, engine::GameObject& page) {
    ListParts list = List("Elixir", page.transform(), "ElixirListMessageText", "No elixirs in the satchel.");
    menu.EquipmentElixirListPanel = list.panel;
    menu.EquipmentElixirListScrollViewContent = list.content;
    menu.ElixirListMessageText = list.message;
    // The true asks for the quantity label, which the sword rows do without.
    menu.ElixirItemBlock = RowTemplate<PauseMenuElixirItemBlock>("ElixirRow", kRowSize, true);

    engine::Transform& info = InfoPanel("ElixirInfoPanel", *list.panel).transform();
    menu.ElixirInfoPanelElixirImage = AddPicture("ElixirInfoPanelElixirImage", info, {0, 200}, {150, 150});
    menu.ElixirInfoPanelDescriptionText = AddLabel("ElixirInfoPanelDescriptionText", info, {0, 20}, {760, 200}, {}, 22);
    menu.ElixirInfoPanelQuantityText = AddLabel("ElixirInfoPanelQuantityText", info, {0, -130}, {300, 40});
    menu.ElixirInfoPanelEquipButton = Button("ElixirInfoPanelEquipButton", info, {0, -250}, "EQUIP");
    menu.ElixirInfoPanelUnequipButton = Button("ElixirInfoPanelUnequipButton", info, {0, -250}, "UNEQUIP");
}

void AddSpecialAttackList(PauseMenu& menu, engine::GameObject& page) {
    ListParts list =
        List("SpecialAttack", page.transform(), "SpecialAttacksListMessageText", "No special-attack items in the satchel.");
    menu.EquipmentSpecialAttackListPanel = list.panel;
    menu.EquipmentSpecialAttackListScrollViewContent = list.content;
    menu.SpecialAttacksListMessageText = list.message;
    menu.SpecialAttackItemBlock = RowTemplate<PauseMenuSpecialAttackItemBlock>("SpecialAttackRow", kRowSize, true);

    engine::Transform& info = InfoPanel("SpecialAttacksInfoPanel", *list.panel).transform();
    menu.SpecialAttacksInfoPanelSpecialAttackImage =
        AddPicture("SpecialAttacksInfoPanelSpecialAttackImage", info, {0, 200}, {150, 150});
    menu.SpecialAttacksInfoPanelDescriptionText =
        AddLabel("SpecialAttacksInfoPanelDescriptionText", info, {0, 20}, {760, 200}, {}, 22);
    // The attack power text gets a parent row of its own, so the line can be hidden by
    // deactivating the text's parent while the rest of the panel stays. Attaching the text
    // straight to the panel would make that hide the panel itself.
    auto& powerRow = ui_build::RectObject("SpecialAttacksInfoPanelAttackPowerRow", info, {0, -110}, {400, 40});
    menu.SpecialAttacksInfoPanelAttackPowerText =
        AddLabel("SpecialAttacksInfoPanelAttackPowerText", powerRow.transform(), {0, 0}, {400, 40});
    menu.SpecialAttacksInfoPanelQuantityText = AddLabel("SpecialAttacksInfoPanelQuantityText", info, {0, -160}, {300, 40});
    menu.SpecialAttacksInfoPanelEquipButton = Button("SpecialAttacksInfoPanelEquipButton", info, {0, -250}, "EQUIP");
    menu.SpecialAttacksInfoPanelUnequipButton = Button("SpecialAttacksInfoPanelUnequipButton", info, {0, -250}, "UNEQUIP");
}

// Follows the pattern of the elixir and special-attack lists, with one panel for both bullet
// slots.
void AddBulletList(PauseMenu& menu, engine::GameObject& page) {
    ListParts list = List("Bullets", page.transform(), "BulletsListMessageText", "No bullets in the satchel.");
    menu.EquipmentBulletsListPanel = list.panel;
    menu.EquipmentBulletsListScrollViewContent = list.content;
    menu.BulletsListMessageText = list.message;
    menu.BulletItemBlock = RowTemplate<PauseMenuBulletItemBlock>("BulletRow", kRowSize, true);

    engine::Transform& info = InfoPanel("BulletsInfoPanel", *list.panel).transform();
    menu.BulletsInfoPanelBulletImage = AddPicture("BulletsInfoPanelBulletImage", info, {0, 220}, {150, 150});
    // Shorter than the other descriptions, 160 px instead of 200, and placed higher: it ends at y
    // -20, which clears the row of three figures whose top is at -40.
    menu.BulletsInfoPanelDescriptionText = AddLabel("BulletsInfoPanelDescriptionText", info, {0, 60}, {760, 160}, {}, 22);
    // The three figures are 200 px wide and 250 apart, leaving 50 px between neighbours.
    menu.BulletsInfoPanelAccuracyText = AddLabel("BulletsInfoPanelAccuracyText", info, {-250, -60}, {200, 40});
    menu.BulletsInfoPanelAttackPowerText = AddLabel("BulletsInfoPanelAttackPowerText", info, {0, -60}, {200, 40});
    menu.BulletsInfoPanelTriggerSpeedText = AddLabel("BulletsInfoPanelTriggerSpeedText", info, {250, -60}, {200, 40});
    menu.BulletsInfoPanelQuantityText = AddLabel("BulletsInfoPanelQuantityText", info, {0, -150}, {300, 40});
    menu.BulletsInfoPanelEquipButton = Button("BulletsInfoPanelEquipButton", info, {0, -250}, "EQUIP");
    menu.BulletsInfoPanelUnequipButton = Button("BulletsInfoPanelUnequipButton", info, {0, -250}, "UNEQUIP");
}

// Both lists pass no message name, and their panels have an equip button but no unequip button.
// Their rows come from AbilitiesItemBlock, which AddAbilitiesGrid sets later, so neither list can
// be filled until the whole page has been built.
void AddLookLists(PauseMenu& menu, engine::GameObject& page) {
    ListParts characters = List("Character", page.transform(), nullptr, {});
    menu.EquipmentCharacterListPanel = characters.panel;
    menu.EquipmentCharacterListScrollViewContent = characters.content;
    engine::Transform& character = InfoPanel("CharacterInfoPanel", *characters.panel).transform();
    menu.CharacterInfoPanelCharacterImage = AddPicture("CharacterInfoPanelCharacterImage", character, {0, 100}, {300, 300});
    menu.CharacterInfoPanelEquipButton = Button("CharacterInfoPanelEquipButton", character, {0, -250}, "EQUIP");

    ListParts costumes = List("Costume", page.transform(), nullptr, {});
    menu.EquipmentCostumeListPanel = costumes.panel;
    menu.EquipmentCostumeListScrollViewContent = costumes.content;
    engine::Transform& costume = InfoPanel("CostumeInfoPanel", *costumes.panel).transform();
    // Smaller and higher than the character picture: it ends at y 60, leaving room for the name at
    // 20 and the description below it.
    menu.CostumeInfoPanelCostumeImage = AddPicture("CostumeInfoPanelCostumeImage", costume, {0, 170}, {220, 220});
    menu.CostumeInfoPanelDescriptionName = AddLabel("CostumeInfoPanelDescriptionName", costume, {0, 20}, {600, 40});
    menu.CostumeInfoPanelDescriptionText = AddLabel("CostumeInfoPanelDescriptionText", costume, {0, -90}, {760, 160}, {}, 22);
    menu.CostumeInfoPanelEquipButton = Button("CostumeInfoPanelEquipButton", costume, {0, -250}, "EQUIP");
}

// The rows of the character and costume lists and the grid's cells are one template.
engine::Template AbilityBlock() {
    // The size and part prefix are fixed, so the builder needs no captures. All blocks made from
    // it have parts with the same names and must be told apart through their block component.
    return {"AbilityBlock", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>()->SetSizeDelta(kCellSize);
                ui_build::AddImage(root, kRowColor);
                root.AddComponent<engine::Button>();
                FillItemParts(*root.AddComponent<PauseMenuAbilityItemBlock>(), "AbilityBlock", kCellSize, false);
            }};
}

// Starts from the same list page as the others, then replaces its stacking with rows placed by
// level beside a vertical bar.
void AddAbilitiesGrid(PauseMenu& menu, engine::GameObject& page) {
    ListParts grid = List("Abilities", page.transform(), nullptr, {});
    menu.EquipmentAbilitiesListPanel = grid.panel;
    menu.EquipmentAbilitiesListScrollViewContent = grid.content;
    // The grid's rows are placed by their level, not stacked by a layout: the bar shares their content.
    grid.content->GetComponent<engine::VerticalLayoutGroup>()->SetEnabled(false);
    // The grid uses two templates: a row for each level, and a block for the cells that go into
    // the rows.
    menu.AbilitiesLevelGrid = GridRow();
    menu.AbilitiesItemBlock = AbilityBlock();

    engine::Transform& content = grid.content->transform();
    // Makes a bar of zero height whose length is set later. Rows going down from 310 in steps of
    // 60 have the third one at 190, so a bar hanging from 340 needs a height of 150 to reach its
    // middle.
    const auto bar = [&](const std::string& name, engine::Color colour) -> engine::RectTransform* {
        auto& object = ui_build::RectObject(name, content, {kBarX, kGridTop + kGridRowHeight / 2}, {16, 0});
        auto* rect = object.GetComponent<engine::RectTransform>();
        // Pivot at the top edge, so a growing height extends the bar downwards and its top stays
        // at 340. With a centred pivot it would grow both ways.
        rect->SetPivot({0.5f, 1});
        ui_build::AddImage(object, colour, false);
        return rect;
    };
    // The faint outer bar is made before the yellow inner one at the same place, so the inner one
    // follows it in the content.
    menu.AbilitiesPanelLevelBarOuter = bar("AbilitiesPanelLevelBarOuter", engine::Color(1, 1, 1, 0.2f));
    engine::RectTransform* inner = bar("AbilitiesPanelLevelBarInner", engine::Color(1, 0.92f, 0.016f, 1));
    menu.AbilitiesPanelLevelBarInner = inner;
    // The fill's fourth child is its tip, at its lower end.
    for (const char* part : {"LevelBarFill", "LevelBarGlow", "LevelBarEdge"})
        ui_build::FullScreenObject(part, inner->transform());
    // Must stay after the three full-size parts made by the loop: adding or removing one there
    // would change the tip's place among the children.
    auto& tip = ui_build::RectObject("LevelBarTip", inner->transform(), {0, 0}, {24, 24});
    // Anchored to the bottom centre of the fill, so the tip moves with the lower end whenever the
    // height changes, with no position to update.
    tip.GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    ui_build::AddImage(tip, engine::Color::White(), false);

    engine::GameObject& info = InfoPanel("AbilitiesInfoPanel", *grid.panel);
    // The grid's rows reach x 560 in the content, which is 80 in the panel. At the usual 420 the
    // info panel would start at 10 and cover their ends; at 560 it starts at 150.
    info.GetComponent<engine::RectTransform>()->SetAnchoredPosition({560, -40});
    engine::Transform& at = info.transform();
    menu.AbilitiesInfoPanelManaRequiredText = AddLabel("AbilitiesInfoPanelManaRequiredText", at, {-200, 40}, {200, 40});
    menu.AbilitiesInfoPanelAttackPowerText = AddLabel("AbilitiesInfoPanelAttackPowerText", at, {200, 40}, {200, 40});
    menu.AbilitiesInfoPanelLevelRequiredText = AddLabel("AbilitiesInfoPanelLevelRequiredText", at, {-200, -20}, {200, 40});
    menu.AbilitiesInfoPanelAwarenessRequiredText =
        AddLabel("AbilitiesInfoPanelAwarenessRequiredText", at, {200, -20}, {200, 40});
    // Three buttons share this spot, one for each state of an attack, so a single one should be
    // active at a time.
    menu.AbilitiesInfoPanelEquipButton = Button("AbilitiesInfoPanelEquipButton", at, {0, -250}, "EQUIP");
    menu.AbilitiesInfoPanelUnequipButton = Button("AbilitiesInfoPanelUnequipButton", at, {0, -250}, "UNEQUIP");
    menu.AbilitiesInfoPanelLockedButton = Button("AbilitiesInfoPanelLockedButton", at, {0, -250}, "LOCKED");
    for (const std::string& preview : SwordAttackNames()) {
        // "None" stands for no attack and gets no preview, which leaves nine.
        if (preview == "None") continue;
        // All previews lie on the same spot and start hidden. Each object is named after its
        // attack, so the one to show can be found by name.
        engine::Image* gif = AddPicture(preview, at, {0, 200}, {300, 160});
        gif->gameObject().SetActive(false);
        menu.AllSwordAbilitiesGIFObjects.push_back(&gif->gameObject());
    }
}

void AddPictureSets(PauseMenu& menu) {
    menu.AllSwordSprites = Sprites({"None", "DefaultSword", "Sword1", "Sword2", "Sword3", "Sword4", "GreatSword1",
                                    "GreatSword2", "GreatSword3", "GreatSword4", "DualSwords1", "DualSwords2",
                                    "DualSwords3", "DualSwords4"});
    // "NoClan" is in the symbol set alone; the backgrounds below have no entry for it.
    menu.AllClanSprites = Sprites({"NoClan", "Clan1Symbol", "Clan2Symbol", "Clan3Symbol", "Clan4Symbol"});
    menu.AllClanBackgroundSprites = Sprites({"Clan1Image", "Clan2Image", "Clan3Image", "Clan4Image"});
    // "Row" and "Strip" are prefixes in this overload, so the names are "RowNone", "RowLevel1" and
    // so on, and "StripNone", "StripLevel1" for the next set.
    menu.AllLevelSprites = Sprites(Names({"None", "Level1", "Level2", "Level3"}, "Row"));
    menu.AllLevelStripSprites = Sprites(Names({"None", "Level1", "Level2", "Level3"}, "Strip"));
    // Taken from the item class's own table, so a name added there appears here without a change.
    // The special-attack and bullet sets work the same way.
    menu.AllElixirSprites = Sprites(Names(Elixirs::kNames));
    menu.AllSwordAbilitiesIconSprites = Sprites(SwordAttackNames());
    menu.AllSwordAbilitiesSprites = Sprites(SwordAttackNames());
    menu.AllSpecialAttackIconSprites = Sprites(Names(Abilities::kNames));
    menu.AllSpecialAttackSprites = Sprites(Names(Abilities::kNames));
    menu.AllBulletsIconSprites = Sprites(Names(Bullets::kNames));
    menu.AllBulletsSprites = Sprites(Names(Bullets::kNames));
    const auto characters = Names({"Outsider", "EliteHunter", "WildHunter"});
    menu.AllCharacterIconSprites = Sprites(characters);
    menu.AllCharactersSprites = Sprites(characters);
    const auto costumes = Names({"Default", "WhiteLotus", "Matsunaga", "Fujiwara", "RisingDragon"});
    menu.AllCostumesSprites = Sprites(costumes);
    menu.AllCostumesIconSprites = Sprites(costumes);
    // The empty second argument skips the prefix, so the names become "DefaultNewIcon",
    // "WhiteLotusNewIcon" and so on.
    menu.AllCostumesNewIconSprites = Sprites(Names({"Default", "WhiteLotus", "Matsunaga", "Fujiwara", "RisingDragon"}, {}, "NewIcon"));
}

}  // namespace

// Run it once per menu: most fields are simply overwritten, but the attack previews are appended,
// so a second call would list them twice. The overview is built before the lists and so comes
// ahead of their panels among the page's children.
void AddEquipmentPage(PauseMenu& menu, engine::GameObject& page) {
    AddOneShotAnimator(page, "EquipmentTabPanel", {PauseMenu::kInventoryEnableAnimation.data()});
    menu.OnSwordItemBlockClickSound = engine::MakeAudioClip("OnSwordItemBlockClickSound", 0.2);
    AddOverview(menu, page);
    AddSwordList(menu, page);
    AddElixirList(menu, page);
    AddSpecialAttackList(menu, page);
    AddBulletList(menu, page);
    AddLookLists(menu, page);
    AddAbilitiesGrid(menu, page);
    AddPictureSets(menu);
}

}  // namespace hud_parts::pause_menu
