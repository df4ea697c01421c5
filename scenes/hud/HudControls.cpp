// The gameplay HUD's own controls: "MobileControls" holding every touch control (the action buttons with their
// virtual buttons, and the dodge button, weapon switch and stick placed before it), the inactive relocation copy,
// the pause and quests buttons, the paused overlay, the pause menu's panel, the quest texts, the debug and
// frame-rate panels, and the tutorial pointers.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/MeleeInput.h"
#include "platform/input/TouchControls.h"
#include "player/HUDController.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

namespace {

// The virtual buttons the HUD's item buttons hold; the template's input names only the controller's own.
constexpr const char* kElixir = "Elixir";
constexpr const char* kElixirSwitch = "ElixirSwitch";
constexpr const char* kAbilitySwitch = "AbilitySwitch";

engine::GameObject& TouchButton(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                                float size, const char* virtualButton) {
    auto& button = ui_build::RectObject(name, parent, position, {size, size});
    ui_build::AddImage(button, engine::Color::White());
    button.AddComponent<engine::OnScreenButton>()->buttonName = virtualButton;
    return button;
}

// A hint pulsing over its target: it takes no taps and waits hidden until the tutorial shows it.
engine::GameObject& Hint(const std::string& name, engine::Transform& parent, engine::Vector2 position) {
    auto& hint = ui_build::RectObject(name, parent, position, {100, 100});
    ui_build::AddImage(hint, engine::Color::White(), false);
    AddAnimator(hint, "TutorialHint", {{"ScaleUpAndDownLoop", true}}, {});
    hint.SetActive(false);
    return hint;
}

engine::GameObject& Panel(const std::string& name, engine::Transform& parent) {
    auto& panel = ui_build::FullScreenObject(name, parent);
    ui_build::AddImage(panel, engine::Color(0, 0, 0, 0.6f));
    panel.SetActive(false);
    return panel;
}

// Moves a control placed by an earlier builder under the touch controls, where it was on screen.
void Adopt(engine::GameObject* control, engine::GameObject& controls) {
    if (control) control->transform().SetParent(&controls.transform(), true);
}

void AddTouchControls(HUDController& hud) {
    engine::Transform& root = hud.transform();
    auto& controls = ui_build::FullScreenObject("MobileControls", root);
    hud.MobileControls = &controls;
    Adopt(hud.touchStick ? &hud.touchStick->gameObject() : nullptr, controls);
    Adopt(hud.DodgeButton ? &hud.DodgeButton->gameObject() : nullptr, controls);
    Adopt(hud.LockOnButton ? &hud.LockOnButton->gameObject() : nullptr, controls);
    engine::Transform& inControls = controls.transform();

    // The attack button carries the picture of the class in hand, its glow and the durability bar.
    auto& attack = TouchButton("AttackButton", inControls, {760, -380}, 180, engine::InputNames::WeakAttack);
    hud.AttackButton = &attack;
    for (engine::GameObject* part : {hud.AttackImage ? &hud.AttackImage->gameObject() : nullptr,
                                     hud.AttackGlowImage ? &hud.AttackGlowImage->gameObject() : nullptr,
                                     hud.DurabilityBar ? &hud.DurabilityBar->gameObject() : nullptr})
        Adopt(part, attack);
    Adopt(hud.WeaponSwitchButton.get(), controls);

    // The sword special attack's button carries its picture, glow and availability mark.
    auto& swordSpecial =
        TouchButton("SwordSpecialAttackButton", inControls, {560, -140}, 130, engine::InputNames::StrongAttack);
    hud.SwordSpecialAttackButton = &swordSpecial;
    Adopt(hud.AbiliyImage ? &hud.AbiliyImage->gameObject() : nullptr, swordSpecial);
    hud.SpecialAttackButton =
        &TouchButton("SpecialAttackButton", inControls, {780, -130}, 120, engine::InputNames::Ability);
    auto& abilitySwitch = TouchButton("SpecialAttackSwitchButton", inControls, {880, -60}, 70, kAbilitySwitch);
    hud.SpecialAttackSwitchButton = &abilitySwitch;
    hud.ElixirButton = &TouchButton("ElixirButton", inControls, {380, -400}, 110, kElixir);
    hud.ElixirSwitchButton = &TouchButton("ElixirSwitchButton", inControls, {380, -290}, 70, kElixirSwitch);

    // The movable copies come with the options page.
    auto& relocating = ui_build::FullScreenObject("MobileControlsForRelocating", root);
    hud.MobileControlsForRelocating = &relocating;
    relocating.SetActive(false);
}

// Buttons stay within 960 x 432 px of the centre: the screen at the low resolution of 80 %.
void AddPauseAndQuests(HUDController& hud) {
    engine::Transform& root = hud.transform();

    engine::Button* pause = ui_build::AddButton("PauseMenuButton", root, {880, 370}, {90, 90}, "II");
    // The notification dot is the button's first child.
    auto& dot = ui_build::RectObject("NotificationDot", pause->transform(), {35, 35}, {24, 24});
    ui_build::AddImage(dot, engine::Color(1, 0, 0, 1), false);
    dot.transform().SetAsFirstSibling();
    dot.SetActive(false);
    hud.pauseButton = pause;
    hud.PauseMenuButton = pause;
    hud.PauseMenuSFX = engine::MakeAudioClip("PauseMenuSFX", 0.3);
    hud.QuestsButton = ui_build::AddButton("QuestsButton", root, {880, 260}, {90, 90}, "Q");

    hud.QuestText = ui_build::AddText(ui_build::RectObject("QuestText", root, {-860, 250}, {600, 60}), "", 26);
    auto& gatePanel = ui_build::RectObject("GateOpenQuestPanel", root, {-860, 170}, {600, 80});
    ui_build::AddImage(gatePanel, engine::Color(0, 0, 0, 0.4f), false);
    auto* gateSound = gatePanel.AddComponent<engine::AudioSource>();
    gateSound->playOnAwake = false;
    gateSound->clip = engine::MakeAudioClip("GateOpenQuestSFX", 0.6);
    hud.GateOpenQuestPanel = &gatePanel;
    hud.GateOpenQuestText =
        ui_build::AddText(ui_build::FullScreenObject("GateOpenQuestText", gatePanel.transform()), "", 26);
    auto& gateGlow = ui_build::FullScreenObject("GateOpenQuestAnim", gatePanel.transform());
    ui_build::AddImage(gateGlow, engine::Color::White().WithAlpha(0), false);
    hud.GateOpenQuestAnim = AddAnimator(gateGlow, "GateOpenQuestGlow", {{"SprintOnClickGlowAnimation", false}}, {});
    gatePanel.SetActive(false);

    auto& flash = ui_build::FullScreenObject("QuestUpdateScreenEffects", root);
    ui_build::AddImage(flash, engine::Color::White().WithAlpha(0.3f), false);
    flash.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    AddAnimator(flash, "QuestUpdateScreenEffects", {{"FadeOutCanvasGroup", false}}, {});
    hud.QuestUpdateScreenEffects = &flash;

    auto& fps = ui_build::RectObject("fpsObject", root, {0, 500}, {160, 40});
    ui_build::AddText(fps, "60 FPS", 22);
    hud.fpsObject = &fps;
    auto& debug = ui_build::RectObject("DebugPanel", root, {0, 300}, {900, 120});
    ui_build::AddImage(debug, engine::Color(0, 0, 0, 0.7f), false);
    ui_build::AddText(ui_build::FullScreenObject("DebugText", debug.transform()), "", 24);
    hud.DebugPanel = &debug;

    // The pause menu fills its panel and binds the back button (hud_parts::AddPauseMenu).
    auto& menu = ui_build::FullScreenObject("PauseMenuPanel", root);
    menu.SetActive(false);
    ui_build::AddImage(menu, engine::Color(0, 0, 0, 0.85f));
    hud.PauseMenuPanel = &menu;
    hud.PauseMenuBackButton =
        ui_build::AddButton("PauseMenuBackButton", menu.transform(), {-860, 360}, {120, 90}, "<");

    // The paused overlay covers the whole HUD and is itself the button that resumes.
    auto& paused = ui_build::FullScreenObject("PausePanel", root);
    ui_build::AddImage(paused, engine::Color(0, 0, 0, 0.6f));
    paused.AddComponent<engine::Button>();
    ui_build::AddText(ui_build::RectObject("PausedText", paused.transform(), {0, 0}, {600, 80}), "Tap to resume", 40);
    hud.PausePanel = &paused;
}

void AddTutorialPointers(HUDController& hud) {
    engine::Transform& root = hud.transform();
    auto& tutorial = ui_build::FullScreenObject("TutorialAnimator", root);
    hud.TutorialAnimator = AddAnimator(tutorial, "TutorialAnimator",
                                       {{"Idle", true}, {"MovementTutortial", true}, {"SprintTutorialAnim", true},
                                        {"LeftDodgeTutorialAnim", true}},
                                       {"ExitMovementTutorial", "ExitSprintTutorial"});

    hud.AttackButtonTutorialImage = &Hint("AttackButtonTutorialImage", root, {760, -300});
    hud.PauseButtonTutorialImage = &Hint("PauseButtonTutorialImage", root, {880, 290});
    hud.PauseMenuTutorialImage = &Hint("PauseMenuTutorialImage", root, {0, 300});
    hud.DodgeButtonTutorialImage = &Hint("DodgeButtonTutorialImage", root, {560, -220});
    hud.ElixirButtonTutorialImage = &Hint("ElixirButtonTutorialImage", root, {380, -320});
    hud.WeaponSwitchButtonTutorialImage = &Hint("WeaponSwitchButtonTutorialImage", root, {600, -360});
    hud.SpecialAttacksButtonTutorialImage = &Hint("SpecialAttacksButtonTutorialImage", root, {780, -50});
    hud.SpecialAttacksSwitchButtonTutorialImage = &Hint("SpecialAttacksSwitchButtonTutorialImage", root, {880, 20});
    hud.SwordSpecialAttacksButtonTutorialImage = &Hint("SwordSpecialAttacksButtonTutorialImage", root, {560, -60});
    hud.PauseMenuContentFirstBlockTutorialImage = &Hint("PauseMenuContentFirstBlockTutorialImage", root, {-600, 200});

    auto& uninterrupted = Panel("UninterruptedTutorialPanel", root);
    hud.UninterruptedTutorialPanel = &uninterrupted;
    hud.UninterruptedTutorialCrossButton =
        &ui_build::AddButton("UninterruptedTutorialCrossButton", uninterrupted.transform(), {500, 300}, {90, 90}, "X")
             ->gameObject();
    hud.ShurikenTutorialPanel = &Panel("ShurikenTutorialPanel", root);
    hud.FinisherMoveTutorialPanel = &Panel("FinisherMoveTutorialPanel", root);
}

}  // namespace

void AddControls(HUDController& hud) {
    AddTouchControls(hud);
    AddPauseAndQuests(hud);
    AddTutorialPointers(hud);
}

}  // namespace hud_parts
