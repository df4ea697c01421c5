// The smith's body, prompt and shop menu: tabs on the left, the description above, one page at a time in the
// middle; the upgrade and repair pages with their sword lists. Laid out for the game's smallest screen, 80 % of
// the default 2400 x 1080.
#include <string>
#include <vector>

#include "menus/PauseMenuSwordItemBlock.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "progression/RepairMenuSwordItemBlock.h"
#include "progression/SmithyAnimationEvents.h"
#include "progression/SmithyShop.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"
#include "scenes/progression/SmithyParts.h"

using engine::Color;
using engine::Vector2;
using ui_build::AddButton;
using ui_build::AddImage;
using ui_build::AddText;
using ui_build::RectObject;
using ui_build::Sprites;

namespace smithy_parts {

namespace {

// The backdrop has an alpha of 0.96, so a trace of the scene shows through the menu, while pages
// and rows are opaque. kHighlight is half transparent because the upgrade row lays it over its
// whole surface, where an opaque colour would hide the row's own.
const Color kMenuColour(0.06f, 0.05f, 0.05f, 0.96f);
const Color kPageColour(0.13f, 0.11f, 0.1f, 1);
const Color kRowColour(0.22f, 0.2f, 0.18f, 1);
const Color kHighlight(1, 0.75f, 0.3f, 0.5f);
const Color kDot(1, 0.2f, 0.2f, 1);

constexpr float kTabsX = -820;
constexpr Vector2 kTabSize{240, 100};
// The upgrade, trade and repair pages share this place and size, so two shown together would
// overlap. Measured from the middle, a page runs across from 130 - 790 = -660 to 920, and the tabs
// end at -820 + 120 = -700, which leaves a gap of 40. Widening either means moving the other.
constexpr Vector2 kPageAt{130, -40};
constexpr Vector2 kPageSize{1580, 760};
constexpr Vector2 kListAt{0, -60};
constexpr Vector2 kListSize{1500, 620};
constexpr Vector2 kRowSize{1400, 86};

// Returns the page without hiding it. The trade page must be inactive before its component is
// added, so AddTradePage builds that frame itself at the same kPageAt and kPageSize.
engine::GameObject& Page(const std::string& name, engine::Transform& menu) {
    auto& page = RectObject(name, menu, kPageAt, kPageSize);
    AddImage(page, kPageColour);
    return page;
}

// Both tutorial hands get the same two states, named by SmithyShop's constant where the shop has
// one, so that a Play call with that constant finds its state. Nothing is started here; a caller
// that wants the loop at once plays it on the returned animator.
engine::Animator* Hand(engine::GameObject& hand, const std::string& name) {
    return hud_parts::AddAnimator(hand, name, {{"Idle", true}, {SmithyShop::kScaleUpAndDownLoop, true}}, {});
}

void AddTabs(engine::Transform& menu, SmithyShop& shop) {
    // AddMenuTabs fills the shop's button fields through these entries. The selected images go in
    // as pointers because a tab may lack one: EXIT leads to no page that could stay selected, so
    // it passes nullptr.
    const ui_build::MenuTab tabs[] = {
        {"UpgradeButton", "UPGRADE", shop.UpgradeButton, &shop.UpgradeButtonSelectedImage},
        {"TradeButton", "TRADE", shop.TradeButton, &shop.TradeButtonSelectedImage},
        {"RepairButton", "REPAIR", shop.RepairButton, &shop.RepairButtonSelectedImage},
        {"SmithyExitButton", "EXIT", shop.ExitButton, nullptr},
    };
    ui_build::AddMenuTabs(menu, tabs, {kTabsX, 260}, kTabSize, 120, kHighlight);
    // Needs the tabs built first, since the dot hangs under shop.RepairButton, which is empty
    // until then. On the 240 x 100 tab it covers 85 to 115 across and 23 to 53 up, so it sits in
    // the upper right corner and rises 3 above the edge.
    shop.RepairNotificationImage =
        &Picture("RepairNotificationImage", shop.RepairButton->transform(), {100, 38}, {30, 30}, kDot)->gameObject();
}

// Three category buttons over a list whose first child is its message line.
struct ListParts {
    engine::GameObject* content = nullptr;
    engine::Text* message = nullptr;
};

// Shared by the upgrade and repair pages. The prefix keeps their object names apart, and `buttons`
// points at the page's own fields, which are filled here. Its order must match `labels` and
// `names`: katana, dual katana, great katana. A swapped pair would still compile but wire a
// category to the wrong button.
ListParts AddList(engine::Transform& parent, const std::string& prefix, std::array<engine::Ref<engine::Button>*, 3> buttons) {
    const char* labels[] = {"KATANA", "DUAL KATANA", "GREAT KATANA"};
    const char* names[] = {"KatanaCategoryButton", "DualKatanaCategoryButton", "GreatKatanaCategoryButton"};
    for (int i = 0; i < 3; ++i)
        *buttons[std::size_t(i)] = AddButton(prefix + names[i], parent, {-560.f + 300.f * float(i), 330}, {280, 70}, labels[i]);
    // The layout group places the children, so rows can be added without a position. With the
    // message line taking its space, the heights add up to 8 + 60 + 5 x (8 + 86) = 538 of the 620
    // available; a sixth row would end at 632.
    auto& content = RectObject(prefix + "SwordListScrollViewContent", parent, kListAt, kListSize);
    auto* layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->padding.top = 8;
    layout->childAlignment = engine::ChildAlignment::UpperCenter;
    ListParts parts;
    parts.content = &content;
    // Created before any row exists, which makes it the first child and puts it at the top of the
    // column. The position {0, 0} has no weight here, as the layout decides it.
    parts.message = Label(prefix + "MessageText", content.transform(), {0, 0}, "", {kRowSize.x, 60}, 28);
    return parts;
}

// A row: its own picture takes the tap for its button; its parts let taps through.
void RowFrame(engine::GameObject& root) {
    // A template's root arrives bare, unlike objects from RectObject, so it needs its own
    // RectTransform for the size. The trade page has a RowFrame and a kRowSize of its own; the
    // unnamed namespaces keep the two pairs apart.
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(kRowSize);
    AddImage(root, kRowColour);
    root.AddComponent<engine::Button>();
}

// The lambda builds the row's objects and hands them to the block's fields, so whoever fills a row
// goes through the block and needs no lookup by name. The block type is the pause menu's, so a
// change to its fields touches this row too.
engine::Template UpgradeRow() {
    return {"UpgradePanelSwordItemBlock", [](engine::GameObject& root) {
                RowFrame(root);
                auto* block = root.AddComponent<PauseMenuSwordItemBlock>();
                engine::Transform& at = root.transform();
                block->SelectedImage = Picture("SelectedImage", at, {0, 0}, kRowSize, kHighlight);
                // Turns off the picture alone and leaves its object active, so marking a row as
                // selected takes SetEnabled(true), not SetActive. It is made before the row's
                // other parts so that they draw over the highlight.
                block->SelectedImage->SetEnabled(false);
                block->ClanBackgroundImage = Picture("ClanBackgroundImage", at, {-640, 0}, {70, 70});
                block->ClanImage = Picture("ClanImage", at, {-640, 0}, {50, 50});
                block->SwordImage = Picture("SwordImage", at, {-350, 0}, {360, 70});
                block->LevelText = Label("LevelText", at, {100, 0}, "", {240, 50});
                block->LevelImage = Picture("LevelImage", at, {300, 0}, {60, 70});
                block->EquippedText = Label("EquippedText", at, {540, 0}, "EQUIPPED", {240, 50}, 22);
            }};
}

// Has the upgrade row's clan and sword places, but its level and equipped parts are moved left to
// make room for the repair price: the equipped text ends at 360 + 100 = 460, the coin starts at
// 520 and the price runs from 560 to 680, inside the row's edge at 700.
engine::Template RepairRow() {
    return {"RepairPanelSwordItemBlock", [](engine::GameObject& root) {
                RowFrame(root);
                auto* block = root.AddComponent<RepairMenuSwordItemBlock>();
                engine::Transform& at = root.transform();
                block->ClanBackgroundImage = Picture("ClanBackgroundImage", at, {-640, 0}, {70, 70});
                block->ClanImage = Picture("ClanImage", at, {-640, 0}, {50, 50});
                block->SwordImage = Picture("SwordImage", at, {-350, 0}, {360, 70});
                block->LevelText = Label("LevelText", at, {0, 0}, "", {200, 50});
                block->LevelImage = Picture("LevelImage", at, {160, 0}, {60, 70});
                block->LevelImage->sprite = engine::MakeSprite("RepairRowLevel");
                block->EquippedText = Label("EquippedText", at, {360, 0}, "EQUIPPED", {200, 50}, 22);
                Picture("RepairChingsIcon", at, {540, 0}, {40, 40}, Color(1, 0.85f, 0.2f, 1));
                block->ChingsText = Label("ChingsText", at, {620, 0}, "", {120, 50});
            }};
}

// A slot of the imprint: its colour in its name, its first child the infused moti, hidden until infused.
engine::Template MotiSlot(const char* name, Color colour) {
    // The colour is captured by value because the lambda is returned inside the template and
    // outlives this call. The slot shows it at 0.4 alpha and the moti at full strength, 56 wide in
    // 70, so a rim of 7 stays visible around an infused one.
    return {name, [colour](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>()->SetSizeDelta({70, 70});
                AddImage(root, colour.WithAlpha(0.4f), false);
                Picture("Moti", root.transform(), {0, 0}, {56, 56}, colour)->gameObject().SetActive(false);
            }};
}

// `colour` serves both as the name prefix and as the caption the player reads, so changing one
// changes the other. The quantity text is returned through the reference and is the button's
// child; at -30 with a height of 30 it ends at -45, flush with the button's lower edge.
engine::Button* MotiButton(const std::string& colour, engine::Transform& page, float x, engine::Ref<engine::Text>& quantity) {
    engine::Button* button = AddButton(colour + "MotiInfuseButton", page, {x, -250}, {180, 90}, colour);
    quantity = Label(colour + "MotiQuantityText", button->transform(), {0, -30}, "0", {160, 30}, 22);
    return button;
}

// A value "now" beside its "after" holder, which hides until all three slots are filled. Each object is named
// after its field.
struct ValueRow {
    // The four fields have the same type, so entries in the wrong order compile without a warning.
    // `now`, `panel` and `next` are object names; `label` is the text on screen.
    const char* label;
    const char* now;
    const char* panel;
    const char* next;
};

void AddValueRow(engine::Transform& page, const ValueRow& row, float y, engine::Ref<engine::Text>& now,
                 engine::Ref<engine::GameObject>& nextPanel, engine::Ref<engine::Text>& next) {
    Label(std::string(row.panel) + "Label", page, {80, y}, row.label, {240, 50});
    now = Label(row.now, page, {300, y}, "", {160, 50});
    // The next value's text is a child of this panel, so switching the panel off hides both, while
    // the label and the current value stay. The panel is left active here; hiding it is up to the
    // code that holds `nextPanel`.
    auto& panel = RectObject(row.panel, page, {520, y}, {220, 60});
    AddImage(panel, Color(0.2f, 0.5f, 0.2f, 0.5f), false);
    next = Label(row.next, panel.transform(), {0, 0}, "", {200, 50});
    nextPanel = &panel;
}

// The page holds two panels of its own full size, the sword list and the view of one sword. They
// cover the same area, so one has to be hidden while the other shows; the list is the one left
// visible here.
void AddUpgradePage(engine::Transform& menu, SmithyShop& shop) {
    auto& page = Page("UpgradePanel", menu);
    engine::Transform& p = page.transform();
    shop.UpgradePanel = &page;

    auto& listPanel = RectObject("SwordListPanel", p, {0, 0}, kPageSize);
    shop.SwordListPanel = &listPanel;
    const ListParts list = AddList(listPanel.transform(), "UpgradePanel",
                                   {&shop.UpgradePanelKatanaCategoryButton, &shop.UpgradePanelDualKatanaCategoryButton,
                                    &shop.UpgradePanelGreatKatanaCategoryButton});
    shop.UpgradePanelSwordListScrollViewContent = list.content;
    shop.UpgradePanelMessageText = list.message;
    shop.UpgradePanelSwordItemBlock = UpgradeRow();

    auto& view = RectObject("SwordUpgradePanel", p, {0, 0}, kPageSize);
    engine::Transform& v = view.transform();
    shop.SwordUpgradePanel = &view;
    // The view waits until a sword is chosen. Its fields are still filled below while it is
    // inactive, so the shop can write to them before it is shown.
    view.SetActive(false);
    shop.SwordUpgradePanelSwordPanelSwordImage = Picture("SwordUpgradePanelSwordPanelSwordImage", v, {-450, 140}, {420, 240});
    shop.SwordUpgradePanelSwordPanelLevelText = Label("SwordUpgradePanelSwordPanelLevelText", v, {-450, -10}, "", {200, 50});
    // Sized for three slots side by side: 3 x 70 + 2 x 20 = 250 of 300 across, and 5 + 70 = 75 of
    // 80 high. It starts empty; the slots come from the three MotiSlot templates set at the end of
    // this method.
    auto& slots = RectObject("SwordUpgradePanelSwordPanelMotiSlotsPanel", v, {-450, -110}, {300, 80});
    auto* slotRow = slots.AddComponent<engine::HorizontalLayoutGroup>();
    slotRow->spacing = 20;
    slotRow->padding.top = 5;
    slotRow->childAlignment = engine::ChildAlignment::UpperCenter;
    shop.SwordUpgradePanelSwordPanelMotiSlotsPanel = &slots;

    // The value rows are 80 apart, at 200, 120 and 40, and their panels are 60 high, which leaves
    // 20 between them. After the height come the three fields in the order current text, panel,
    // next text; the two texts share a type and could be swapped unnoticed.
    AddValueRow(v, {"LEVEL", "SwordUpgradePanelCurrentLevelText", "SwordUpgradePanelLevelNextValuePanel",
                    "SwordUpgradePanelNextLevelText"},
                200, shop.SwordUpgradePanelCurrentLevelText, shop.SwordUpgradePanelLevelNextValuePanel,
                shop.SwordUpgradePanelNextLevelText);
    AddValueRow(v, {"DURABILITY", "SwordUpgradePanelSwordCurrentDurabilityText", "SwordUpgradePanelDurabilityNextValuePanel",
                    "SwordUpgradePanelSwordNextDurabilityText"},
                120, shop.SwordUpgradePanelSwordCurrentDurabilityText, shop.SwordUpgradePanelDurabilityNextValuePanel,
                shop.SwordUpgradePanelSwordNextDurabilityText);
    AddValueRow(v, {"ATTACK", "SwordUpgradePanelSwordCurrentAttackPowerText", "SwordUpgradePanelAttackPowerNextValuePanel",
                    "SwordUpgradePanelSwordNextAttackPowerText"},
                40, shop.SwordUpgradePanelSwordCurrentAttackPowerText, shop.SwordUpgradePanelAttackPowerNextValuePanel,
                shop.SwordUpgradePanelSwordNextAttackPowerText);

    Label("SwordUpgradePanelChingsLabel", v, {200, 320}, "CHINGS", {160, 50});
    // Made before the balance text at the same spot, so the flash appears behind the digits. The
    // shop keeps the glow's animator rather than its object, since flashing means playing a state
    // on it.
    shop.SwordUpgradePanelChingsGlow = BalanceGlow("SwordUpgradePanelChingsGlow", v, {380, 320}, {200, 60})
                                           .GetComponent<engine::Animator>();
    shop.SwordUpgradePanelChingsText = Label("SwordUpgradePanelChingsText", v, {380, 320}, "", {200, 50});
    shop.SwordUpgradePanelChingsWatchAdButton =
        AddButton("SwordUpgradePanelChingsWatchAdButton", v, {640, 320}, {240, 70}, "WATCH AD");

    shop.GreenMotiInfuseButton = MotiButton("Green", v, -650, shop.GreenMotiQuantityText);
    shop.BlueMotiInfuseButton = MotiButton("Blue", v, -450, shop.BlueMotiQuantityText);
    shop.YellowMotiInfuseButton = MotiButton("Yellow", v, -250, shop.YellowMotiQuantityText);
    shop.ResetButton = AddButton("MotiResetButton", v, {-50, -250}, {160, 90}, "RESET");
    auto& infuseHand = Picture("InfuseButtonTutorialHand", v, {-650, -170}, {80, 80}, Color(1, 1, 1, 0.9f))->gameObject();
    // The loop is chosen at build time because this hand has one fixed place, over the green
    // button at x = -650. The menu's other hand is not started here.
    Hand(infuseHand, "InfuseButtonTutorialHand")->Play(SmithyShop::kScaleUpAndDownLoop);
    shop.InfuseButtonTutorialHand = &infuseHand;
    infuseHand.SetActive(false);

    engine::Button* upgrade = AddButton("SwordUpgradePanelUpgradeButton", v, {420, -220}, {320, 120}, "UPGRADE");
    shop.SwordUpgradePanelUpgradeButton = upgrade;
    shop.SwordUpgradePanelUpgradeButtonChingsValueText =
        Label("SwordUpgradePanelUpgradeButtonChingsValueText", upgrade->transform(), {0, -38}, "", {200, 34}, 22);
    // Over the purchase area; it takes no taps, as the button under it is shut while it shows.
    auto* marker = Picture("FullyUpgradedMarker", v, {420, -220}, {360, 140}, Color(0, 0, 0, 0.7f));
    // The text is a child of the marker and stretches with it, so both appear together. The marker
    // is 360 x 140 over a button of 320 x 120, so it reaches 20 past the sides and 10 past the top
    // and bottom.
    AddText(ui_build::FullScreenObject("FullyUpgradedMarkerText", marker->transform()), "FULLY UPGRADED");
    shop.FullyUpgradedMarker = &marker->gameObject();

    shop.GreenMotiSlot = MotiSlot("GreenMotiSlot", Color(0.2f, 0.8f, 0.3f, 1));
    shop.BlueMotiSlot = MotiSlot("BlueMotiSlot", Color(0.2f, 0.4f, 0.95f, 1));
    shop.YellowMotiSlot = MotiSlot("YellowMotiSlot", Color(0.95f, 0.85f, 0.2f, 1));
}

void AddRepairPage(engine::Transform& menu, SmithyShop& shop) {
    auto& page = Page("RepairPanel", menu);
    engine::Transform& p = page.transform();
    shop.RepairPanel = &page;
    // This page has no second view, so the list goes straight under the page. Its category buttons
    // end at 40 + 140 = 180 across, which leaves the right half of the same line for the balance
    // from 300 and the ad button from 520 to 760.
    const ListParts list = AddList(p, "RepairPanel",
                                   {&shop.RepairPanelKatanaCategoryButton, &shop.RepairPanelDualKatanaCategoryButton,
                                    &shop.RepairPanelGreatKatanaCategoryButton});
    shop.RepairPanelSwordListScrollViewContent = list.content;
    shop.RepairPanelMessageText = list.message;
    shop.RepairPanelSwordItemBlock = RepairRow();

    shop.SwordRepairPanelChingsGlow =
        BalanceGlow("SwordRepairPanelChingsGlow", p, {400, 330}, {200, 60}).GetComponent<engine::Animator>();
    shop.SwordRepairPanelChingsText = Label("SwordRepairPanelChingsText", p, {400, 330}, "", {200, 50});
    shop.RepairPanelChingsWatchAdButton = AddButton("RepairPanelChingsWatchAdButton", p, {640, 330}, {240, 70}, "WATCH AD");
}

}  // namespace

// ---- shared -------------------------------------------------------------------------------------------------------------

engine::Text* Label(const std::string& name, engine::Transform& parent, Vector2 at, std::string text, Vector2 size,
                    int fontSize) {
    // The default size and font size stand in the header's declaration and cannot be repeated
    // here. `text` is taken by value and moved on, so a temporary string is not copied again.
    return AddText(RectObject(name, parent, at, size), std::move(text), fontSize);
}

engine::Image* Picture(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size, Color colour) {
    // The last argument, false, is what makes the picture ignore taps. Rows depend on it: a tap on
    // a sword's picture must reach the button on the row's root.
    return AddImage(RectObject(name, parent, at, size), colour, false);
}

engine::GameObject& BalanceGlow(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size) {
    // The colour has an alpha of 0, so the glow is invisible until its animator plays the flash.
    // The animator must sit on this same object, because callers fetch it with GetComponent from
    // what is returned.
    auto& glow = Picture(name, parent, at, size, Color(1, 0.3f, 0.2f, 0))->gameObject();
    hud_parts::AddOneShotAnimator(glow, name, {SmithyShop::kEnableAndFadeOutOnce});
    return glow;
}

// ---- the smith -----------------------------------------------------------------------------------------------------------

void AddSmithyBody(engine::GameObject& smithObject, SmithyShop& shop) {
    engine::Engine& e = engine::Engine::Current();
    // Solid: the player touches it to get the prompt.
    auto* body = smithObject.AddComponent<engine::BoxCollider>();
    // The centre is half the height up, so the box stands on the object's origin and reaches from
    // 0 to 2.
    body->center = {0, 1, 0};
    body->size = {1, 2, 1};

    auto& model = e.CreateGameObject("SmithyModel", &smithObject.transform());
    model.AddComponent<engine::Renderer>()->material().name = "SmithyMaterial";
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "SmithyModel";
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    engine::AnimatorState hammer;
    hammer.name = "Hammering";
    hammer.loop = true;
    hammer.length = 2;
    // Times are seconds within the 2 second loop: sparks at 0.9, the blow's sound at 1.9, and so
    // on each time round. The names have to match what SmithyAnimationEvents, added to this same
    // model below, answers to.
    hammer.events = {{0.9f, "EnableSparkVFX", {}}, {1.9f, "PlayAudio", {}}};
    engine::AnimatorState idle;
    idle.name = SmithyAnimationEvents::kIdle;
    idle.loop = true;
    idle.length = 3;
    layer.states = {hammer, idle};
    // One Bool drives both directions, and it bears the same name as the idle state. When it is
    // true the If condition takes Hammering to idle; when it is false again, IfNot takes idle back
    // to Hammering.
    engine::AnimatorTransition rest;
    rest.from = "Hammering";
    rest.to = SmithyAnimationEvents::kIdle;
    rest.conditions = {{SmithyAnimationEvents::kIdle, engine::AnimatorConditionMode::If, 0}};
    engine::AnimatorTransition work;
    work.from = SmithyAnimationEvents::kIdle;
    work.to = "Hammering";
    work.conditions = {{SmithyAnimationEvents::kIdle, engine::AnimatorConditionMode::IfNot, 0}};
    layer.transitions = {rest, work};
    controller->layers.push_back(std::move(layer));
    engine::AnimatorParameter flag;
    flag.name = SmithyAnimationEvents::kIdle;
    flag.type = engine::AnimatorParameterType::Bool;
    controller->parameters.push_back(flag);
    // Comes after the layer and the parameter are in place, because the move leaves `controller`
    // empty and nothing can be added through it afterwards.
    model.AddComponent<engine::Animator>()->SetController(std::move(controller));

    auto* events = model.AddComponent<SmithyAnimationEvents>();
    auto& sparks = e.CreateGameObject("SparkVFX", &model.transform());
    sparks.transform().SetLocalPosition({0.4f, 0.8f, 0.5f});
    sparks.AddComponent<engine::ParticleSystem>();
    // Sparks and light both start hidden, so the forge is dark until a hammer blow. They are
    // children of the model and their positions are relative to it.
    sparks.SetActive(false);
    auto& light = e.CreateGameObject("Light", &model.transform());
    light.transform().SetLocalPosition({0.4f, 1, 0.5f});
    light.AddComponent<engine::Light>();
    light.SetActive(false);
    events->SparkVFX = &sparks;
    events->Light = &light;
    events->SoundEmitterPrefab = templates::AudioSourcePrefab();
    events->audioClips = {engine::MakeAudioClip("SmithyHammer1", 0.6), engine::MakeAudioClip("SmithyHammer2", 0.6),
                          engine::MakeAudioClip("SmithyHammer3", 0.7)};
    shop.OnSmithyShopOpenSound = engine::MakeAudioClip("OnSmithyShopOpenSound", 1);
    shop.OnSwordItemBlockClickSound = engine::MakeAudioClip("OnSwordItemBlockClickSound", 0.3);
}

void AddSmithyShopMenu(engine::GameObject& smithObject, SmithyShop& shop) {
    auto& canvas = ui_build::CanvasObject("SmithyCanvas", ui_build::kWorldPromptOrder, &smithObject.transform());
    shop.Canvas = &canvas;
    // The button is created before the notification bar because the bar is its child: it sits over
    // the button, from 85 to 135 where the button ends at 70, and disappears with it.
    shop.InteractButton = AddButton("SmithyInteractButton", canvas.transform(), {0, 0}, {140, 140}, "SMITH");
    // The smith's name over the prompt; hidden while the shop is open.
    shop.NotificationBar =
        &Label("NotificationBar", shop.InteractButton->transform(), {0, 110}, "Blacksmith", {300, 50})->gameObject();

    // Its own canvas, so that the shop shows whether or not the prompt does.
    auto& menuCanvas = ui_build::CanvasObject("SmithyShopMenuCanvas", ui_build::kWorldPromptOrder, &smithObject.transform());
    auto& menuObject = ui_build::FullScreenObject("SmithyShopMenu", menuCanvas.transform());
    AddImage(menuObject, kMenuColour);
    // The group on the menu's root covers the description, tabs and pages below it, so one alpha
    // fades the whole shop.
    shop.SmithyShopMenu = menuObject.AddComponent<engine::CanvasGroup>();
    engine::Transform& menu = menuObject.transform();
    shop.DescriptionText = Label("SmithyDescriptionText", menu, {130, 380}, "", {1500, 90}, 26);
    AddTabs(menu, shop);
    AddUpgradePage(menu, shop);
    shop.TradePanel = &AddTradePage(menu, kPageAt, kPageSize);
    AddRepairPage(menu, shop);

    // These lists are looked up by position, so the order matters: after "None" and the default
    // sword come four single, four great and four dual swords. The trade page repeats the same
    // order in its own list, and a new sword has to be added to both.
    shop.AllSwordSprites = Sprites({"None", "DefaultSword", "Sword1", "Sword2", "Sword3", "Sword4", "GreatSword1",
                                    "GreatSword2", "GreatSword3", "GreatSword4", "DualSwords1", "DualSwords2",
                                    "DualSwords3", "DualSwords4"});
    shop.AllClanSprites = Sprites({"NoClan", "Clan1Symbol", "Clan2Symbol", "Clan3Symbol", "Clan4Symbol"});
    // Has no entry for a missing clan, so its positions are one lower than in the symbol list:
    // Clan1Symbol is at 1 there, and Clan1Image is at 0 here.
    shop.AllClanBackgroundSprites = Sprites({"Clan1Image", "Clan2Image", "Clan3Image", "Clan4Image"});
    shop.AllLevelSprites = Sprites({"SmithyNone", "SmithyLevel1", "SmithyLevel2", "SmithyLevel3"});

    // Carried by the menu's canvas, beside the menu, so that the menu's fade does not fade it.
    auto& hand = Picture("SmithyTutorialHand", menuCanvas.transform(), {0, 0}, {90, 90}, Color(1, 1, 1, 0.9f))->gameObject();
    Hand(hand, "SmithyTutorialHand");
    shop.TutorialHand = &hand;
    hand.SetActive(false);
}

}  // namespace smithy_parts
