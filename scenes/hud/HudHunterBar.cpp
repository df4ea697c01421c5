// The HUD's hunter timer bar, "HunterBar" (the HUD's `HunterBar` field): the part it hides, the remaining time,
// the slider recoloured by the time left, the hunter icon with its description panel, and the change pop-up.
#include "bosses/HunterBar.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"
#include "world/OnEnableEvent.h"

namespace hud_parts {

namespace {

constexpr float kPopUpSeconds = 2;

// The change pop-up: it pops in and fades away over 2 s, then idles; a replay may enter it part-way.
engine::Animator* PopUpAnimator(engine::GameObject& object) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "HunterBarPopUp";
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState pop;
    pop.name = std::string(HunterBar::kPopUpState);
    pop.length = kPopUpSeconds;
    layer.states = {idle, pop};
    engine::AnimatorTransition back;
    back.from = pop.name;
    back.to = "Idle";
    back.hasExitTime = true;
    back.duration = 0;
    layer.transitions.push_back(back);
    controller->layers.push_back(std::move(layer));
    auto* animator = object.AddComponent<engine::Animator>();
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(controller);
    return animator;
}

}  // namespace

void AddHunterBar(HUDController& hud) {
    auto& root = ui_build::RectObject("HunterBar", hud.transform(), {650, 460}, {420, 80});
    hud.HunterBar = &root;
    auto* bar = root.AddComponent<HunterBar>();

    auto& shown = ui_build::FullScreenObject("HunterBarObject", root.transform());
    bar->HunterBarObject = &shown;
    bar->RemainingTimeText =
        ui_build::AddText(ui_build::RectObject("RemainingTimeText", shown.transform(), {40, -30}, {200, 30}), "", 24);
    auto& slider = ui_build::RectObject("HunterBarSlider", shown.transform(), {40, 0}, {300, 20});
    ui_build::AddImage(slider, engine::Color::White(), false);
    auto* sliderComponent = slider.AddComponent<engine::Slider>();
    sliderComponent->interactable = false;
    bar->Slider = sliderComponent;

    auto& icon = ui_build::RectObject("HunterIcon", shown.transform(), {-170, 0}, {60, 60});
    bar->HunterIcon = ui_build::AddImage(icon, engine::Color::White());
    icon.AddComponent<engine::Button>();

    auto& panel = ui_build::RectObject("HunterBarDescriptionPanel", shown.transform(), {0, -80}, {420, 60});
    ui_build::AddImage(panel, engine::Color(0, 0, 0, 0.7f), false);
    bar->DescriptionPanel = &panel;
    bar->DescriptionText =
        ui_build::AddText(ui_build::FullScreenObject("HunterBarDescriptionText", panel.transform()), "", 24);

    // The pop-up's text sits two levels down; it starts transparent, and its animation brings the alpha up.
    auto& popUp = ui_build::RectObject("HunterBarPopUp", shown.transform(), {40, 30}, {120, 30});
    bar->PopUpAnimator = PopUpAnimator(popUp);
    popUp.AddComponent<engine::AudioSource>()->clip = engine::MakeAudioClip("HunterBarPopUpSFX", 0.5);
    auto& background = ui_build::FullScreenObject("PopUpBackground", popUp.transform());
    auto& text = ui_build::FullScreenObject("PopUpText", background.transform());
    ui_build::AddText(text, "-1", 22)->color = engine::Color(1, 0, 0, 0);
    text.AddComponent<OnEnableEvent>();

    bar->ObjectsToDisableOnTimeOver = {&slider, &bar->RemainingTimeText->gameObject()};
}

}  // namespace hud_parts
