// The shrine's menu on its canvas: tabs on the left, the description above, one page at a time in the middle.
#include <array>
#include <string>

#include "app/LoadLevel.h"
#include "app/SliderOnPointerUpEvent.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "progression/FastTravelMapPanelScript.h"
#include "progression/PlayerLevelUpgradeSystem.h"
#include "progression/Shrine.h"
#include "progression/ShrineStatsAddButton.h"
#include "scenes/CombatTemplates.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"
#include "scenes/progression/ShrineParts.h"

using engine::Color;
using engine::Vector2;
using ui_build::AddButton;
using ui_build::AddImage;
using ui_build::AddText;
using ui_build::RectObject;

namespace shrine_parts {

namespace {

// The alpha of 0.96 lets a trace of the scene through the menu's background, while the pages' own
// colour is fully opaque.
const Color kMenuColour(0.05f, 0.04f, 0.06f, 0.96f);
const Color kPageColour(0.12f, 0.1f, 0.12f, 1);
const Color kHighlight(1, 0.8f, 0.3f, 0.5f);
const Color kDot(1, 0.2f, 0.2f, 1);

// The pages stand in the middle of the default screen; the tabs to their left.
constexpr Vector2 kPageCentre{0, -40};
// Around kPageCentre this spans -700 to 700 across and 340 down to -420. The description, centred
// at 430 and 120 high, ends at 370, so 30 stays free above a page. Positions inside a page count
// from the page's own centre, within 700 sideways and 380 up or down.
constexpr Vector2 kPageSize{1400, 760};
constexpr float kTabsX = -950;

// Makes the text on an object of its own and returns the text component, so that callers can store
// it straight in a field of the shrine or the level system. Values shown at run time start as an
// empty string; fixed captions pass their words here.
engine::Text* Label(const std::string& name, engine::Transform& parent, Vector2 position, std::string text = "",
                    Vector2 size = {300, 60}, int fontSize = 32) {
    return AddText(RectObject(name, parent, position, size), std::move(text), fontSize);
}

// A picture that takes no taps (highlights, dots, hints, the hand).
engine::GameObject& Picture(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size,
                            Color colour) {
    auto& object = RectObject(name, parent, position, size);
    AddImage(object, colour, false);
    return object;
}

// Every page gets the same centre and size, so the pages lie on top of one another. Nothing is
// hidden here: each builder stores its page in a panel field of the shrine, through which one of
// them can be picked.
engine::GameObject& Page(const std::string& name, engine::Transform& menu) {
    auto& page = RectObject(name, menu, kPageCentre, kPageSize);
    AddImage(page, kPageColour);
    return page;
}

// Takes the state's name from the Shrine's own constant, so the state built here and the one the
// shrine refers to cannot drift apart.
engine::Animator* GlowOnce(engine::GameObject& object, const std::string& name) {
    return hud_parts::AddOneShotAnimator(object, name, {Shrine::kEnableAndFadeOutOnce});
}

// Each row ties an object name and a caption to the shrine's fields for the button and its
// highlight. Exit opens no page and so has no highlight field, hence the nullptr.
void AddTabs(engine::Transform& menu, Shrine& shrine) {
    const ui_build::MenuTab tabs[] = {
        {"RestButton", "REST", shrine.RestButton, &shrine.RestButtonSelectedImage},
        {"ConvertUramiButton", "URAMI", shrine.ConvertUramiButton, &shrine.ConvertUramiButtonSelectedImage},
        {"LevelUpgradeButton", "LEVEL UP", shrine.LevelUpgradeButton, &shrine.LevelUpgradeButtonSelectedImage},
        {"FastTravelButton", "TRAVEL", shrine.FastTravelButton, &shrine.FastTravelButtonSelectedImage},
        {"ShrineExitButton", "EXIT", shrine.ExitButton, nullptr},
    };
    // This call must come before the notification dots, which are parented to the buttons it puts
    // into the shrine's fields; with those fields still empty, the lines below would dereference
    // nothing.
    ui_build::AddMenuTabs(menu, tabs, {kTabsX, 300}, {260, 120}, 150, kHighlight);
    // The dot sits in the tab's upper right corner: on a tab of 260 by 120 the corner is at (130,
    // 60), and a dot of 30 centred at (110, 45) reaches (125, 60). As a child of the button it
    // goes wherever the tab goes.
    shrine.ConvertUramiNotificationImage =
        &Picture("ConvertUramiNotificationImage", shrine.ConvertUramiButton->transform(), {110, 45}, {30, 30}, kDot);
    shrine.LevelUpgradeNotificationImage =
        &Picture("LevelUpgradeNotificationImage", shrine.LevelUpgradeButton->transform(), {110, 45}, {30, 30}, kDot);
}

// Lays out two columns, the Ki at hand on the left and the Ki a rest needs on the right, with the
// rest and ad buttons below. It only creates objects and hands them to the shrine; no click
// handler is attached here.
void AddRestPage(engine::Transform& menu, Shrine& shrine) {
    auto& page = Page("RestPanel", menu);
    engine::Transform& p = page.transform();
    shrine.RestPanel = &page;
    Label("ShrineCurrentKiLabel", p, {-300, 250}, "Ki");
    shrine.CurrentKiText = Label("ShrineCurrentKiText", p, {-300, 180}, "", {300, 80}, 48);
    // The glow has the place and size of the Ki value and starts fully transparent, so it stays
    // unseen until its animation gives it a colour.
    shrine.CurrentKiGlow = GlowOnce(Picture("CurrentKiGlow", p, {-300, 180}, {300, 80}, Color::Clear()), "CurrentKiGlow");
    shrine.CurrentKiElixer = Label("ShrineCurrentKiElixer", p, {-300, 80});
    Label("KiRequiredForRestingLabel", p, {300, 250}, "Ki to rest");
    shrine.KiRequiredForRestingText = Label("KiRequiredForRestingText", p, {300, 180}, "", {300, 80}, 48);
    engine::Button* rest = AddButton("RestPanelRestButton", p, {-250, -150}, {420, 150}, "REST");
    shrine.RestPanelRestButton = rest;
    // The cost is a child of the button, so it shows and hides with it. At -45 and 60 high it
    // covers -75 to -15, which ends exactly at the lower edge of the 150 high button and leaves
    // the caption's middle free.
    shrine.KiRequiredForRestingInButtonText = Label("KiRequiredForRestingInButtonText", rest->transform(), {0, -45});
    engine::Button* ad = AddButton("RestPanelWatchAdButton", p, {250, -150}, {420, 150}, "WATCH AD");
    shrine.RestPanelWatchAdButton = ad;
    shrine.KiGainOnWatchAdText = Label("KiGainOnWatchAdText", ad->transform(), {0, -45});
    shrine.KiFillRemainingTimeText = Label("KiFillRemainingTimeText", p, {0, -310}, "", {400, 60});
}

// Builds the page from the top down: the three counts, the two-sided bar, the slider that drives
// the conversion, then the ad button and the hint, which both start hidden.
void AddConversionPage(engine::Transform& menu, Shrine& shrine) {
    auto& page = Page("ConvertUramiPanel", menu);
    engine::Transform& p = page.transform();
    shrine.ConvertUramiPanel = &page;
    Label("CurrentUramiLabel", p, {-400, 280}, "Urami");
    shrine.CurrentUramiText = Label("CurrentUramiText", p, {-400, 220});
    Label("CurrentShinjuLabel", p, {0, 280}, "Shinju");
    shrine.CurrentShinjuText = Label("CurrentShinjuText", p, {0, 220});
    Label("RequiredUramiForShinjuLabel", p, {400, 280}, "Urami for a Shinju");
    shrine.RequiredUramiForShinjuText = Label("RequiredUramiForShinjuText", p, {400, 220});
    shrine.ShinjuAvailableForConversionText = Label("ShrineShinjuAvailableForConversionText", p, {400, 130});

    // The bar: the Urami side empties as the slider fills the Shinju side.
    auto& bar = RectObject("ShinjuBar", p, {0, 40}, {1200, 60});
    // The two fills split the 1200 wide bar in half: this one, centred at -300 and 600 wide,
    // covers -600 to 0, and the Shinju one covers 0 to 600. Changing the bar's width means
    // changing both sizes and both centres. Picture returns the object, so the image it added is
    // fetched back for the shrine.
    shrine.ShinjuBarUramiFillUpImage = Picture("ShinjuBarUramiFillUpImage", bar.transform(), {-300, 0}, {600, 60},
                                               Color(0.6f, 0.1f, 0.1f, 1))
                                           .GetComponent<engine::Image>();
    shrine.ShinjuBarShinjuFillUpImage = Picture("ShinjuBarShinjuFillUpImage", bar.transform(), {300, 0}, {600, 60},
                                                Color(0.3f, 0.6f, 1, 1))
                                            .GetComponent<engine::Image>();
    shrine.CurrentUramiTextOnShinjuBar = Label("CurrentUramiTextOnShinjuBar", bar.transform(), {-450, 0});
    shrine.CurrentShinjuTextOnShinjuBar = Label("CurrentShinjuTextOnShinjuBar", bar.transform(), {450, 0});

    // The glow shares the slider's centre and is larger than its 1200 by 80, so it shows as a rim
    // of 30 at each end and 20 above and below.
    auto& glow = Picture("ShinjuConversionBarPanelGlow", p, {0, -80}, {1260, 120}, Color(1, 0.9f, 0.5f, 0.3f));
    shrine.ShinjuConversionBarPanelGlow = &glow;

    // Centred and 1200 wide: a drag from its centre 1000 pixels to the right always reaches its end.
    auto& sliderObject = RectObject("ShinjuConversionSlider", p, {0, -80}, {1200, 80});
    AddImage(sliderObject, Color(0.3f, 0.3f, 0.3f, 1));
    auto* slider = sliderObject.AddComponent<engine::Slider>();
    sliderObject.AddComponent<SliderOnPointerUpEvent>();
    shrine.ShinjuConversionSlider = slider;
    shrine.ShinjuConversionSliderCurrentValueText =
        Label("ShinjuConversionSliderCurrentValueText", p, {0, -160});

    // Lies over the Shinju count at the same spot and starts transparent. The conversion sound
    // sits on this same object, with playOnAwake off so that it does not sound as soon as the menu
    // is created.
    auto& shinju = Picture("ShinjuAnimator", p, {0, 220}, {200, 80}, Color::Clear());
    shrine.ShinjuAnimator = hud_parts::AddOneShotAnimator(shinju, "ShinjuAnimator", {Shrine::kShinjuGlowState});
    auto* sound = shinju.AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = engine::MakeAudioClip("ShinjuConvertedSFX", 1);

    // Unlike the rest page's buttons, this one gets its click handler here, so attaching the same
    // handler again elsewhere would run it twice per click. It starts inactive and has to be
    // switched on before it can be tapped.
    shrine.UramiPanelWatchAdButton = AddButton("UramiPanelWatchAdButton", p, {0, -280}, {420, 130}, "WATCH AD");
    shrine.UramiPanelWatchAdButton->onClick.Add(&shrine, &Shrine::OnClickWatchAdsUramiBtn);
    shrine.UramiPanelWatchAdButton->gameObject().SetActive(false);

    auto& hint = Picture("ConvertUramiSliderTutorial", p, {0, -200}, {700, 60}, Color(0, 0, 0, 0.6f));
    AddText(ui_build::FullScreenObject("ConvertUramiSliderTutorialText", hint.transform()),
            "Drag the slider to the end and let go");
    // The text is a child of the hint, so switching the hint on or off through this one field
    // covers both.
    shrine.ConvertUramiSliderTutorial = &hint;
    hint.SetActive(false);
}

// The page carries its own PlayerLevelUpgradeSystem, and most of what is built here goes into that
// system's fields rather than the shrine's. Texts is indexed by the Value enum, so a new stat
// needs an enum value as well as a row in one of the tables below.
void AddLevelUpPage(engine::Transform& menu, Shrine& shrine) {
    auto& page = Page("LevelUpgradePanel", menu);
    engine::Transform& p = page.transform();
    shrine.LevelUpgradePanel = &page;
    auto* levels = page.AddComponent<PlayerLevelUpgradeSystem>();
    levels->ShrineScript = &shrine;
    // This source gets no clip of its own; the two click sounds are handed to the level system as
    // separate clips.
    auto* audio = page.AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    levels->CoreStatsUpDownSound = engine::MakeAudioClip("CoreStatsUpDownSound", 0.2);
    levels->StatClickSound = engine::MakeAudioClip("StatClickSound", 0.2);
    levels->LevelupVFX = templates::Effect("LevelupVFX", 2);
    using V = PlayerLevelUpgradeSystem::Value;

    Label("ShrinePlayerLevelLabel", p, {-600, 330}, "Level", {160, 60});
    levels->Texts[V::PlayerLevel] = Label("ShrinePlayerLevelText", p, {-470, 330}, "", {120, 60});
    Label("ShrineCurrentShinjuLabel", p, {-330, 330}, "Shinju", {160, 60});
    levels->Texts[V::CurrentShinju] = Label("ShrineCurrentShinjuValue", p, {-210, 330}, "", {100, 60});
    levels->ShinjuValueGlow =
        GlowOnce(Picture("ShinjuValueGlow", p, {-210, 330}, {100, 60}, Color::Clear()), "ShinjuValueGlow");

    // Buying Shinju, beside the count it raises.
    engine::Button* buy = AddButton("ShrineStatsAddButton", p, {-60, 330}, {160, 90}, "+");
    // AddMainMenuShrine looks this object up by the name ShrineStatsAddButton, right after the
    // menu is built, to give the component its mainMenuScript. If the object is renamed, that
    // lookup finds nothing and the link is skipped without an error.
    auto* add = buy->gameObject().AddComponent<ShrineStatsAddButton>();
    add->playerLevelUpgradeSystem = levels;
    // Both icons take the same spot on the button, so they would overlap if shown together;
    // neither is hidden here.
    add->AdIcon = &Picture("ShrineAdIcon", buy->transform(), {50, 25}, {40, 40}, Color(1, 0.8f, 0, 1));
    add->CoinIcon = &Picture("CoinIcon", buy->transform(), {50, 25}, {40, 40}, Color(1, 0.9f, 0.2f, 1));
    add->costText = Label("costText", buy->transform(), {0, -30}, "", {160, 30}, 22);

    // The five core stats: down, value, up.
    struct Row {
        const char* name;
        V value;
        // The two button members are references to the level system's own fields, so assigning to
        // them in the loop fills that system directly. Plain copies would leave its fields empty.
        engine::Ref<engine::Button>& down;
        engine::Ref<engine::Button>& up;
    };
    // The first string is both the visible label and the stem of the object names: Health gives
    // ShrineHealthLabel, HealthDownButton, ShrineHealthText and HealthUpButton. Rewording a label
    // here therefore renames four objects.
    Row rows[] = {
        {"Health", V::Health, levels->HealthDownButton, levels->HealthUpButton},
        {"Skills", V::Skills, levels->SkillsDownButton, levels->SkillsUpButton},
        {"Awareness", V::Awareness, levels->AwarenessDownButton, levels->AwarenessUpButton},
        {"Body", V::Body, levels->BodyDownButton, levels->BodyUpButton},
        {"Luck", V::Luck, levels->LuckDownButton, levels->LuckUpButton},
    };
    // The five rows stand at 220, 110, 0, -110 and -220. With buttons 90 high, the step of 110
    // leaves 20 between neighbouring rows.
    float y = 220;
    for (Row& row : rows) {
        const std::string name = row.name;
        Label("Shrine" + name + "Label", p, {-590, y}, name, {200, 60});
        row.down = AddButton(name + "DownButton", p, {-440, y}, {100, 90}, "-");
        levels->Texts[row.value] = Label("Shrine" + name + "Text", p, {-330, y}, "", {100, 60});
        row.up = AddButton(name + "UpButton", p, {-220, y}, {100, 90}, "+");
        y -= 110;
    }

    // The thirteen derived stats, each a description button with its value on it.
    struct Derived {
        // The button and text names are listed separately because one does not always follow from
        // the other: RareItemLootChancesButton goes with RareItemsLootChancesText.
        const char* button;
        const char* text;
        V value;
        engine::Ref<engine::Button>& field;
    };
    Derived derived[] = {
        {"MaxHealthButton", "MaxHealthText", V::MaxHealth, levels->MaxHealthButton},
        {"AttackPowerButton", "AttackPowerText", V::AttackPower, levels->AttackPowerButton},
        {"ManaButton", "ManaText", V::Mana, levels->ManaButton},
        {"ManaPerHitButton", "ManaPerHitText", V::ManaPerHit, levels->ManaPerHitButton},
        {"UramiMultiplierButton", "UramiMultiplierText", V::UramiMultiplier, levels->UramiMultiplierButton},
        {"UramiMultiplierDeathStabButton", "UramiMultiplierDeathStabText", V::UramiMultiplierDeathStab,
         levels->UramiMultiplierDeathStabButton},
        {"ElixirDurationButton", "ElixirDurationText", V::ElixirDuration, levels->ElixirDurationButton},
        {"SatchelCapacityButton", "SatchelCapacityText", V::SatchelCapacity, levels->SatchelCapacityButton},
        {"EnemyVulnerableStateButton", "EnemyVulnerableStateText", V::EnemyVulnerableState,
         levels->EnemyVulnerableStateButton},
        {"PerfectDodgeTimingButton", "PerfectDodgeTimingText", V::PerfectDodgeTiming, levels->PerfectDodgeTimingButton},
        {"CommonTreasureChancesButton", "CommonTresureChancesText", V::CommonTresureChances,
         levels->CommonTreasureChancesButton},
        {"EnemyLootChancesButton", "EnemyLootChancesText", V::EnemyLootChances, levels->EnemyLootChancesButton},
        {"RareItemLootChancesButton", "RareItemsLootChancesText", V::RareItemsLootChances,
         levels->RareItemLootChancesButton},
    };
    for (std::size_t i = 0; i < std::size(derived); ++i) {
        // The first seven entries fill the left column and the other six the right one. Entry 6
        // stands at 330 - 85 * 6 = -180 on the left; entry 7 starts again at 330 on the right, and
        // entry 12 ends at -95. The order of the table is thus the order on the screen.
        const float x = i < 7 ? 130 : 500;
        const float rowY = 330 - 85 * float(i < 7 ? i : i - 7);
        Derived& d = derived[i];
        // The caption is the table's button name as it stands, while the object's name gets the
        // prefix Shrine.
        engine::Button* button = AddButton(std::string("Shrine") + d.button, p, {x, rowY}, {340, 70}, d.button);
        d.field = button;
        // At 130 and 80 wide the value covers 90 to 170, flush with the right edge of the 340 wide
        // button.
        levels->Texts[d.value] = Label(std::string("Shrine") + d.text, button->transform(), {130, 0}, "", {80, 60});
    }

    auto& bar = RectObject("ManaUpgradeBar", p, {430, -300}, {500, 30});
    AddImage(bar, Color(0.2f, 0.3f, 0.8f, 1), false);
    auto* manaBar = bar.AddComponent<engine::Slider>();
    // The slider serves only as a gauge here: it cannot be dragged, and its image takes no taps.
    manaBar->interactable = false;
    manaBar->SetMaxValue(5);
    levels->ManaUpgradeBar = manaBar;

    levels->UpgradeButton = AddButton("UpgradeConfirmButton", p, {-330, -320}, {360, 110}, "CONFIRM");
    // The level system and the shrine share this one button, so both fields must be changed
    // together if it is ever replaced.
    shrine.UpgradeConfirmButton = levels->UpgradeButton;

    auto& hint = Picture("CoreStatsTutorialImage", p, {-330, -230}, {600, 60}, Color(0, 0, 0, 0.6f));
    AddText(ui_build::FullScreenObject("CoreStatsTutorialText", hint.transform()), "Spend a Shinju on a core stat");
    shrine.CoreStatsTutorialImage = &hint;
    hint.SetActive(false);
}

// Puts the map script and a level loader on the page, then builds one button per destination and
// the confirm panel below them. The position of a name in labels is the index used for its button
// and glow, so reordering the names changes which level each button stands for.
void AddFastTravelPage(engine::Transform& menu, Shrine& shrine) {
    auto& page = Page("FastTravelPanel", menu);
    engine::Transform& p = page.transform();
    shrine.FastTravelPanel = &page;
    auto* map = page.AddComponent<FastTravelMapPanelScript>();
    auto* loadLevel = page.AddComponent<LoadLevel>();
    loadLevel->FadeInCanvas = templates::FadeInCanvas();
    map->AudioSourcePrefab = templates::AudioSourcePrefab();
    map->fastTravelSFX = engine::MakeAudioClip("FastTravelSFX", 1.5);
    const char* labels[] = {"Black Eye Fortress", "Creek Garden", "Mangle Woods", "Deserted Castle", "Ministry Town"};
    for (int i = 0; i < 5; ++i) {
        engine::Button* button =
            AddButton("FastTravelLevelButton" + std::to_string(i), p, {-560.f + 280.f * float(i), 120}, {240, 160}, labels[i]);
        map->LevelButton[std::size_t(i)] = button;
        // One glow is appended on every pass, before the early continue, so GlowIcons keeps the
        // same index as LevelButton.
        map->GlowIcons.push_back(&Picture("FastTravelGlowIcon" + std::to_string(i), button->transform(), {0, 0},
                                          {240, 160}, Color(1, 0.9f, 0.5f, 0.3f)));
        // The first destination gets no lock picture and no lock label.
        if (i == 0) continue;
        // The lock arrays therefore run one behind the buttons: button 1, Creek Garden, uses lock
        // 0, and button 4, Ministry Town, uses lock 3. Code that goes from a level to its lock
        // must subtract one, and the numbers in the lock objects' names are shifted too.
        const std::size_t k = std::size_t(i - 1);
        map->LevelLockImages[k] =
            &Picture("FastTravelLevelLockImage" + std::to_string(k), button->transform(), {0, 0}, {240, 160},
                     Color(0, 0, 0, 0.7f));
        // The map keeps the label's object and not its text component, since the wording is fixed
        // and only the object is of use to it.
        map->LevelLabels[k] = &Label("FastTravelLevelLabel" + std::to_string(k), button->transform(), {0, -60},
                                     "Locked", {240, 40}, 24)
                                   ->gameObject();
    }
    // Centred at -220 and 260 high, the panel spans -90 to -350, so it clears the level buttons,
    // which end at 40, and the page's lower edge at -380.
    auto& confirm = RectObject("FastTravelConfirmPanel", p, {0, -220}, {1000, 260});
    AddImage(confirm, Color(0.05f, 0.05f, 0.05f, 1));
    map->ConfirmPanel = &confirm;
    map->ConfirmPanelDescription = Label("FastTravelConfirmPanelDescription", confirm.transform(), {0, 60}, "", {960, 80});
    map->TravelButton = AddButton("TravelButton", confirm.transform(), {0, -60}, {360, 110}, "TRAVEL");
}

}  // namespace

// Builds everything a shrine shows on the screen and fills the matching fields. The main menu's
// shrine uses it without AddShrineBody, so the model, prayer effect, bell and rest sound set there
// are not provided by this function. The prompt's name is a parameter so that the caller can tell
// its prompt apart.
void AddShrineMenu(engine::GameObject& shrineObject, Shrine& shrine, const std::string& promptName) {
    auto& canvas = ui_build::CanvasObject("ShrineCanvas", ui_build::kWorldPromptOrder, &shrineObject.transform());
    shrine.Canvas = &canvas;
    // The prompt hangs on the canvas beside the menu and not inside it, so that it can be seen
    // while the menu is hidden.
    auto& prompt = *AddButton(promptName, canvas.transform(), {0, 0}, {140, 140}, "PRAY");
    shrine.ShrineButton = &prompt.gameObject();

    auto& menuObject = ui_build::FullScreenObject("ShrineMenu", canvas.transform());
    AddImage(menuObject, kMenuColour);
    // The group sits on the menu's root, so one alpha value fades the background, tabs and pages
    // together.
    shrine.ShrineMenu = menuObject.AddComponent<engine::CanvasGroup>();
    engine::Transform& menu = menuObject.transform();
    shrine.DescriptionText = Label("ShrineDescriptionText", menu, {0, 430}, "", {1600, 120});
    // Each of these builders dereferences only fields it has filled itself, so they depend on the
    // menu and the shrine but not on one another.
    AddTabs(menu, shrine);
    AddRestPage(menu, shrine);
    AddConversionPage(menu, shrine);
    AddLevelUpPage(menu, shrine);
    AddFastTravelPage(menu, shrine);

    // The hand is carried by the canvas, outside the menu, so that the menu's fade does not fade it.
    auto& hand = Picture("ShrineTutorialHand", canvas.transform(), {0, 0}, {90, 90}, Color(1, 1, 1, 0.9f));
    hud_parts::AddAnimator(hand, "ShrineTutorialHand", {{"Idle", true}, {Shrine::kScaleUpAndDownLoop, true}}, {});
    shrine.TutorialHand = &hand;
    hand.SetActive(false);

    // The fade has a canvas of its own with its own sorting order, apart from the one that holds
    // the prompt and the menu.
    auto& fadeCanvas = ui_build::CanvasObject("ShrineFadeCanvas", ui_build::kFadeOrder, &shrineObject.transform());
    auto& fade = ui_build::FullScreenObject("ShrineFadeInFadeOutImage", fadeCanvas.transform());
    // Starts as black with zero alpha, so nothing is darkened at first. The false keeps this
    // image, which covers the screen, from swallowing the taps meant for the menu.
    shrine.FadeInFadeOutImage = AddImage(fade, Color::Black().WithAlpha(0), false);
}

// Gives a shrine its presence in the world: the trigger on the shrine's own object, and the model,
// prayer effect and bell as children that move with it.
void AddShrineBody(engine::GameObject& shrineObject, Shrine& shrine) {
    engine::Engine& e = engine::Engine::Current();
    // The trigger holds the spot beside the shrine where a rest places the player (2 m away), and not the
    // level's start 3 m before it.
    shrineObject.SetLayer(engine::Layers::TriggerVolume);
    auto* range = shrineObject.AddComponent<engine::SphereCollider>();
    range->isTrigger = true;
    range->center = {0, 1, 0};
    // The centre is 1 m up, so at ground level the sphere reaches sqrt(2.4 * 2.4 - 1) = 2.18 m:
    // past the resting spot at 2 m and short of the start at 3 m. Raising the centre shrinks that
    // reach; at 1.4 m up it would be 1.95 m and miss the resting spot.
    range->radius = 2.4f;

    auto& model = e.CreateGameObject("ShrineModel", &shrineObject.transform());
    auto* renderer = model.AddComponent<engine::Renderer>();
    renderer->material().name = "ShrineMaterial";
    shrine.ShrineRenderer = renderer;

    auto& pray = e.CreateGameObject("PrayVFX", &shrineObject.transform());
    pray.transform().SetLocalPosition({0, 1, 0});
    pray.AddComponent<engine::ParticleSystem>();
    shrine.PrayVFX = &pray;

    auto& bell = e.CreateGameObject("ShrineBell", &shrineObject.transform());
    bell.transform().SetLocalPosition({0, 2, 0});
    shrine.BellAnimator = hud_parts::AddAnimator(bell, "ShrineBell", {{"Idle", true}, {"Ring", false}}, {Shrine::kPlayBell});
    // The bell and the rest each have a source with its own clip, so one can sound while the other
    // is still playing.
    auto* bellSound = bell.AddComponent<engine::AudioSource>();
    bellSound->playOnAwake = false;
    bellSound->clip = engine::MakeAudioClip("ShrineBellSFX", 2);
    shrine.BellAudio = bellSound;

    auto* rest = shrineObject.AddComponent<engine::AudioSource>();
    rest->playOnAwake = false;
    rest->clip = engine::MakeAudioClip("ShrineRestSFX", 2);
    // The field is named ResetAudio, but the source it receives is the one with the rest clip.
    shrine.ResetAudio = rest;
}

}  // namespace shrine_parts
