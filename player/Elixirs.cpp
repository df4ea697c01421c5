/*
 * Keeps the player's two elixir slots, draws them on the HUD and handles drinking. Awake loads the
 * slots from the store, and DelayedStart later takes the HUD widgets and draws what Awake loaded.
 * After that Update polls the buttons and runs the countdown. Changes of slot go through
 * SetCurrentElixir, which picks the current kind from the static slot array and redraws the
 * button. Counts are not held in a field: they are read from the store when needed, so a write
 * there must be followed by WriteQuantityText to show.
 */
#include "player/Elixirs.h"

#include <algorithm>
#include <cstdio>

#include "app/StoredValues.h"
#include "enemies/FightPracticeManager.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Camera.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "player/QuickSlots.h"
#include "player/Satchel.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "Elixirs";
// Seconds, used when the store holds no duration.
constexpr float kDefaultElixirDuration = 30;

// Slot 0 belongs to the A key and slot 1 to the B key. The count of kinds is 10, because None has
// a name too.
constexpr quick_slots::Keys<Elixirs::AllElixir> kSlotKeys{
    {Elixirs::kElixirAIndex, Elixirs::kElixirBIndex}, Elixirs::kLastEquippedElixir, int(Elixirs::kNames.size())};

// Indexed by the AllElixir value, so the order must follow the enum: KiElixir is 2 and costs 100,
// DivineElixir is 7 and costs 1.
constexpr std::array<int, 10> kPrices{0, 10, 100, 35, 30, 50, 25, 1, 30, 1};

// Accepts null and skips an object already in the wanted state, so callers may pass a widget that
// was not found.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

int Elixirs::Quantity(AllElixir elixir) {
    return stored_values::Int(kOwner, satchel::QuantityKey(Name(elixir)), 0);
}

// ---- start ------------------------------------------------------------------------------------------------------

void Elixirs::Awake() {
    tpInput = GetComponent<engine::MeleeInput>();
    tpController = GetComponent<engine::Motor>();
    playerEvents = GetComponent<PlayerEvents>();
    animator = GetComponent<engine::Animator>();
    // Without an animator the chest stays empty; the countdown then still runs but does not follow
    // the player.
    if (engine::Animator* a = animator.get()) chest = a->GetBoneTransform(engine::HumanBodyBones::Chest);

    // The array is static and outlives this component, so slots left by an earlier scene are
    // cleared before loading.
    EquippedElixirs = {AllElixir::None, AllElixir::None};
    // A fresh game before the first level's course: the course teaches the divine elixir with this unit.
    if (stored_values::Int(kOwner, kTutorialShowed, 0) == 0 && stored_values::Int(kOwner, kSurdoiMiTutorial, 0) == 0) {
        // Written to the store rather than the array, so it has to come before Load.
        Prefs::SetInt(kElixirAIndex, int(AllElixir::None));
        const std::string divine = satchel::QuantityKey(Name(AllElixir::DivineElixir));
        // Only a count of 0 is raised to 1, so starting the scene again before the course does not
        // pile up units.
        if (stored_values::Int(kOwner, divine, 0) == 0) Prefs::SetInt(divine, 1);
    }
    quick_slots::Load(kOwner, kSlotKeys, EquippedElixirs, LastEquippedElixirSlotIndex);
    // This may change the slot index, so the current elixir is read after it.
    quick_slots::MoveToFilled(kSlotKeys, EquippedElixirs, LastEquippedElixirSlotIndex);
    currentElixir = EquippedElixirs[std::size_t(LastEquippedElixirSlotIndex)];
    ElixirsPrices = kPrices;
    Invoke("DelayedStart", kDelayedStart);
}

// The HUD is built after the player: its widgets are taken from here on.
void Elixirs::DelayedStart() {
    HUDController* hud = HUDController::OfPlayerInput(
        tpInput.get(), {"tpInput is missing.", "HUDController is missing or not properly assigned.",
                        "HUDController is missing or not properly assigned.", engine::LogLevel::Error});
    if (!hud) return;
    ElixirButtonImage = hud->ElixirImage;
    ElixirGlowImage = hud->ElixirGlowImage;
    ElixirSwitchButton = hud->ElixirSwitchButton;
    OnClickEffectsAnim = hud->ElixirOnClickAnim;
    OnSwitchClickEffectsAnim = hud->ElixirSwitchOnClickAnim;
    CurrentElixirQuantity = hud->ElixirQuantityText;
    // The count's parent is what gets shown and hidden, so the number disappears together with its
    // surroundings.
    if (engine::Text* quantity = CurrentElixirQuantity.get())
        if (engine::Transform* parent = quantity->transform().parent()) ElixirQuantityObject = &parent->gameObject();
    ElixirDurationObject = hud->ElixirDurationObject;
    ElixirDurationText = hud->ElixirDurationText;
    if (!ElixirButtonImage || !ElixirGlowImage || !ElixirSwitchButton || !OnClickEffectsAnim ||
        !OnSwitchClickEffectsAnim || !CurrentElixirQuantity || !ElixirQuantityObject || !ElixirDurationObject ||
        !ElixirDurationText) {
        engine::Log::Error("One or more HUD components are missing.");
        // Update takes this reference as the sign that the HUD was found; clearing it turns the
        // switch input off.
        ElixirQuantityObject.reset();
        return;
    }
    SetActive(&ElixirGlowImage->gameObject(), false);
    SetActive(ElixirDurationObject.get(), false);
    SetCurrentElixir();
}

// ---- slots -------------------------------------------------------------------------------------------------------

void Elixirs::IncreaseElixir(AllElixir elixir, int count) {
    // None is the empty slot and has no count to raise.
    if (elixir == AllElixir::None) return;
    satchel::Add(Name(elixir), count);
    SetCurrentElixir();
}

void Elixirs::EquipElixir(AllElixir elixir, int slot) {
    quick_slots::Put(kSlotKeys, EquippedElixirs, elixir, slot);
    // Emptying the current slot can make the other one current: with index 0 and slots {None,
    // LifeElixir} the index becomes 1. The redraw has to wait for this.
    quick_slots::MoveToFilled(kSlotKeys, EquippedElixirs, LastEquippedElixirSlotIndex);
    SetCurrentElixir();
    if (PlayerEvents* events = playerEvents.get())
        events->PlayAudio2D(elixir != AllElixir::None ? events->OnEquipSound : events->OnUnequipSound, kEquipVolume);
}

// Unlike EquipElixir this does not look for a filled slot, so an empty one can become current. The
// index is stored to outlast the scene.
void Elixirs::SwitchElixir(bool forward) {
    LastEquippedElixirSlotIndex = quick_slots::Step(LastEquippedElixirSlotIndex, forward);
    Prefs::SetInt(kLastEquippedElixir, LastEquippedElixirSlotIndex);
    SetCurrentElixir();
    if (PlayerEvents* events = playerEvents.get()) events->PlayAudio(events->ItemsSwitchVFX);
    if (engine::Animator* click = OnSwitchClickEffectsAnim.get()) click->Play(kClickEffectState, -1, 0);
}

// May run before the HUD widgets are found: each step passes over an empty reference, and only the
// current elixir is set.
void Elixirs::SetCurrentElixir() {
    if (engine::GameObject* switchButton = ElixirSwitchButton.get())
        SetActive(switchButton,
                  EquippedElixirs[0] != AllElixir::None && TutorialScript::FaithTreeGivenToPlayer);
    // Any index other than 1 reads slot A, which keeps the access inside the array.
    currentElixir = EquippedElixirs[LastEquippedElixirSlotIndex == 1 ? 1 : 0];
    if (ElixirButtonImage) {
        // A flash still running is stopped first, or two routines would write the same glow's
        // alpha.
        StopRoutine(m_imageRoutine);
        m_imageRoutine = StartRoutine(SetImageRoutine());
    }
    SetActive(ElixirQuantityObject.get(), currentElixir != AllElixir::None);
    WriteQuantityText();
}

void Elixirs::WriteQuantityText() {
    engine::Text* text = CurrentElixirQuantity.get();
    if (!text) return;
    const std::string key = satchel::QuantityKey(Name(currentElixir));
    // None is not expected to have a key, so only a real kind without one is reported.
    if (currentElixir != AllElixir::None && !Prefs::HasKey(key))
        engine::Log::Warning(kOwner, ": ", key, " is not stored; the count shows 0.");
    text->text = engine::Str(Quantity(currentElixir));
}

// A new picture flashes its glow, which fades out in 0.3 s.
engine::Routine Elixirs::SetImageRoutine() {
    engine::Ref<engine::Image> glow = ElixirGlowImage;
    if (engine::Image* g = glow.get()) SetActive(&g->gameObject(), true);
    if (engine::Image* image = ElixirButtonImage.get()) image->SetSpriteByName(GameplayUIElixirSprites, Name(currentElixir));
    float alpha = kGlowStartAlpha;
    while (engine::Image* g = glow.get()) {
        g->SetAlpha(alpha);
        // The rate is a full alpha of 1 per 0.3 s, so starting from 0.8 the glow is gone after
        // about 0.24 s.
        alpha -= engine::Time::deltaTime() / kGlowFadeSeconds;
        // Tested before the next SetAlpha, so a negative alpha is never written.
        if (alpha < 0) {
            SetActive(&g->gameObject(), false);
            break;
        }
        co_await engine::NextFrame();
    }
}

// ---- the countdown ------------------------------------------------------------------------------------------------

void Elixirs::StartElixirDurationTimer() {
    SetActive(ElixirDurationObject.get(), true);
    elixirDuration = stored_values::Float(kOwner, kElixirDuration, kDefaultElixirDuration);
}

// Zero is enough: the next UpdateCountdown shows 0.00 and hides the object.
void Elixirs::StopElixirDurationTimer() { elixirDuration = 0; }

void Elixirs::UpdateCountdown() {
    engine::GameObject* countdown = ElixirDurationObject.get();
    // The object's visibility is the running flag; while it is hidden no time is counted.
    if (!countdown || !countdown->activeSelf()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (engine::Transform* c = chest.get(); c && camera) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(c->position());
        const engine::Vector2 point{screen.x, screen.y};
        // Placing a rectangle walks up its canvas: only a move is written.
        if ((point - screenPositionOfElixirDurationObject).SqrMagnitude() > 0.25f)
            if (auto* rect = countdown->GetComponent<engine::RectTransform>()) {
                rect->SetAnchoredPosition(point);
                // Updated only together with the rectangle, so small moves add up: with steps of
                // 0.2 the third, at 0.6, passes the limit of 0.5 (0.25 squared) and is written.
                screenPositionOfElixirDurationObject = point;
            }
    }
    elixirDuration -= engine::Time::deltaTime();
    if (engine::Text* text = ElixirDurationText.get()) {
        char shown[32];
        // The last step can go below zero; the clamp makes it read 0.00.
        std::snprintf(shown, sizeof shown, "%.2f", std::max(0.f, elixirDuration));
        text->text = shown;
    }
    if (elixirDuration <= 0) countdown->SetActive(false);
}

// ---- the rest -----------------------------------------------------------------------------------------------------

void Elixirs::RestoreElixirQuantityFromStorage() {
    RestoreElixirQuantityFromStorageForMainMenuShrine();
    WriteQuantityText();
}

void Elixirs::RestoreElixirQuantityFromStorageForMainMenuShrine() {
    // Starts at 1 to leave out None and runs to 9, the last kind.
    for (std::size_t kind = std::size_t(AllElixir::LifeElixir); kind < kNames.size(); ++kind)
        satchel::Refill(kNames[kind]);
}

// ---- every frame ----------------------------------------------------------------------------------------------------

void Elixirs::Update() {
    if (engine::Input::GetButtonDown(kElixirInput)) Drink();
    if (ElixirQuantityObject && engine::Input::GetButtonDown(kElixirSwitchInput)) SwitchElixir(true);
    UpdateCountdown();
}

void Elixirs::Drink() {
    engine::Motor* motor = tpController.get();
    if (!motor || motor->isRolling() || motor->isDead() || motor->customAction) return;
    PlayerEvents* events = playerEvents.get();
    // Comes before the count is checked, so the press itself completes the lesson.
    if (!TutorialScript::TutorialShowed && currentElixir == AllElixir::DivineElixir)
        if (TutorialScript* tutorial = TutorialScript::instance.get()) tutorial->FinishDivineElixirTutorial();

    const int quantity = Quantity(currentElixir);
    // Nothing is spent here: the press leads to the equip menu, or to an error sound while the
    // tutorial is unfinished.
    if (quantity <= 0) {
        if (TutorialScript::TutorialShowed) {
            if (HUDController* hud = HUDController::OfPlayerInput(tpInput.get(), {"", "", ""})) hud->OpenElixirEquipMenu();
        } else if (events) {
            events->PlayAudio2D(events->ErrorSFX);
        }
        return;
    }
    // Training leaves the stored count alone, so the check for the last unit below does not empty
    // the slot either.
    if (!FightPracticeManager::isTrainingMode) {
        Prefs::SetInt(satchel::QuantityKey(Name(currentElixir)), quantity - 1);
        WriteQuantityText();
    }
    // A player who is already immortal gets no timed protection on top.
    if (currentElixir == AllElixir::LifeElixir && !motor->isImmortal && events)
        events->DontTakeDamageForAWhile(kLifeElixirSafeSeconds);
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime(kEatState, kEatCrossFade);
    if (engine::Animator* click = OnClickEffectsAnim.get()) click->Play(kClickEffectState, -1, 0);
    // Must be set before the slot is emptied below, since that can change currentElixir to the
    // other slot's kind while the clip still has to apply this one.
    lastAteElixir = currentElixir;
    // The last unit empties its slot, and the other slot becomes current when it holds an elixir.
    if (Quantity(currentElixir) <= 0) EquipElixir(AllElixir::None, LastEquippedElixirSlotIndex);
}
