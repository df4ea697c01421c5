#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
class Animator;
class MeleeInput;
class Button;
class Image;
class ShineEffect;
class Slider;
class Text;
class TouchStick;
}  // namespace engine

// The gameplay HUD of every level: the registry of the on-screen widgets that the player-side components take
// at their delayed start, each field named after its widget. It sits on "PlayerHud(Clone)/HUD", beside the
// controller's HUD, and is reached through `instance` or through the melee input's HUD object.
class HUDController : public engine::Component {
    KIRUE_ENTRY_POINTS(HUDController, engine::Component)
public:
    static constexpr std::string_view kPlayerLevel = "PlayerLevel";

    // The HUD of the current scene, set at its first frame; the newest replaces any earlier one.
    static inline engine::Ref<HUDController> instance;

    // ---- general -----------------------------------------------------------------------------------------
    engine::Ref<engine::Text> PlayerLevelText;
    engine::Ref<engine::TouchStick> touchStick;

    // ---- player bars ---------------------------------------------------------------------------------------
    // One object per stamina block, animated when a mana gain fills the block.
    std::vector<engine::Ref<engine::GameObject>> ManaBlocksForAnimation;
    engine::Ref<engine::Animator> ManaBarPopUpTextAnimator;

    // ---- currencies ----------------------------------------------------------------------------------------
    engine::Ref<engine::Slider> UramiBar;
    engine::Ref<engine::Text> UramiText;
    engine::Ref<engine::Text> UramiGainedText;
    // Its parent is the Shinju counter.
    engine::Ref<engine::Text> ShinjuQuantityText;
    engine::Ref<engine::GameObject> ShinjuImage;
    engine::Ref<engine::GameObject> ShinjuIncreaseAnim;
    std::vector<engine::Ref<engine::ShineEffect>> allShineObjects;
    engine::Ref<engine::GameObject> UramiIncreaseAnim;
    engine::Ref<engine::Text> ChingsText;
    engine::Ref<engine::Text> ChingsGainedText;
    engine::Ref<engine::Text> DivineChingsText;
    engine::Ref<engine::Text> DivineChingsGainedText;
    engine::Ref<engine::GameObject> ChingsIncreaseAnim;
    engine::Ref<engine::GameObject> DivineChingsIncreaseAnim;
    engine::Ref<engine::GameObject> ChingsIncreaseAnimPause;
    engine::Ref<engine::GameObject> DivineChingsIncreaseAnimPause;

    // ---- relocatable buttons -------------------------------------------------------------------------------
    engine::Ref<engine::Button> DodgeButton;
    engine::Ref<engine::Animator> DodgeOnClickAnim;

    // ---- attack button -------------------------------------------------------------------------------------
    engine::Ref<engine::Image> AttackImage;
    // Holds the virtual button "WeaponSwitch".
    engine::Ref<engine::GameObject> WeaponSwitchButton;
    engine::Ref<engine::Image> AttackGlowImage;
    engine::Ref<engine::Animator> AttackSwitchOnClickAnim;
    engine::Ref<engine::Image> DurabilityBar;
    engine::Ref<engine::GameObject> CrackedScreen;

    // What a player part logs when the HUD cannot be reached; each owner keeps its own words, and an empty text
    // logs nothing for that link.
    struct Missing {
        std::string_view input;
        std::string_view hud;
        std::string_view controller;
        engine::LogLevel level = engine::LogLevel::Warning;
    };
    // The HUD that the player's melee input found (the player and the HUD are separate templates), or none
    // with the owner's log line for the first link missing.
    static HUDController* OfPlayerInput(const engine::MeleeInput* input, const Missing& missing);

    // Activates the mana-block object at index (0 to 4), so that its fill animation plays.
    void EnableStaminaBlockForAnimation(int index);

    void Start() override;
};

KIRUE_ENTRIES(HUDController, KIRUE_ENTRY(HUDController, EnableStaminaBlockForAnimation))
