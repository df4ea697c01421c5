// The "HUD" object: the controller's HUD, so that the player's melee input finds it, and the widget registry.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/ControllerHud.h"
#include "platform/controller/Health.h"
#include "player/HUDController.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

// Builds the HUD's root object, and two helpers for effects that lie on its widgets. The root gets
// both of its components here, and the returned HUDController is what the later builders fill in.
// Glow takes its animator from AddOneShotAnimator, so a glow obeys the same rule as a click
// effect: it idles until its state is played by name, then idles again.
HUDController& AddHudObject(engine::GameObject& canvas) {
    auto& hud = ui_build::FullScreenObject("HUD", canvas.transform());
    hud.AddComponent<engine::ControllerHud>();
    return *hud.AddComponent<HUDController>();
}

engine::Animator* AddOneShotAnimator(engine::GameObject& object, std::string name,
                                     std::initializer_list<const char*> states) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = std::move(name);
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    layer.states.push_back(idle);
    // Each name yields a half-second state and its own way back to Idle; an empty list leaves an
    // animator that only idles.
    for (const char* state : states) {
        engine::AnimatorState s;
        s.name = state;
        s.length = 0.5f;
        layer.states.push_back(s);
        engine::AnimatorTransition back;
        back.from = state;
        back.to = "Idle";
        back.hasExitTime = true;
        back.duration = 0;
        layer.transitions.push_back(back);
    }
    c->layers.push_back(std::move(layer));
    auto* animator = object.AddComponent<engine::Animator>();
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(std::move(c));
    return animator;
}

engine::GameObject& Glow(const std::string& name, engine::Transform& parent, engine::Vector2 position) {
    auto& glow = ui_build::RectObject(name, parent, position, {120, 120});
    // Fully transparent and closed to taps, so the square neither shows at rest nor takes touches
    // from what lies beneath.
    ui_build::AddImage(glow, engine::Color::White().WithAlpha(0), false);
    AddOneShotAnimator(glow, "Glow", {"SprintOnClickGlowAnimation"});
    auto* sound = glow.AddComponent<engine::AudioSource>();
    // Keeps the sound from starting together with the object.
    sound->playOnAwake = false;
    sound->clip = engine::MakeAudioClip(name + "SFX", 0.5);
    return glow;
}

}  // namespace hud_parts
