/*
 * Runs the options page: sound, music, camera sensitivity, button layout and graphics. Start wires
 * the slider and buttons and shows the sound and music state; after a real-time wait, DelayedStart
 * finds the camera's post-process layer, wires the toggles and sets them to the current state. The
 * handlers apply a change to the device, audio or touch pad first, and most then store it in
 * Prefs. Graphics handlers that write back to their toggle do so without notifying, so they don't
 * call themselves again. ApplyStoredCameraSensitivity stands apart and brings the stored
 * sensitivity to whichever pad its caller passes.
 */
#include "menus/PauseMenuOptionsPanelScript.h"

#include <cmath>

#include "app/BackgroundMusicSystem.h"
#include "app/DisableOnLowEndDevices.h"
#include "app/StoredValues.h"
#include "app/services/GamesService.h"
#include "menus/PauseMenu.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/effects/Camera.h"
#include "platform/effects/Effects.h"
#include "platform/input/TouchControls.h"
#include "platform/store/Prefs.h"
#include "player/HUDController.h"

using engine::Prefs;
using engine::Screen;

namespace {

// The frame-rate pref stores one of these rates itself, not 0 or 1 as the other switches do.
constexpr int kHighFrameRate = 60;
constexpr int kLowFrameRate = 30;

// Only draws the state; the callers change and store it. A switch may lack its text or its image,
// and the other is still updated.
void ShowSwitch(const engine::Ref<engine::Text>& text, const engine::Ref<engine::Image>& image, bool on,
                const engine::SpriteRef& onSprite, const engine::SpriteRef& offSprite) {
    if (engine::Text* t = text.get()) t->text = on ? "ON" : "OFF";
    if (engine::Image* i = image.get()) i->sprite = on ? onSprite : offSprite;
}

}  // namespace

// ---- the first showing ------------------------------------------------------------------------------------------------

void PauseMenuOptionsPanelScript::Start() {
    // On a first run sound counts as on. This must come before the switch is drawn below, since
    // that shows ON only for a stored 1.
    if (!Prefs::HasKey(kSound)) Prefs::SetInt(kSound, 1);
    if (engine::GameObject* graphics = GraphicsPanel.get()) graphics->SetActive(false);
    // The graphics sub-panel is out of reach on a low-end device.
    if (DisableOnLowEndDevices::isLowEndDevice)
        if (engine::Button* graphics = GraphicsButton.get()) graphics->gameObject().SetActive(false);

    if (engine::Slider* slider = cameraSensitivitySlider.get()) {
        // Both limits are negative, from -50 to -1, because the slider holds the negated
        // sensitivity: a sensitivity of 20 sits at -20.
        slider->SetMinValue(kSliderMinimum);
        slider->SetMaxValue(kSliderMaximum);
        // The slider shows the sensitivity negated, so that its right end is the slowest camera.
        slider->SetValueWithoutNotify(touchPad ? -touchPad->sensitivity : kSliderMaximum);
        // Added after the limits and the value are in place, so setting up the slider neither
        // changes the pad nor stores anything.
        slider->onValueChanged.Add(this, &PauseMenuOptionsPanelScript::OnSliderValueChange);
    }
    const auto attach = [this](const engine::Ref<engine::Button>& button, void (PauseMenuOptionsPanelScript::*handler)()) {
        if (engine::Button* b = button.get()) b->onClick.Add(this, handler);
    };
    attach(cameraSensitivitySliderIncreaseButton, &PauseMenuOptionsPanelScript::IncreaseCameraSensitivitySliderValue);
    attach(cameraSensitivitySliderDecreaseButton, &PauseMenuOptionsPanelScript::DecreaseCameraSensitivitySliderValue);
    attach(SoundButton, &PauseMenuOptionsPanelScript::ToggleSoundButton);
    attach(MusicButton, &PauseMenuOptionsPanelScript::ToggleMusicButton);
    attach(AchievementsButton, &PauseMenuOptionsPanelScript::ShowAchievements);
    attach(GraphicsButton, &PauseMenuOptionsPanelScript::OpenGraphicsPanel);
    attach(RelocateButton, &PauseMenuOptionsPanelScript::RelocateButtons);

    ShowSwitch(MusicButtonText, MusicButtonImageComponent, Prefs::GetInt(BackgroundMusicSystem::kMusic) == 1, MusicOnSprite,
               MusicOffSprite);
    ShowSwitch(SoundButtonText, SoundButtonImageComponent, Prefs::GetInt(kSound) == 1, SoundOnSprite, SoundOffSprite);

    // The page runs while the game stands still: its late part waits in real time.
    InvokeRealtime(kDelayedStart, [this] { DelayedStart(); });
}

void PauseMenuOptionsPanelScript::DelayedStart() {
    camera = engine::Camera::main();
    // Without a main camera or a layer on it this stays null, and the bloom toggle is then set to
    // off.
    PostProcess = camera ? camera->GetComponent<engine::PostProcessLayer>() : nullptr;
    const auto attach = [this](const engine::Ref<engine::Toggle>& toggle, void (PauseMenuOptionsPanelScript::*handler)(bool)) {
        if (engine::Toggle* t = toggle.get()) t->onValueChanged.Add(this, handler);
    };
    // The handlers go on before the states are set, so a toggle that changes below also applies
    // its setting. With shadows stored as 1 and the toggle still off, setting it calls
    // switchShadows(true), which turns the shadows on.
    attach(HighResolutionToggle, &PauseMenuOptionsPanelScript::SwitchResolution);
    attach(BloomToggle, &PauseMenuOptionsPanelScript::switchBloom);
    attach(ShadowsToggle, &PauseMenuOptionsPanelScript::switchShadows);
    attach(TextureToggle, &PauseMenuOptionsPanelScript::switchTextureCompression);
    attach(FPSToggle, &PauseMenuOptionsPanelScript::switchFPS);
    // A toggle set to a new state runs its handler, as a tap would.
    const auto set = [](const engine::Ref<engine::Toggle>& toggle, bool on) {
        if (engine::Toggle* t = toggle.get()) t->SetIsOn(on);
    };
    set(HighResolutionToggle, ResolutionIsNormal);
    set(BloomToggle, PostProcess && PostProcess->enabled());
    set(ShadowsToggle, Prefs::GetInt(kShadows) == 1);
    set(TextureToggle, engine::Device::textureMipmapLimit() != 1);
    set(FPSToggle, engine::Device::targetFrameRate() > kLowFrameRate);
}

void PauseMenuOptionsPanelScript::ApplyStoredCameraSensitivity(engine::TouchPad* pad) {
    if (!pad || !Prefs::HasKey(kCameraSensitivity)) return;
    const float stored = stored_values::Float("PauseMenuOptionsPanelScript", kCameraSensitivity, pad->sensitivity);
    // Swapping and negating the slider's limits gives the range 1 to 50. A stored 20 is applied,
    // while 0 or 60 is refused with a warning and the pad keeps its own value.
    if (stored < -kSliderMaximum || stored > -kSliderMinimum) {
        engine::Log::Warning("PauseMenuOptionsPanelScript: stored \"", kCameraSensitivity, "\" ", stored,
                             " is not a sensitivity from 1 to 50; ", pad->sensitivity, " is kept");
        return;
    }
    pad->sensitivity = stored;
}

// ---- switches ------------------------------------------------------------------------------------------------------------

void PauseMenuOptionsPanelScript::ToggleSoundButton() {
    // The listener's volume decides, not the pref: any volume other than 0 counts as on and is
    // switched off. Switching on sets full volume, not an earlier level.
    const bool on = engine::AudioListener::volume() == 0;
    engine::AudioListener::SetVolume(on ? 1.f : 0.f);
    Prefs::SetInt(kSound, on ? 1 : 0);
    ShowSwitch(SoundButtonText, SoundButtonImageComponent, on, SoundOnSprite, SoundOffSprite);
}

void PauseMenuOptionsPanelScript::ToggleMusicButton() {
    // Worked out before the music system is called, so the switch shows the new state even if that
    // call changes EnableMusic.
    const bool on = !BackgroundMusicSystem::EnableMusic;
    if (on) BackgroundMusicSystem::TurnOnMusic();
    else BackgroundMusicSystem::TurnOffMusic();
    ShowSwitch(MusicButtonText, MusicButtonImageComponent, on, MusicOnSprite, MusicOffSprite);
}

void PauseMenuOptionsPanelScript::ShowAchievements() { GamesService::ShowAchievements(); }

void PauseMenuOptionsPanelScript::OnSliderValueChange(float value) {
    // Undoes the negation of the slider: -20 becomes a sensitivity of 20. The pref is written even
    // when there is no pad to change.
    if (engine::TouchPad* pad = touchPad.get()) pad->sensitivity = std::fabs(value);
    Prefs::SetFloat(kCameraSensitivity, std::fabs(value));
}

// Moves the slider one step to the right, which lowers the sensitivity: from -20 to -19 means from
// 20 to 19. At the right end nothing happens.
void PauseMenuOptionsPanelScript::IncreaseCameraSensitivitySliderValue() {
    if (engine::Slider* slider = cameraSensitivitySlider.get(); slider && slider->value() < slider->maxValue())
        slider->SetValue(slider->value() + 1);
}

// The opposite step: from -20 to -21 raises the sensitivity from 20 to 21, and the left end stops
// it.
void PauseMenuOptionsPanelScript::DecreaseCameraSensitivitySliderValue() {
    if (engine::Slider* slider = cameraSensitivitySlider.get(); slider && slider->value() > slider->minValue())
        slider->SetValue(slider->value() - 1);
}

void PauseMenuOptionsPanelScript::RelocateButtons() {
    // The page's own reference comes first, with the shared instance as the fallback.
    HUDController* hud = hudController ? hudController.get() : HUDController::instance.get();
    if (!hud) {
        engine::Log::Warning("HUDController is missing.");
        return;
    }
    hud->RelocateButtons();
}

void PauseMenuOptionsPanelScript::OpenGraphicsPanel() {
    // Set to a fixed depth instead of counted up as the equipment lists do, so opening twice still
    // gives 1, and closing returns it to 0.
    PauseMenu::PanelDepth = 1;
    if (engine::GameObject* graphics = GraphicsPanel.get()) graphics->SetActive(true);
}

void PauseMenuOptionsPanelScript::CloseGraphicsPanel() {
    PauseMenu::PanelDepth = 0;
    if (engine::GameObject* graphics = GraphicsPanel.get()) graphics->SetActive(false);
}

// ---- graphics -----------------------------------------------------------------------------------------------------------

void PauseMenuOptionsPanelScript::SwitchResolution(bool on) {
    if (on) SwitchToDefaultResolution();
    else SwitchToLowEndResolution();
}

void PauseMenuOptionsPanelScript::switchBloom(bool on) {
    if (engine::PostProcessLayer* layer = PostProcess.get()) layer->SetEnabled(on);
    // Keeps the toggle right when the method is called by something other than the toggle itself.
    if (engine::Toggle* toggle = BloomToggle.get()) toggle->SetIsOnWithoutNotify(on);
    Prefs::SetInt(kBloom, on ? 1 : 0);
}

void PauseMenuOptionsPanelScript::switchShadows(bool on) {
    engine::Device::SetShadows(on ? engine::ShadowQuality::HardOnly : engine::ShadowQuality::Disable);
    if (engine::Toggle* toggle = ShadowsToggle.get()) toggle->SetIsOnWithoutNotify(on);
    Prefs::SetInt(kShadows, on ? 1 : 0);
}

// Full-resolution or half-resolution textures; not stored.
void PauseMenuOptionsPanelScript::switchTextureCompression(bool on) { engine::Device::SetTextureMipmapLimit(on ? 0 : 1); }

void PauseMenuOptionsPanelScript::switchFPS(bool on) {
    const int fps = on ? kHighFrameRate : kLowFrameRate;
    engine::Device::SetTargetFrameRate(fps);
    Prefs::SetInt(kFPS, fps);
}

// The default size is taken from the screen when it was never stored, so that full resolution is never 0 x 0.
void PauseMenuOptionsPanelScript::SwitchToDefaultResolution() {
    // The stored size goes before the screen's, because after a reduction the screen reports the
    // smaller size.
    const int width = Prefs::GetInt(kDefaultDeviceResolutionWidth, Screen::width());
    const int height = Prefs::GetInt(kDefaultDeviceResolutionHeight, Screen::height());
    Screen::SetResolution(width, height, true);
    // DelayedStart reads this flag to set the resolution toggle.
    ResolutionIsNormal = true;
    if (engine::Toggle* toggle = HighResolutionToggle.get()) toggle->SetIsOnWithoutNotify(true);
    Prefs::SetInt(kLowResolution, 0);
}

void PauseMenuOptionsPanelScript::SwitchToLowEndResolution() {
    // The full size is noted once, before the first reduction; noted later, it would be the
    // reduced size, and SwitchToDefaultResolution could no longer restore the full one.
    if (!Prefs::HasKey(kDefaultDeviceResolutionWidth)) {
        Prefs::SetInt(kDefaultDeviceResolutionWidth, Screen::width());
        Prefs::SetInt(kDefaultDeviceResolutionHeight, Screen::height());
    }
    // Reduced once: a width that is no longer the default is already the reduced one.
    if (Screen::currentResolution().width != Prefs::GetInt(kDefaultDeviceResolutionWidth)) return;
    // The check above ensures that the current width is the full one, so the factor is never
    // applied twice. With a factor of 0.5, for example, 2400 x 1080 would become 1200 x 540; the
    // casts drop any fraction.
    Screen::SetResolution(int(kLowResolutionFactor * float(Screen::width())),
                          int(kLowResolutionFactor * float(Screen::height())), true);
    // Flag, toggle and pref change only along with a real reduction; the early return above leaves
    // all three as they are.
    ResolutionIsNormal = false;
    if (engine::Toggle* toggle = HighResolutionToggle.get()) toggle->SetIsOnWithoutNotify(false);
    Prefs::SetInt(kLowResolution, 1);
}
