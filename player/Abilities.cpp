/*
 * Runs the player's special-attack button from stored preferences to HUD and animator. Awake loads
 * the two slots and the current index, and DelayedStart later binds the HUD objects and draws the
 * first picture. From then on, changes of slot or pickup end in SetCurrentAbility, which derives
 * the current item from the slots and redraws the button. Update turns a button release into
 * ShootGun or DoSpecialAttack, which check the count, spend one unit, start a clip and handle the
 * last unit. Counts are not cached here: they are read from the store at each use, so a count must
 * be written before the text is refreshed.
 */
#include "player/Abilities.h"

#include "app/StoredValues.h"
#include "enemies/FightPracticeManager.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "player/Bullets.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "player/QuickSlots.h"
#include "player/Satchel.h"

using engine::Prefs;
using Kind = Abilities::AllSpecialAttacks;

namespace {

constexpr std::string_view kOwner = "Abilities";

// The last field is the number of kinds, 9 with None included, taken from kNames so that it
// follows the enum's name table.
constexpr quick_slots::Keys<Kind> kSlotKeys{
    {Abilities::kAbilityAIndex, Abilities::kAbilityBIndex}, Abilities::kLastEquippedAbility,
    int(Abilities::kNames.size())};

// Indexed by the enum's value, so the order must match it: entry 1 prices the gun at 500 and entry
// 2 the flying bomb at 60. Entry 0 belongs to None.
constexpr std::array<int, 9> kPrices{0, 500, 60, 1, 20, 110, 25, 1, 1};

// The clip each item plays and its cross-fade; the shuriken's clip starts at once.
struct Use {
    std::string_view state;
    float crossFade;
};
// None and Gun fall to the default and yield an empty state, which DoSpecialAttack takes as "no
// clip to play". The gun's clip depends on the loaded bullet, so ShootGun builds its name instead.
constexpr Use UseOf(Kind kind) {
    switch (kind) {
        case Kind::FlyingBomb: return {"FlyingBombAbility", Abilities::kUseCrossFade};
        case Kind::FlyingBefriender: return {"FlyingBefrienderAbility", Abilities::kUseCrossFade};
        case Kind::SmokeBomb: return {"SmokeBomb", Abilities::kUseCrossFade};
        case Kind::ParalyticBomb: return {"ParalyticBomb", Abilities::kUseCrossFade};
        case Kind::Shuriken:
        case Kind::LeapingShuriken:
        case Kind::ExpandingShuriken: return {"Shuriken", 0};
        default: return {};
    }
}

// Accepts null, so callers can pass a reference that was not found, or ParentOf's result, without
// a test of their own. An object already in the wanted state is left alone.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void PlayError(PlayerEvents* events) {
    if (!events) return;
    if (!events->ErrorSFX) engine::Log::Warning("ErrorSFX is not assigned in PlayerEvents.");
    else events->PlayAudio2D(events->ErrorSFX);
}

// Gives null both for a null component and for one whose transform has no parent; SetActive then
// does nothing.
engine::GameObject* ParentOf(engine::Component* component) {
    engine::Transform* parent = component ? component->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

// Reads the store on each call. ShootGun and DoSpecialAttack rely on this when they ask again
// after writing and so see the reduced count.
int Abilities::Quantity(AllSpecialAttacks specialAttack) {
    return stored_values::Int(kOwner, satchel::QuantityKey(Name(specialAttack)), 0);
}

// ---- start ------------------------------------------------------------------------------------------------------

void Abilities::Awake() {
    tpInput = GetComponent<engine::MeleeInput>();
    tpController = GetComponent<engine::Motor>();
    playerEvents = GetComponent<PlayerEvents>();
    animator = GetComponent<engine::Animator>();

    // The slots are static and outlive this component, so they are emptied before the stored ones
    // are loaded.
    EquippedSpecialAttacks = {Kind::None, Kind::None};
    // Until the first level's course is over every player starts with empty slots and no gun.
    if (stored_values::Int(kOwner, kTutorialShowed, 0) == 0) {
        // These writes must come before quick_slots::Load, which is given the same slot keys;
        // later, the old items would already be in the array.
        Prefs::SetInt(kAbilityAIndex, int(Kind::None));
        Prefs::SetInt(kAbilityBIndex, int(Kind::None));
        Prefs::SetInt(satchel::QuantityKey(Name(Kind::Gun)), 0);
    }
    quick_slots::Load(kOwner, kSlotKeys, EquippedSpecialAttacks, currentSlotIndex);
    quick_slots::MoveToFilled(kSlotKeys, EquippedSpecialAttacks, currentSlotIndex);
    // The index must be 0 or 1 by now, since the array has two elements and this access does not
    // check.
    currentAbility = EquippedSpecialAttacks[std::size_t(currentSlotIndex)];
    SpecialAttacksPrices = kPrices;
    // The method is named by a string that has to match its entry in the header's table. Until it
    // runs the HUD references are empty, and the code that uses them tests for that.
    Invoke("DelayedStart", kDelayedStart);
}

void Abilities::DelayedStart() {
    HUDController* hud = HUDController::OfPlayerInput(
        tpInput.get(), {"HUDController is missing.", "HUDController is missing.", "HUDController is missing.",
                        engine::LogLevel::Error});
    // Without a HUD the references stay empty: items can still be used, but no picture or count is
    // drawn.
    if (!hud) return;
    SpecialAttackButtonImage = hud->SpecialAttackImage;
    SpecialAttackButtonGlowImage = hud->SpecialAttackGlowImage;
    SpecialAttackSwitchButton = hud->SpecialAttackSwitchButton;
    GunReloadTimeImage = hud->GunReloadTimeImage;
    OnClickEffectsAnim = hud->SpecialAttackOnClickAnim;
    OnSwitchClickEffectsAnim = hud->SpecialAttackSwitchOnClickAnim;
    CurrentSpecialAttackQuantityText = hud->SpecialAttackQuantityText;
    SpecialAttackQuantityObject = ParentOf(CurrentSpecialAttackQuantityText.get());
    if (engine::Image* glow = SpecialAttackButtonGlowImage.get()) SetActive(&glow->gameObject(), false);
    SetActive(ParentOf(GunReloadTimeImage.get()), false);
    // Comes last because it reads the references stored above, and its image routine turns the
    // glow hidden just before back on.
    SetCurrentAbility();
}

// ---- slots -------------------------------------------------------------------------------------------------------

void Abilities::IncreaseSpecialAttack(AllSpecialAttacks specialAttack, int count) {
    if (specialAttack == Kind::None) return;
    satchel::Add(Name(specialAttack), count);
    // Refreshes even when the item picked up is not in a slot, because it may be the current one
    // and its count has changed.
    SetCurrentAbility();
    std::string_view panel;
    switch (specialAttack) {
        case Kind::Gun: panel = "InstantiateGunIntroductionPanel"; break;
        case Kind::FlyingBomb: panel = "InstantiateFlyingBombIntroductionPanel"; break;
        case Kind::FlyingBefriender: panel = "InstantiateFlyingBefrienderIntroductionPanel"; break;
        case Kind::SmokeBomb: panel = "InstantiateSmokeBombIntroductionPanel"; break;
        case Kind::ParalyticBomb: panel = "InstantiateParalyticBombIntroductionPanel"; break;
        case Kind::Shuriken: panel = "InstantiateShurikenIntroductionPanel"; break;
        case Kind::LeapingShuriken: panel = "InstantiateLeapingShurikenIntroductionPanel"; break;
        // The expanding shuriken has no introduction.
        default: return;
    }
    // For the smoke bomb the key is "GotSmokeBombFirstTime". It is set when the panel is
    // scheduled, not when it opens, so a second pickup during the delay does not schedule another
    // panel.
    const std::string flag = engine::Str("Got", Name(specialAttack), kFirstTimeSuffix);
    if (stored_values::Int(kOwner, flag, 0) != 0) return;
    Prefs::SetInt(flag, 1);
    Invoke(panel, kIntroductionDelay);
}

// The order matters: the slot changes first, then the current index moves off an empty slot, and
// only then is the current item derived from both. Emptying slot 0 while slot 1 holds an item
// therefore makes slot 1 current.
void Abilities::EquipSpecialAttack(AllSpecialAttacks specialAttack, int slot) {
    quick_slots::Put(kSlotKeys, EquippedSpecialAttacks, specialAttack, slot);
    quick_slots::MoveToFilled(kSlotKeys, EquippedSpecialAttacks, currentSlotIndex);
    SetCurrentAbility();
    if (PlayerEvents* events = playerEvents.get())
        events->PlayAudio2D(specialAttack != Kind::None ? events->OnEquipSound : events->OnUnequipSound, kEquipVolume);
}

void Abilities::SwitchAbility(bool forward) {
    // With two slots either direction leads to the other one: 0 to 1, or 1 to 0. Step sees only
    // the index, not the contents, so it can land on an empty slot and make None current.
    currentSlotIndex = quick_slots::Step(currentSlotIndex, forward);
    Prefs::SetInt(kLastEquippedAbility, currentSlotIndex);
    SetCurrentAbility();
    if (PlayerEvents* events = playerEvents.get()) events->PlayAudio(events->ItemsSwitchVFX);
    if (engine::Animator* click = OnSwitchClickEffectsAnim.get()) click->Play(kClickEffectState, -1, 0);
}

void Abilities::SetCurrentAbility() {
    engine::GameObject* switchButton = SpecialAttackSwitchButton.get();
    engine::GameObject* quantityObject = SpecialAttackQuantityObject.get();
    if (switchButton && quantityObject) {
        // Only slot A decides about the switch button: with A empty and B filled it stays hidden,
        // and Update then ignores the switch input too.
        const bool slotAHolds = EquippedSpecialAttacks[0] != Kind::None;
        SetActive(switchButton, slotAHolds && TutorialScript::specialAttackTutorialDone);
        SetActive(quantityObject, slotAHolds);
    }
    // Guards the array access below. On a bad index currentAbility keeps its former value and the
    // picture and count text are not redrawn.
    if (currentSlotIndex != 0 && currentSlotIndex != 1) {
        engine::Log::Warning("EquippedSpecialAttacks or currentSlotIndex is invalid.");
        return;
    }
    currentAbility = EquippedSpecialAttacks[std::size_t(currentSlotIndex)];
    if (SpecialAttackButtonImage) {
        // The earlier fade is stopped first; otherwise two routines would write different alphas
        // to the same glow.
        StopRoutine(m_imageRoutine);
        m_imageRoutine = StartRoutine(SetImageRoutine());
    }
    // This has the last word on the count's visibility: with slot A filled but an empty slot B
    // current, the count shown above is hidden again.
    SetActive(quantityObject, currentAbility != Kind::None);
    if (currentAbility == Kind::Gun) SetActive(Gun.get(), false);
    WriteQuantityText();
}

// The gun shows the loaded bullet's count; every other item its own.
void Abilities::WriteQuantityText() {
    engine::Text* text = CurrentSpecialAttackQuantityText.get();
    if (!text) return;
    text->text = engine::Str(currentAbility == Kind::Gun ? Bullets::Quantity(Bullets::currentBullet)
                                                         : Quantity(currentAbility));
}

// The glow fades in unscaled time, so that it also fades while the game is paused.
engine::Routine Abilities::SetImageRoutine() {
    engine::Ref<engine::Image> glow = SpecialAttackButtonGlowImage;
    if (engine::Image* g = glow.get()) SetActive(&g->gameObject(), true);
    if (engine::Image* image = SpecialAttackButtonImage.get())
        image->SetSpriteByName(GameplayUIAbilitiesSprites, Name(currentAbility));
    float alpha = kGlowStartAlpha;
    // The reference is fetched anew after each wait, so the fade ends if the glow is gone. From
    // 0.8, at a full unit per 0.3 s, it lasts about 0.24 s.
    while (engine::Image* g = glow.get()) {
        g->SetAlpha(alpha);
        alpha -= engine::Time::unscaledDeltaTime() / kGlowFadeSeconds;
        if (alpha < 0) {
            SetActive(&g->gameObject(), false);
            break;
        }
        co_await engine::NextFrame();
    }
}

void Abilities::EnableCurrentGun(bool enable) { SetActive(Gun.get(), enable); }

// ---- the rest -----------------------------------------------------------------------------------------------------

void Abilities::RestoreAbilitiesQuantityFromStorage() {
    RestoreAbilitiesQuantityFromStorageForMainMenuShrine();
    WriteQuantityText();
}

// Static and free of HUD access, so it works without a player object;
// RestoreAbilitiesQuantityFromStorage adds the text refresh. The loop covers kinds 2 to 8.
void Abilities::RestoreAbilitiesQuantityFromStorageForMainMenuShrine() {
    // The gun is an owned flag under its Quantity key, never refilled.
    for (std::size_t kind = std::size_t(Kind::FlyingBomb); kind < kNames.size(); ++kind) satchel::Refill(kNames[kind]);
}

// ---- introductions ------------------------------------------------------------------------------------------------

void Abilities::Introduce(const engine::Template& panel) {
    // Scaled time stops while the panel is up, which also holds the reload display, as that counts
    // in deltaTime.
    engine::Time::SetTimeScale(0);
    if (panel) engine::Instantiate(panel);
    else engine::Log::Warning(kOwner, ": an introduction panel is not assigned.");
}

// IncreaseSpecialAttack invokes these by name, so renaming one means changing its string there and
// its entry in the header's table.
void Abilities::InstantiateGunIntroductionPanel() { Introduce(GunIntroductionPanel); }
void Abilities::InstantiateFlyingBombIntroductionPanel() { Introduce(FlyingBombShurikenIntroductionPanel); }
void Abilities::InstantiateFlyingBefrienderIntroductionPanel() { Introduce(FlyingBefrienderIntroductionPanel); }
void Abilities::InstantiateSmokeBombIntroductionPanel() { Introduce(SmokeBombIntroductionPanel); }
void Abilities::InstantiateParalyticBombIntroductionPanel() { Introduce(ParalyticBombIntroductionPanel); }
void Abilities::InstantiateShurikenIntroductionPanel() { Introduce(ShurikenIntroductionPanel); }
void Abilities::InstantiateLeapingShurikenIntroductionPanel() { Introduce(LeapingShurikenIntroductionPanel); }

// ---- every frame ----------------------------------------------------------------------------------------------------

void Abilities::Update() {
    const engine::MeleeInput* input = tpInput.get();
    const engine::Motor* motor = tpController.get();
    // A release during a custom action, a roll, a lerp to an enemy or death is dropped, not kept
    // for later.
    if (input && motor && input->abilityInput.GetButtonUp() && !motor->customAction && !motor->isRolling() &&
        !PlayerEvents::isLerpingToEnemy && !motor->isDead()) {
        if (currentAbility == Kind::Gun) ShootGun();
        else DoSpecialAttack();
    }
    // Checked after the use, so if both inputs arrive in one frame, the item that was current
    // before the switch is used.
    if (engine::GameObject* switchButton = SpecialAttackSwitchButton.get();
        switchButton && switchButton->activeSelf() && engine::Input::GetButtonDown(kAbilitySwitchInput))
        SwitchAbility(true);
}

void Abilities::OpenEquipMenu(bool bullets) {
    HUDController* hud = HUDController::OfPlayerInput(tpInput.get(), {"", "", ""});
    if (!hud) {
        engine::Log::Warning(kOwner, ": the HUD is missing; no equipment list opens.");
        return;
    }
    if (bullets) hud->OpenBulletsEquipMenu();
    else hud->OpenSpecialAttacksEquipMenu();
}

void Abilities::ShootGun() {
    PlayerEvents* events = playerEvents.get();
    // Kept in a local because the gun may be unloaded at the end, while the shot's kind is still
    // needed throughout.
    const Bullets::AllBullets loaded = Bullets::currentBullet;
    const int quantity = Bullets::Quantity(loaded);
    if (quantity <= 0) {
        // While the tutorial is still running an empty gun only gives the error sound; the bullet
        // list opens once it is over.
        if (TutorialScript::TutorialShowed) OpenEquipMenu(true);
        else PlayError(events);
        return;
    }
    if (!TutorialScript::TutorialShowed && loaded == Bullets::AllBullets::SilverBullet)
        if (TutorialScript* tutorial = TutorialScript::instance.get()) tutorial->OnSilverBulletShot();
    // Training spends nothing, so the count stays above 0 and the unloading at the end does not
    // happen. Otherwise a count of 1 is stored as 0 and that check unloads the gun.
    if (!FightPracticeManager::isTrainingMode) {
        Prefs::SetInt(satchel::QuantityKey(Bullets::Name(loaded)), quantity - 1);
        WriteQuantityText();
    }
    if (engine::Animator* click = OnClickEffectsAnim.get()) click->Play(kClickEffectState, -1, 0);
    Bullets::lastShotBullet = loaded;
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime(engine::Str(kGunState, Bullets::Name(loaded)), kUseCrossFade);
    auto* bullets = GetComponent<Bullets>();
    // A shot during a reload restarts the display. The time is passed by value before the
    // unloading below, so that cannot alter this shot's display.
    StopRoutine(m_reloadRoutine);
    m_reloadRoutine = StartRoutine(ReloadRoutine(bullets ? bullets->CurrentBulletReloadTime : Bullets::kCommonReloadTime));
    // The last bullet of the loaded kind unloads the gun; the next press offers the bullet list.
    if (Bullets::Quantity(loaded) <= 0 && bullets) bullets->EquipBullet(Bullets::AllBullets::None);
}

// Only a display: the next shot is not held back by it.
engine::Routine Abilities::ReloadRoutine(float reloadTime) {
    engine::Ref<engine::Image> fill = GunReloadTimeImage;
    engine::Ref<engine::GameObject> shown = ParentOf(fill.get());
    if (engine::GameObject* s = shown.get()) SetActive(s, true);
    float t = 0;
    while (t <= reloadTime) {
        // For a 2 s reload the fill is 0.55 after 1 s and 1.1 at the end, so it reaches a full 1
        // at about 1.8 s.
        if (engine::Image* f = fill.get()) f->SetFillAmount(std::min(std::max(t / reloadTime, 0.f), 1.f) * kReloadFillScale);
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    if (engine::GameObject* s = shown.get()) SetActive(s, false);
}

void Abilities::DoSpecialAttack() {
    PlayerEvents* events = playerEvents.get();
    const int quantity = Quantity(currentAbility);
    if (quantity <= 0) {
        if (!TutorialScript::TutorialShowed) {
            PlayError(events);
        } else {
            OpenEquipMenu(false);
        }
        return;
    }
    if (!FightPracticeManager::isTrainingMode) {
        Prefs::SetInt(satchel::QuantityKey(Name(currentAbility)), quantity - 1);
        WriteQuantityText();
    }
    if (engine::Animator* click = OnClickEffectsAnim.get()) click->Play(kClickEffectState, -1, 0);
    // Recorded before the slot may be emptied below: that changes currentAbility, while the throw
    // still needs the kind that was used.
    lastUsedAbility = currentAbility;
    const Use use = UseOf(currentAbility);
    if (use.state.empty()) {
        PlayError(events);
    } else if (engine::Animator* a = animator.get()) {
        a->CrossFadeInFixedTime(use.state, use.crossFade);
    }
    // The last unit empties its slot, and the other slot becomes current when it holds an item.
    if (Quantity(currentAbility) <= 0) EquipSpecialAttack(Kind::None, currentSlotIndex);
}
