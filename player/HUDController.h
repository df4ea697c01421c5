#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
class Animator;
class MeleeInput;
class Button;
class Image;
class Motor;
class ShineEffect;
class Slider;
class Text;
class Toggle;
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
    // Fills while the attack button is held (a one-second hold sheathes the weapon).
    engine::Ref<engine::Image> onAttackButtonHoldFillImage;

    // ---- lock-on and sprint ----------------------------------------------------------------------------
    engine::Ref<engine::Toggle> LockOnButton;
    // Fills while the sprint button is held.
    engine::Ref<engine::Image> sprintButtonHoldDownImage;

    // ---- sword special attack ------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> AbilityAvailableObject;
    engine::Ref<engine::Image> AbiliyImage;
    engine::Ref<engine::Image> AbilityGlowImage;
    engine::Ref<engine::Animator> AbilityOnClickAnim;
    engine::Ref<engine::Image> ManaBarGlow;
    // Its first text below shows the "-N" cost of a special attack.
    engine::Ref<engine::Animator> ManaBarDecreasePopUpTextAnimator;

    // ---- elixirs -------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> DivineElixirScreenEffects;

    // The player's controller, given by the controller's HUD set-up.
    engine::Ref<engine::Motor> Player;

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
    // Connects the HUD to the player's controller; called once per scene by the controller's HUD set-up.
    void Initialize(engine::Motor& player);
    // Opens the pause menu on the special attacks of the class in hand.
    void OpenSwordAbilitiesEquipMenu();

    void Start() override;
};

KIRUE_ENTRIES(HUDController, KIRUE_ENTRY(HUDController, EnableStaminaBlockForAnimation),
              KIRUE_ENTRY(HUDController, OpenSwordAbilitiesEquipMenu))
