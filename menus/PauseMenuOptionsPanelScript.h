#pragma once

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Camera;
class PostProcessLayer;
class TouchPad;
}  // namespace engine
class HUDController;

// The options page, tab 4 of the pause menu: sound and music switches, the camera sensitivity slider with its
// two step buttons, the achievements button, the relocation of the HUD buttons, the language, and a graphics
// sub-panel of five switches (the pause menu's depth 1 on this tab). It is built the first time it is shown in
// a scene; the graphics applier of every scene start applies the same keys again.
class PauseMenuOptionsPanelScript : public engine::Component {
    KIRUE_ENTRY_POINTS(PauseMenuOptionsPanelScript, engine::Component)
public:
    static constexpr std::string_view kSound = "Sound";
    static constexpr std::string_view kCameraSensitivity = "CameraSensitivity";
    static constexpr std::string_view kBloom = "Bloom";
    static constexpr std::string_view kShadows = "Shadows";
    static constexpr std::string_view kFPS = "FPS";
    static constexpr std::string_view kLowResolution = "LowResolution";
    static constexpr std::string_view kDefaultDeviceResolutionWidth = "DefaultDeviceResolutionWidth";
    static constexpr std::string_view kDefaultDeviceResolutionHeight = "DefaultDeviceResolutionHeight";
    static constexpr float kSliderMinimum = -50;
    static constexpr float kSliderMaximum = -1;
    static constexpr float kLowResolutionFactor = 0.8f;
    // The page runs while the game stands still: its late part waits in real time.
    static constexpr double kDelayedStart = 0.25;

    // Whether the full resolution is in use; false whenever the 80 % resolution is applied.
    static inline bool ResolutionIsNormal = true;

    engine::Ref<HUDController> hudController;
    engine::Ref<engine::TouchPad> touchPad;
    engine::Ref<engine::Slider> cameraSensitivitySlider;
    engine::Ref<engine::Button> cameraSensitivitySliderIncreaseButton;
    engine::Ref<engine::Button> cameraSensitivitySliderDecreaseButton;
    engine::Ref<engine::Button> SoundButton;
    engine::Ref<engine::Button> MusicButton;
    engine::Ref<engine::Button> AchievementsButton;
    engine::Ref<engine::Button> GraphicsButton;
    engine::Ref<engine::Button> RelocateButton;
    engine::Ref<engine::Text> SoundButtonText;
    engine::Ref<engine::Text> MusicButtonText;
    engine::Ref<engine::Image> SoundButtonImageComponent;
    engine::Ref<engine::Image> MusicButtonImageComponent;
    engine::SpriteRef SoundOnSprite;
    engine::SpriteRef SoundOffSprite;
    engine::SpriteRef MusicOnSprite;
    engine::SpriteRef MusicOffSprite;
    engine::Ref<engine::GameObject> GraphicsPanel;
    engine::Ref<engine::Toggle> ShadowsToggle;
    engine::Ref<engine::Toggle> HighResolutionToggle;
    engine::Ref<engine::Toggle> BloomToggle;
    engine::Ref<engine::Toggle> TextureToggle;
    engine::Ref<engine::Toggle> FPSToggle;
    // Taken by the late part of the first showing.
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::PostProcessLayer> PostProcess;

    void ToggleSoundButton();
    void ToggleMusicButton();
    void ShowAchievements();
    void OnSliderValueChange(float value);
    void IncreaseCameraSensitivitySliderValue();
    void DecreaseCameraSensitivitySliderValue();
    void RelocateButtons();
    void OpenGraphicsPanel();
    void CloseGraphicsPanel();
    void SwitchResolution(bool on);
    void switchBloom(bool on);
    void switchShadows(bool on);
    void switchTextureCompression(bool on);
    void switchFPS(bool on);
    void SwitchToDefaultResolution();
    void SwitchToLowEndResolution();
    // The late part of the first showing: the camera's layer, the toggles and their state.
    void DelayedStart();
    // The stored sensitivity (1 to 50) on the camera's touch pad, when the HUD starts; a stored value outside
    // that range leaves the pad as it is, with a warning.
    static void ApplyStoredCameraSensitivity(engine::TouchPad* pad);

    void Start() override;
};

KIRUE_ENTRIES(PauseMenuOptionsPanelScript, KIRUE_ENTRY(PauseMenuOptionsPanelScript, ToggleSoundButton),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, ToggleMusicButton),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, ShowAchievements),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, OnSliderValueChange),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, IncreaseCameraSensitivitySliderValue),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, DecreaseCameraSensitivitySliderValue),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, RelocateButtons),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, OpenGraphicsPanel),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, CloseGraphicsPanel),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, SwitchResolution),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, switchBloom), KIRUE_ENTRY(PauseMenuOptionsPanelScript, switchShadows),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, switchTextureCompression),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, switchFPS),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, SwitchToDefaultResolution),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, SwitchToLowEndResolution),
              KIRUE_ENTRY(PauseMenuOptionsPanelScript, DelayedStart))
