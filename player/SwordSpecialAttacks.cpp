/*
 * Keeps one special attack per weapon class and carries the choice to the animator, the weapon's
 * stamina cost and the HUD. Start loads the choices into static fields, and DelayedStart then
 * collects the HUD widgets and applies the choice of the class in hand. EquipAbility changes and
 * stores a choice and repeats that last step. The cost written on the weapon by SetStaminaCost is
 * what CanUseSwordSpecialAttack later compares with the stamina, so it must be set again when the
 * choice or the weapon changes.
 */
#include "player/SwordSpecialAttacks.h"

#include <string>

#include "app/StoredValues.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "player/GlowFade.h"
#include "player/HUDController.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"

using engine::Prefs;
using Type = WeaponManager::WeaponType;

namespace {

constexpr std::string_view kOwner = "SwordSpecialAttacks";
constexpr std::string_view kTutorialShowed = "TutorialShowed";
constexpr std::string_view kNone = "None";
constexpr std::string_view kOnClickState = "GameplayUIOnClickVFX";
constexpr std::string_view kPopUpState = "TextPopAndFadeAway";
constexpr double kDelayedStart = 0.1;
constexpr double kPopUpDelay = 0.5;
constexpr double kManaGlowHold = 1;
constexpr float kEquipSoundVolume = 0.5f;
const engine::Color kRed(1, 0, 0, 1);
const engine::Color kGreen(0, 1, 0, 1);

// Indexed by the enum's value, so the order must follow the enums in the header: sword choice 2 is
// "DragonWrath". The names also form part of the button's sprite name.
constexpr std::array<std::string_view, 4> kSwordNames{"None", "ThrustAttack", "DragonWrath", "DimensionSlash"};
constexpr std::array<std::string_view, 4> kGreatSwordNames{"None", "ThrustAttack", "DragonBreath", "FierySlices"};
constexpr std::array<std::string_view, 4> kDualSwordNames{"None", "ThrustAttack", "DragonClaws", "PiercingDragon"};

// An enum made by a cast can hold any int; -1 or 4 gives "None" instead of reading past the table.
std::string_view NameIn(const std::array<std::string_view, 4>& names, int value) {
    return value >= 0 && value < 4 ? names[std::size_t(value)] : kNone;
}

// A stored choice outside the tables reads as none; the key keeps what it holds.
int LoadChoice(std::string_view key) {
    // The accepted values are 0 to 3, those the three enums name, because Start casts the result
    // straight to an enum.
    return stored_values::IntInRange(kOwner, key, 0, 0, SwordSpecialAttacks::kChoiceCount - 1);
}

}  // namespace

std::string_view SwordSpecialAttacks::NameOf(SwordSpecialAttack choice) { return NameIn(kSwordNames, int(choice)); }
std::string_view SwordSpecialAttacks::NameOf(GreatSwordSpecialAttack choice) {
    return NameIn(kGreatSwordNames, int(choice));
}
std::string_view SwordSpecialAttacks::NameOf(DualSwordSpecialAttack choice) {
    return NameIn(kDualSwordNames, int(choice));
}

// Every class outside these three counts as having no choice, which the animator value, the cost
// and the equipped test all build on.
int SwordSpecialAttacks::ChoiceOf(Type type) {
    switch (type) {
        case Type::Sword: return int(swordSpecialAttack);
        case Type::GreatSword: return int(greatSwordSpecialAttack);
        case Type::TwinSwords: return int(dualSwordSpecialAttack);
        default: return 0;
    }
}

// No choice and no table are different cases: a sword without a choice costs 100 blocks, while a
// class outside the three costs 0. The range check comes first because the choice is used as an
// index.
int SwordSpecialAttacks::ManaCostOf(Type type) {
    const int choice = ChoiceOf(type);
    if (choice < 0 || choice >= kChoiceCount) return 0;
    switch (type) {
        case Type::Sword: return SwordSpecialAttackManaCost[std::size_t(choice)];
        case Type::GreatSword: return GreatSwordSpecialAttackManaCost[std::size_t(choice)];
        case Type::TwinSwords: return DualSwordSpecialAttackManaCost[std::size_t(choice)];
        default: return 0;
    }
}

bool SwordSpecialAttacks::CheckIfAbilityIsEquipped() { return ChoiceOf(WeaponManager::weaponType) != 0; }

void SwordSpecialAttacks::StoreChoice(Type type, int value) {
    switch (type) {
        case Type::Sword: Prefs::SetInt(kSwordSpecialAttackIndex, value); break;
        case Type::GreatSword: Prefs::SetInt(kGreatSwordSpecialAttackIndex, value); break;
        case Type::TwinSwords: Prefs::SetInt(kTwinSwordsSpecialAttackIndex, value); break;
        default: break;
    }
}

// ---- start ---------------------------------------------------------------------------------------------------------

void SwordSpecialAttacks::Start() {
    animator = GetComponent<engine::Animator>();
    tpInput = GetComponent<engine::MeleeInput>();
    tpController = GetComponent<engine::Motor>();
    playerEvents = GetComponent<PlayerEvents>();
    if (engine::MeleeInput* input = tpInput.get()) input->onStrongAttackTriggered.Add(this, &SwordSpecialAttacks::OnStrongAttack);

    // A fresh game before the tutorial's special-attack lesson has no sword special attack.
    if (Prefs::GetInt(kTutorialShowed) == 0) Prefs::SetInt(kSwordSpecialAttackIndex, 0);
    // Must follow the tutorial reset above, so that the zero written there is what gets loaded.
    // For each class a stored key wins over the static field; a missing key is created from the
    // field's current value, which may come from an earlier player in the same process.
    if (Prefs::HasKey(kSwordSpecialAttackIndex)) swordSpecialAttack = SwordSpecialAttack(LoadChoice(kSwordSpecialAttackIndex));
    else Prefs::SetInt(kSwordSpecialAttackIndex, int(swordSpecialAttack));
    if (Prefs::HasKey(kTwinSwordsSpecialAttackIndex))
        dualSwordSpecialAttack = DualSwordSpecialAttack(LoadChoice(kTwinSwordsSpecialAttackIndex));
    else Prefs::SetInt(kTwinSwordsSpecialAttackIndex, int(dualSwordSpecialAttack));
    if (Prefs::HasKey(kGreatSwordSpecialAttackIndex))
        greatSwordSpecialAttack = GreatSwordSpecialAttack(LoadChoice(kGreatSwordSpecialAttackIndex));
    else Prefs::SetInt(kGreatSwordSpecialAttackIndex, int(greatSwordSpecialAttack));

    // The method is given by name, so renaming it means changing this string as well as its entry
    // in the header.
    Invoke("DelayedStart", kDelayedStart);
}

// The HUD is built after the player: its widgets exist from here on.
void SwordSpecialAttacks::DelayedStart() {
    constexpr std::string_view kNoHud = "tpInput or tpInput.hud is not assigned.";
    HUDController* controller = HUDController::OfPlayerInput(
        tpInput.get(), {kNoHud, kNoHud, "HUDController component is missing on the HUD object."});
    // Without the HUD the widget references are not filled in and the choice is not applied here.
    // The later methods test each widget before using it.
    if (!controller) return;
    SwordSpecialAttackButtonImage = controller->AbiliyImage;
    SwordSpecialAttackGlowImage = controller->AbilityGlowImage;
    OnClickEffectsAnim = controller->AbilityOnClickAnim;
    ManaBarGlow = controller->ManaBarGlow ? controller->ManaBarGlow->GetComponent<engine::Image>() : nullptr;
    ManaBarDecreasePopUpTextAnimator = controller->ManaBarDecreasePopUpTextAnimator;
    SwordSpecialAttackAvailableObject = controller->AbilityAvailableObject;
    if (engine::Animator* popUp = ManaBarDecreasePopUpTextAnimator.get())
        ManaBarDecreasePopUpText = popUp->GetComponentInChildren<engine::Text>(true);

    if (engine::Image* glow = SwordSpecialAttackGlowImage.get()) glow->gameObject().SetActive(false);
    else engine::Log::Warning("SwordSpecialAttackGlowImage is not assigned.");
    // The mana glow has to start inactive: OnStrongAttack starts the red glow only when this
    // object is off.
    if (engine::Image* glow = ManaBarGlow.get()) glow->gameObject().SetActive(false);
    else engine::Log::Warning("ManaBarGlow is not assigned.");
    StartRoutine(UpdateCurrentAbilityImage());
    SetSpecialAttack();
}

// ---- the choice ----------------------------------------------------------------------------------------------------

void SwordSpecialAttacks::EquipAbility(Type weaponType, SwordSpecialAttack sword, DualSwordSpecialAttack dual,
                                       GreatSwordSpecialAttack great) {
    // -1 marks a class that has no choice to store. Choosing None gives 0, which is still stored
    // and plays the unequip sound.
    int value = -1;
    switch (weaponType) {
        case Type::Sword: swordSpecialAttack = sword; value = int(sword); break;
        case Type::GreatSword: greatSwordSpecialAttack = great; value = int(great); break;
        case Type::TwinSwords: dualSwordSpecialAttack = dual; value = int(dual); break;
        default: break;
    }
    if (value >= 0) {
        StoreChoice(weaponType, value);
        if (PlayerEvents* events = playerEvents.get())
            events->PlayAudio2D(value != 0 ? events->OnEquipSound : events->OnUnequipSound, kEquipSoundVolume);
    }
    // This applies the choice of the class in hand, which need not be weaponType: a great-sword
    // choice made with a sword in hand is stored, but the animator still gets the sword's value.
    SetSpecialAttack();
    StartRoutine(UpdateCurrentAbilityImage());
}

// With no weapon class in hand, the animator and the weapon keep their last values.
void SwordSpecialAttacks::SetSpecialAttack() {
    if (WeaponManager::weaponType == Type::None) return;
    if (engine::Animator* a = animator.get()) a->SetInteger(kStrongAttackType, ChoiceOf(WeaponManager::weaponType));
    SetStaminaCost();
}

void SwordSpecialAttacks::SetStaminaCost() {
    if (WeaponManager::weaponType == Type::None) return;
    engine::GameObject* current = WeaponManager::CurrentWeapon.get();
    auto* weapon = current ? current->GetComponentInChildren<engine::MeleeWeapon>(true) : nullptr;
    if (!weapon) {
        engine::Log::Warning(kOwner, ": the weapon in hand has no melee weapon.");
        return;
    }
    // Two blocks become 60 stamina. No choice becomes 3000, which puts the attack out of reach
    // through its cost alone.
    weapon->strongAttackStaminaCost = float(ManaCostOf(WeaponManager::weaponType) * kStaminaPerManaBlock);
}

// The equipped test comes first and needs no references. The last condition compares stamina with
// the cost on the weapon itself: at a cost of 60, a stamina of 60 is enough and 59 is not.
bool SwordSpecialAttacks::CanUseSwordSpecialAttack() const {
    if (!CheckIfAbilityIsEquipped()) return false;
    const engine::MeleeInput* input = tpInput.get();
    const engine::Motor* motor = tpController.get();
    if (!input || !motor || !input->strongAttackInput.enabled || !motor->isStrafing || !PlayerDetectSystem::isDetected)
        return false;
    engine::GameObject* current = WeaponManager::CurrentWeapon.get();
    const auto* weapon = current ? current->GetComponentInChildren<engine::MeleeWeapon>(true) : nullptr;
    return weapon && motor->currentStamina >= weapon->strongAttackStaminaCost;
}

void SwordSpecialAttacks::Update() {
    // Checked on even frames only, so the indicator can be a frame late.
    if (engine::Time::frameCount() % 2 != 0) return;
    engine::GameObject* indicator = SwordSpecialAttackAvailableObject.get();
    if (!indicator) return;
    const bool available = CanUseSwordSpecialAttack();
    if (indicator->activeSelf() != available) indicator->SetActive(available);
}

// ---- the strong attack's HUD -------------------------------------------------------------------------------------

void SwordSpecialAttacks::OnStrongAttack() {
    // A glow already showing, red or green, is left to finish, so that a second routine does not
    // recolour it or switch it off early.
    if (engine::Image* glow = ManaBarGlow.get(); glow && !glow->gameObject().activeSelf())
        StartRoutine(EnableAbilityBarRedGlow());
    Invoke("EnableDecreasePopUpText", kPopUpDelay);
    if (engine::Animator* effects = OnClickEffectsAnim.get()) effects->Play(kOnClickState);
}

void SwordSpecialAttacks::EnableDecreasePopUpText() {
    const Type type = WeaponManager::weaponType;
    // The cost is read when the delayed call fires, so after a weapon change in between it is the
    // new weapon's. With no class in hand the old text stays and the pop-up still plays.
    if (type != Type::None)
        if (engine::Text* text = ManaBarDecreasePopUpText.get()) text->text = "-" + std::to_string(ManaCostOf(type));
    if (engine::Animator* popUp = ManaBarDecreasePopUpTextAnimator.get()) popUp->CrossFadeInFixedTime(kPopUpState, 0);
}

engine::Routine SwordSpecialAttacks::EnableAbilityBarRedGlow() { return ManaBarGlowRoutine(kRed); }

// Like the red one, this is a plain function that hands back the shared routine, so the warning is
// logged at the call. The routine itself then ends at once if there is no glow.
engine::Routine SwordSpecialAttacks::EnableAbilityBarGreenGlow() {
    if (!ManaBarGlow) engine::Log::Warning("ManaBarGlow is null.");
    return ManaBarGlowRoutine(kGreen);
}

engine::Routine SwordSpecialAttacks::ManaBarGlowRoutine(engine::Color colour) {
    // The local reference keeps the routine on the same image if the member is reassigned during a
    // wait. It is tested again after the waits because the image may be destroyed by then.
    engine::Ref<engine::Image> glow = ManaBarGlow;
    if (!glow) co_return;
    glow->color = colour;
    glow->gameObject().SetActive(true);
    co_await glow_fade::FadeOut(glow, false);
    // The object stays active for this extra second after the fade, which also lengthens the time
    // in which OnStrongAttack starts no new glow.
    co_await engine::Seconds(kManaGlowHold);
    if (glow) glow->gameObject().SetActive(false);
}

// In real time: the button flashes as quickly in the pause menu, where it is equipped, as in the fight.
engine::Routine SwordSpecialAttacks::UpdateCurrentAbilityImage() {
    engine::Ref<engine::Image> glow = SwordSpecialAttackGlowImage;
    // Without a glow image the button's sprite is not updated either.
    if (!glow) co_return;
    glow->gameObject().SetActive(true);
    const Type type = WeaponManager::weaponType;
    std::string sprite(kNone);
    if (type != Type::None && ChoiceOf(type) != 0) {
        // The last branch can stand for twin swords without a test, because ChoiceOf is non-zero
        // only for the three classes with a table.
        std::string_view choice = type == Type::Sword        ? NameOf(swordSpecialAttack)
                                  : type == Type::GreatSword ? NameOf(greatSwordSpecialAttack)
                                                             : NameOf(dualSwordSpecialAttack);
        // The sprite is found by the class name directly followed by the choice name, so the
        // entries in GameplayUIAbilitiesSprites must be named that way. With no choice the name is
        // just "None".
        sprite = engine::Str(WeaponManager::NameOf(type), choice);
    }
    if (engine::Image* button = SwordSpecialAttackButtonImage.get())
        button->SetSpriteByName(GameplayUIAbilitiesSprites, sprite);
    co_await glow_fade::FadeOut(glow, true);
    if (glow) glow->gameObject().SetActive(false);
}
