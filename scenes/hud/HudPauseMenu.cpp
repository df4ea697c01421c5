// The pause menu on the HUD's "PauseMenuPanel": the menu with its close animation and back button, the menu bar
// of six tabs and their pages (equipment, faith tree, map, stats, options, quests), the faith tree's
// introduction panel, the camera touch pad, and the movable copies of the relocation layer.
#include "app/DropDownFucntionsForLocalization.h"
#include "app/SceneNames.h"
#include "menus/PauseMenMapPanelScript.h"
#include "menus/PauseMenu.h"
#include "menus/PauseMenuFaithTreePanelScript.h"
#include "menus/PauseMenuOptionsPanelScript.h"
#include "menus/PauseMenuQuestsPanelScript.h"
#include "menus/RelocateUIButtons.h"
#include "platform/animation/Animator.h"
#include "platform/input/TouchControls.h"
#include "platform/localization/Localization.h"
#include "platform/ui/LayoutGroup.h"
#include "player/HUDController.h"
#include "scenes/StatsSheet.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"
#include "scenes/hud/HudPauseMenuParts.h"

namespace hud_parts {

namespace pause_menu {

// Builds the pause menu onto a panel that the controls have already made, and hands the created
// objects to the scripts that run them. AddPauseMenu at the end drives the rest: touch pad, close
// animation, menu component, tab bar, one page per tab, then the relocation copies. The tab number
// ties the parts together, since it indexes the tab names, the selection images and the page
// panels alike. The touch pad has to come before the options page, which takes its reference from
// the HUD.
engine::Image* AddPicture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                          engine::Vector2 size) {
    return ui_build::AddImage(ui_build::RectObject(name, parent, position, size), engine::Color::White(), false);
}

engine::Text* AddLabel(const std::string& name, engine::Transform& parent, engine::Vector2 position, engine::Vector2 size,
                       std::string text, int fontSize) {
    return ui_build::AddText(ui_build::RectObject(name, parent, position, size), std::move(text), fontSize);
}

// All pages occupy the same rectangle, so each starts inactive; otherwise they would lie on top of
// one another when the menu is first shown.
engine::GameObject& AddPageArea(const std::string& name, engine::Transform& parent) {
    auto& page = ui_build::RectObject(name, parent, {0, -60}, {1800, 760});
    page.SetActive(false);
    return page;
}

}  // namespace pause_menu

namespace {

using namespace pause_menu;

constexpr float kCloseSeconds = 0.25f;
constexpr float kTouchPadSensitivity = 10;
// Indexed by tab number, so the order must agree with PauseMenu's tab constants and there must be
// at least kTabCount entries. Each entry is the visible label and also the start of object names,
// as in "MapTabButton" and "MapTabPanel".
constexpr const char* kTabs[] = {"Equipment", "FaithTree", "Map", "Stats", "Options", "Quests"};

// Idle, and the close animation whose end closes the menu; on real time, as the game stands still meanwhile.
void AddMenuAnimator(engine::GameObject& panel) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "PauseMenu";
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState close;
    // Taken from the menu's own constant, so that the state's name cannot drift from the one
    // PauseMenu uses.
    close.name = std::string(PauseMenu::kCloseAnimation);
    close.length = kCloseSeconds;
    // The event sits at 0.25 s, exactly the state's length, so it belongs to the last moment of
    // the animation. Its handler is given as a string: renaming it elsewhere would not be caught
    // by the compiler.
    close.events.push_back({kCloseSeconds, "OnCloseAnimationEnd", {}});
    layer.states = {idle, close};
    engine::AnimatorTransition back;
    // The layer received copies of both states, so their names can still be read here.
    back.from = close.name;
    back.to = idle.name;
    back.hasExitTime = true;
    back.duration = 0;
    layer.transitions.push_back(back);
    controller->layers.push_back(std::move(layer));
    auto* animator = panel.AddComponent<engine::Animator>();
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(std::move(controller));
}

// A button whose label is a text of its own name ("SoundButtonText").
engine::Button* NamedButton(const std::string& name, engine::Transform& parent, engine::Vector2 at, engine::Vector2 size,
                            std::string label, engine::Text** text = nullptr) {
    auto& object = ui_build::RectObject(name, parent, at, size);
    ui_build::AddImage(object, engine::Color::White());
    auto* button = object.AddComponent<engine::Button>();
    engine::Text* labelText = ui_build::AddText(ui_build::FullScreenObject(name + "Text", object.transform()), std::move(label), 28);
    // Only callers that change the label later pass a pointer; the others leave it null.
    if (text) *text = labelText;
    return button;
}

void AddMenuBar(PauseMenu& menu, engine::Transform& panel) {
    for (int tab = 0; tab < PauseMenu::kTabCount; ++tab) {
        const std::string name = engine::Str(kTabs[tab], "TabButton");
        // Tabs are 170 wide and 180 apart, which leaves a gap of 10: tab 0 stands at x = -560 and
        // tab 5 at -560 + 5 * 180 = 340.
        engine::Button* button = ui_build::AddButton(name, panel, {-560 + float(tab) * 180, 380}, {170, 70}, kTabs[tab]);
        engine::Image* selected = AddPicture(engine::Str(kTabs[tab], "TabSelectedImage"), button->transform(), {0, -40}, {170, 8});
        selected->color = engine::Color(1, 0.8f, 0.2f, 1);
        selected->gameObject().SetActive(false);
        // Pushed once per tab in tab order, so the position in this list is the tab number.
        menu.MenuBarSelectionImages.push_back(&selected->gameObject());
        // The tab number is captured by value, because the loop variable is gone by the time the
        // button is clicked. The menu is captured by reference and has to be alive whenever the
        // listener runs.
        button->onClick.Add(&menu, std::function<void()>([&menu, tab] { menu.OpenMenuItemPanel(tab); }));
        // The scene binds each page's own opening beside the tab's.
        void (PauseMenu::*opened)() = tab == PauseMenu::MapTab       ? &PauseMenu::OnMapPanelOpen
                                      : tab == PauseMenu::StatsTab   ? &PauseMenu::OnStatesPanelOpen
                                      : tab == PauseMenu::OptionsTab ? &PauseMenu::OnOptionsPanelOpen
                                      : tab == PauseMenu::QuestsTab  ? &PauseMenu::OnQuestsPanelOpen
                                                                     : nullptr;
        // The equipment and faith-tree tabs have no opening of their own, so opened is null for
        // them and they keep just the general listener.
        if (opened) button->onClick.Add(&menu, opened);
        // Only this tab carries a notification dot. It starts hidden, and the menu keeps the
        // object so that it can be switched on later.
        if (tab == PauseMenu::FaithTreeTab) {
            engine::Image* dot = AddPicture("FaithTreeNotificationIcon", button->transform(), {70, 25}, {22, 22});
            dot->color = engine::Color(1, 0, 0, 1);
            dot->gameObject().SetActive(false);
            menu.FaithTreeNotificationIcon = &dot->gameObject();
        }
    }
}

// Shown once, on its own canvas above the HUD; its close button removes it.
engine::Template FaithTreeIntroductionPanel() {
    // Nothing is built at this point: the template holds a name and a function, and the function
    // fills the root object it is given.
    return {"FaithTreeIntroductionPanel", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<engine::Canvas>()->sortingOrder = ui_build::kWorldPromptOrder;
                auto& backdrop = ui_build::FullScreenObject("FaithTreeIntroductionPanelBackdrop", root.transform());
                // Unlike the plain pictures, this image is left open to taps, so the dimmed
                // backdrop also keeps them from the controls below it.
                ui_build::AddImage(backdrop, engine::Color(0, 0, 0, 0.8f));
                AddLabel("FaithTreeIntroductionPanelText", root.transform(), {0, 60}, {1200, 200},
                         "The faith tree grows with every hunter you defeat.", 34);
                engine::Button* close = ui_build::AddButton("FaithTreeIntroductionPanelCloseButton", root.transform(),
                                                            {0, -200}, {240, 90}, "OK");
                // Destroying the root takes the canvas, the backdrop and this button with it. The
                // captured reference stays valid for as long as the button exists, since the
                // button is the root's child.
                close->onClick.Add(&root, std::function<void()>([&root] { engine::Destroy(&root); }));
            }};
}

void AddFaithTreePage(engine::GameObject& page) {
    // The table below pairs a name with a pointer to the matching list in this script, so one loop
    // can fill all the lists. A new branch needs a row there and a list of its own in the script.
    auto* tree = page.AddComponent<PauseMenuFaithTreePanelScript>();
    const struct {
        const char* boss;
        std::vector<engine::Ref<engine::GameObject>> PauseMenuFaithTreePanelScript::*phases;
    } branches[] = {
        {"SurdoiMi", &PauseMenuFaithTreePanelScript::SurdoiMiPhases},
        {"KotaroOyaji", &PauseMenuFaithTreePanelScript::KotaroOyajiPhases},
        {"KuroHadan", &PauseMenuFaithTreePanelScript::KuroHadanPhases},
        {"SakamotoRonin", &PauseMenuFaithTreePanelScript::SakamotoRoninPhases},
        {"YasukeMasashige", &PauseMenuFaithTreePanelScript::YasukeMasashigePhases},
        {"YasunaTadayuki", &PauseMenuFaithTreePanelScript::YasunaTadayukiPhases},
    };
    int column = 0;
    for (const auto& branch : branches) {
        for (int phase = 1; phase <= 3; ++phase) {
            // One column per branch, with the phases stacked upwards: the first column is at x =
            // -750 and the sixth at 750, while phases 1, 2 and 3 stand at y = -100, 50 and 200.
            engine::Image* node = AddPicture(engine::Str(branch.boss, "Phase", phase), page.transform(),
                                             {-750 + float(column) * 300, -250 + float(phase) * 150}, {120, 120});
            // Nodes start hidden and are stored in phase order, so phase 1 is at index 0 of its
            // list.
            node->gameObject().SetActive(false);
            (tree->*branch.phases).push_back(&node->gameObject());
        }
        ++column;
    }
}

void AddMapPage(engine::GameObject& page) {
    auto* map = page.AddComponent<PauseMenMapPanelScript>();
    map->MapImageComponent = AddPicture("MapImage", page.transform(), {0, 0}, {1400, 700});
    std::vector<std::string> levels;
    // The sprites follow the order of kLevels, so reordering the levels reorders the map pictures
    // too.
    for (std::string_view level : scene_names::kLevels) levels.emplace_back(level);
    map->mapSprites = Sprites(levels);
    // Added after the map picture so that it is drawn over it. Its position is relative to the
    // page, not to the picture, so moving the map means moving the marker as well.
    engine::Image* marker = AddPicture("MangleWoodsSilentBlade", page.transform(), {300, 120}, {60, 60});
    marker->color = engine::Color(1, 0, 0, 1);
    marker->gameObject().SetActive(false);
    map->MangleWoodsSilentBlade = &marker->gameObject();
}

// The toggles share one row, so only x varies. The box's own image takes the taps for the toggle.
engine::Toggle* GraphicsToggle(const std::string& name, engine::Transform& parent, float x, std::string label) {
    auto& object = ui_build::RectObject(name, parent, {x, 0}, {200, 80});
    ui_build::AddImage(object, engine::Color::White());
    auto* toggle = object.AddComponent<engine::Toggle>();
    ui_build::AddText(ui_build::FullScreenObject(name + "Label", object.transform()), std::move(label), 24);
    return toggle;
}

void AddOptionsPage(HUDController& hud, PauseMenu& menu, engine::GameObject& page) {
    auto* options = page.AddComponent<PauseMenuOptionsPanelScript>();
    menu.pauseMenuOptionsPanelScript = options;
    options->hudController = &hud;
    // Copied once, here: a touch pad assigned to the HUD afterwards would not reach the options
    // page.
    options->touchPad = hud.touchPad;
    engine::Transform& at = page.transform();

    // This one variable serves both buttons below, so its value has to be stored in a field before
    // the next NamedButton call overwrites it.
    engine::Text* text = nullptr;
    options->SoundButton = NamedButton("SoundButton", at, {-550, 250}, {240, 90}, "ON", &text);
    options->SoundButtonText = text;
    // NamedButton puts the image on the same object as the button, which is why it can be looked
    // up from there.
    options->SoundButtonImageComponent = options->SoundButton->GetComponent<engine::Image>();
    options->MusicButton = NamedButton("MusicButton", at, {-550, 130}, {240, 90}, "ON", &text);
    options->MusicButtonText = text;
    options->MusicButtonImageComponent = options->MusicButton->GetComponent<engine::Image>();
    options->SoundOnSprite = engine::MakeSprite("SoundOnSprite");
    options->SoundOffSprite = engine::MakeSprite("SoundOffSprite");
    options->MusicOnSprite = engine::MakeSprite("MusicOnSprite");
    options->MusicOffSprite = engine::MakeSprite("MusicOffSprite");

    auto& slider = ui_build::RectObject("cameraSensitivitySlider", at, {0, 250}, {460, 50});
    ui_build::AddImage(slider, engine::Color(1, 1, 1, 0.5f));
    options->cameraSensitivitySlider = slider.AddComponent<engine::Slider>();
    options->cameraSensitivitySliderDecreaseButton =
        ui_build::AddButton("cameraSensitivitySliderDecreaseButton", at, {-300, 250}, {80, 80}, "-");
    options->cameraSensitivitySliderIncreaseButton =
        ui_build::AddButton("cameraSensitivitySliderIncreaseButton", at, {300, 250}, {80, 80}, "+");

    auto& language = ui_build::RectObject("LanguageDropdown", at, {0, 130}, {460, 80});
    ui_build::AddImage(language, engine::Color::White());
    auto* dropdown = language.AddComponent<engine::Dropdown>();
    dropdown->captionText = AddLabel("LanguageDropdownLabel", language.transform(), {0, 0}, {440, 70});
    // The options keep the order of the language list, so an option's index is that language's
    // index in the list.
    dropdown->AddOptions(engine::Localization::Languages());
    language.AddComponent<DropDownFucntionsForLocalization>()->dropdown = dropdown;

    options->AchievementsButton = ui_build::AddButton("AchievementsButton", at, {550, 250}, {280, 90}, "ACHIEVEMENTS");
    options->GraphicsButton = ui_build::AddButton("GraphicsButton", at, {550, 130}, {280, 90}, "GRAPHICS");
    options->RelocateButton = ui_build::AddButton("RelocateButton", at, {550, 10}, {280, 90}, "MOVE BUTTONS");

    auto& graphics = ui_build::RectObject("GraphicsPanel", at, {0, -200}, {1300, 200});
    ui_build::AddImage(graphics, engine::Color(0, 0, 0, 0.4f), false);
    engine::Transform& switches = graphics.transform();
    // The five toggles are 200 wide and 250 apart, from x = -500 to 500; with their edges they
    // span 1200 of the panel's 1300.
    options->HighResolutionToggle = GraphicsToggle("HighResolutionToggle", switches, -500, "FULL RESOLUTION");
    options->BloomToggle = GraphicsToggle("BloomToggle", switches, -250, "BLOOM");
    options->ShadowsToggle = GraphicsToggle("ShadowsToggle", switches, 0, "SHADOWS");
    options->TextureToggle = GraphicsToggle("TextureToggle", switches, 250, "TEXTURES");
    options->FPSToggle = GraphicsToggle("FPSToggle", switches, 500, "60 FPS");
    options->GraphicsPanel = &graphics;
}

void AddQuestsPage(engine::GameObject& page) {
    auto* quests = page.AddComponent<PauseMenuQuestsPanelScript>();
    engine::Transform& at = page.transform();
    int row = 0;
    // Each string is both the object's name and the button's first label. The three lists of the
    // script grow together in this loop, so one index means the same quest in all of them.
    for (const char* quest : {"MainQuestButton", "WriterQuestButton", "GundanGhidQuestButton"}) {
        engine::Button* button = ui_build::AddButton(quest, at, {-600, 250 - float(row) * 110}, {460, 90}, quest);
        // Slightly larger than the 460 by 90 button and mostly transparent, so it frames and tints
        // the button. It takes no taps, so clicks still reach the button under it.
        engine::Image* selected = AddPicture(engine::Str(quest, "SelectedImage"), button->transform(), {0, 0}, {470, 100});
        selected->color = engine::Color(1, 0.8f, 0.2f, 0.35f);
        engine::Image* tick = AddPicture(engine::Str(quest, "Tick"), button->transform(), {200, 0}, {40, 40});
        quests->QuestButtons.push_back(button);
        quests->QuestButtonSelectedImages.push_back(&selected->gameObject());
        quests->QuestCheckboxTicks.push_back(&tick->gameObject());
        ++row;
    }
    quests->QuesttTitle = AddLabel("QuesttTitle", at, {300, 300}, {1000, 60}, {}, 36);
    auto& content = ui_build::RectObject("QuestDescriptionContent", at, {300, -60}, {1000, 600});
    content.AddComponent<engine::VerticalLayoutGroup>();
    quests->QuestDescription = AddLabel("QuestDescription", content.transform(), {0, 0}, {1000, 1200}, {}, 24);
}

// The movable copies stand where the real buttons stand, in the same full-screen frame.
void AddRelocationCopies(HUDController& hud) {
    // Without the relocation layer there is nowhere to put the copies, and the rest of the menu
    // works without them.
    engine::GameObject* layer = hud.MobileControlsForRelocating.get();
    if (!layer) return;
    engine::Transform& at = layer->transform();
    // A single reset button is shared: every copy made below gets a pointer to it.
    engine::Button* reset = ui_build::AddButton("RelocateResetButton", at, {-200, 380}, {240, 80}, "RESET");
    engine::Button* close = ui_build::AddButton("RelocateCloseButton", at, {100, 380}, {240, 80}, "DONE");
    close->onClick.Add(&hud, &HUDController::CloseRelocateButtons);
    using Buttons = RelocateUIButtons::UIButtons;
    // Some HUD fields hold the object itself and others a component on it. The component ones are
    // checked before gameObject() is called, so a missing button becomes a null entry and not a
    // crash.
    const std::pair<Buttons, engine::GameObject*> real[] = {
        {Buttons::AttackButton, hud.AttackButton.get()},
        {Buttons::DodgeButton, hud.DodgeButton ? &hud.DodgeButton->gameObject() : nullptr},
        {Buttons::SpecialAttackButton, hud.SpecialAttackButton.get()},
        {Buttons::ElixirButton, hud.ElixirButton.get()},
        {Buttons::SwordSpecialAttackButton, hud.SwordSpecialAttackButton.get()},
        {Buttons::LockOnButton, hud.LockOnButton ? &hud.LockOnButton->gameObject() : nullptr},
    };
    for (const auto& [kind, button] : real) {
        // A null entry gives a null rect, and the copy then falls back to a fixed place and a size
        // of 100 by 100.
        const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
        // A button another part has not placed yet gets its copy at the lock-on button's usual place.
        const engine::Vector2 where = rect ? rect->placeInParent() : engine::Vector2{860, -120};
        const engine::Vector2 size = rect ? rect->sizeDelta() : engine::Vector2{100, 100};
        auto& copy = ui_build::RectObject(engine::Str("Relocate", RelocateUIButtons::NameOf(kind)), at, where, size);
        ui_build::AddImage(copy, engine::Color(1, 1, 1, 0.7f));
        auto* relocate = copy.AddComponent<RelocateUIButtons>();
        // Tells the copy which real button it stands for; the object's name is derived from the
        // same value.
        relocate->UIButton = kind;
        relocate->ResetButton = reset;
    }
}

// The camera's touch pad takes no taps itself: it only holds the sensitivity the options page sets.
void AddTouchPad(HUDController& hud) {
    // When the touch controls are absent no pad is made, and the HUD's touchPad field is left as
    // it was.
    engine::GameObject* controls = hud.MobileControls.get();
    if (!controls) return;
    // At 960 wide and centred on x = 480, the pad runs from the middle of the screen to x = 960,
    // the right half of a 1920 by 1080 frame. It gets no image, so there is nothing on it for a
    // tap to hit.
    auto& pad = ui_build::RectObject("TouchPad", controls->transform(), {480, 0}, {960, 1080});
    hud.touchPad = pad.AddComponent<engine::TouchPad>();
    hud.touchPad->sensitivity = kTouchPadSensitivity;
}

}  // namespace

void AddPauseMenu(HUDController& hud) {
    engine::GameObject* panel = hud.PauseMenuPanel.get();
    // The panel comes from AddControls. If that has not run, nothing is built here, not even the
    // touch pad.
    if (!panel) return;
    AddTouchPad(hud);
    AddMenuAnimator(*panel);
    auto* menu = panel->AddComponent<PauseMenu>();
    menu->hudController = &hud;
    // The back button is optional; without it the menu is still built, only with no listener for
    // going back.
    if (engine::Button* back = hud.PauseMenuBackButton.get()) back->onClick.Add(menu, &PauseMenu::GoBack);
    menu->FaithTreeIntroductionPanel = FaithTreeIntroductionPanel();

    engine::Transform& at = panel->transform();
    AddMenuBar(*menu, at);
    for (int tab = 0; tab < PauseMenu::kTabCount; ++tab) {
        engine::GameObject& page = AddPageArea(engine::Str(kTabs[tab], "TabPanel"), at);
        // Pages are stored in tab order, which is what lets the number passed to OpenMenuItemPanel
        // stand for both a tab and its page.
        menu->AllMenuItemsPanels.push_back(&page);
        switch (tab) {
            case PauseMenu::EquipmentTab: AddEquipmentPage(*menu, page); break;
            case PauseMenu::FaithTreeTab: AddFaithTreePage(page); break;
            case PauseMenu::MapTab: AddMapPage(page); break;
            case PauseMenu::StatsTab: ui_build::AddStatsSheet(page); break;
            case PauseMenu::OptionsTab: AddOptionsPage(hud, *menu, page); break;
            case PauseMenu::QuestsTab: AddQuestsPage(page); break;
            // A tab with no case here would still get its button and an empty page, so the lists
            // stay aligned.
            default: break;
        }
    }
    // Reads the places and sizes of the real buttons at this moment, so buttons placed or moved
    // later are not followed by their copies.
    AddRelocationCopies(hud);
}

}  // namespace hud_parts
