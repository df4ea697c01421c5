/*
 * Moves the equipped weapon between the player's hand and its put-away place, a sheath at the hip
 * for a sword or a copy on the back for the other classes. Initialize picks the copies that match
 * WeaponManager's static weapon and class, so both must be set before it runs. From then on,
 * Update turns weak-attack input into TakeOutSword or PutBackSword, which play a clip and time the
 * sheath poses. The models themselves swap in EquipWeapon, which flips IsEmptyHanded, while
 * IsEquiping keeps Update from starting another draw or sheath until the running one has timed
 * out.
 */
#include "player/WeaponSocketSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/ui/Graphic.h"
#include "player/HUDController.h"
#include "player/PlayerBackStabFinisher.h"
#include "player/WeaponManager.h"

using Type = WeaponManager::WeaponType;

namespace {

// Initialize finds the put-away copies by the hand model's exact name plus one of these suffixes:
// a model named "A" needs a sheath "ASheath" or a back copy "ABack".
constexpr std::string_view kSheathSuffix = "Sheath";
constexpr std::string_view kBackSuffix = "Back";
constexpr float kCrossFade = 0.25f;  // of the state's length
constexpr float kSwordSheathStart = 0.2f;
// The sword's poses within its draw and sheath.
constexpr double kSwordDrawLength = 0.433;
// Delay from the start of the put-back to the blade's turn; it has to stay below
// kSwordSheathLength, at which the sheath returns to its default pose.
constexpr double kSwordSheathTurn = 0.3;
constexpr double kSwordSheathLength = 0.633;

// The length is the delay given to Invoke, not a value read from the animator, so a clip of
// another duration needs its number changed here too.
struct Animation {
    std::string_view state;
    double length;
};
Animation DrawOf(Type type) {
    switch (type) {
        case Type::Sword: return {"TakeOutWeapon", kSwordDrawLength};
        case Type::GreatSword: return {"TakeOutGreatWeapon", 0.5};
        default: return {"TakeOutDualWeapon", 0.45};
    }
}
Animation SheathOf(Type type) {
    switch (type) {
        case Type::Sword: return {"PutBackWeapon", kSwordSheathLength};
        case Type::GreatSword: return {"PutBackGreatWeapon", 0.833};
        default: return {"PutBackDualWeapon", 0.867};
    }
}

// Clearing first lets Initialize run again for each new weapon without piling up entries; without
// a container the list is simply empty.
void Collect(engine::GameObject* container, std::vector<engine::Ref<engine::GameObject>>& into) {
    into.clear();
    if (!container) return;
    for (const auto& child : container->children()) into.push_back(child.get());
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------------------

void WeaponSocketSystem::Start() { FindReferences(); }

void WeaponSocketSystem::FindReferences() {
    animator = GetComponent<engine::Animator>();
    tpInput = GetComponent<engine::MeleeInput>();
    tpController = GetComponent<engine::Motor>();
    PlayerBackStabFinisher = GetComponent<::PlayerBackStabFinisher>();
    // Once: every initialisation would otherwise sheathe once more on the same ladder entry.
    if (!m_ladderWired)
        if (auto* ladder = GetComponent<engine::LadderAction>()) {
            ladder->onEnterLadder.Add(this, &WeaponSocketSystem::OnEnterLadder);
            m_ladderWired = true;
        }
    // A draw or sheath cut short by a new initialisation must not leave Update locked; the
    // TakeOutSword at the end of Initialize sets the flag again.
    IsEquiping = false;
}

void WeaponSocketSystem::Initialize() {
    FindReferences();
    // Before the HUD exists (a scene without one) the sockets work without the hold image.
    if (HUDController* controller = HUDController::OfPlayerInput(tpInput.get(), {}))
        onAttackButtonHoldFillImage = controller->onAttackButtonHoldFillImage;
    Collect(SheathWeaponSocketObject.get(), AllWeaponSheaths);
    Collect(BackWeaponSocketObject.get(), AllWeaponsBackSockets);

    const Type type = WeaponManager::weaponType;
    engine::GameObject* current = WeaponManager::CurrentWeapon.get();
    const std::string sheathName = current ? engine::Str(current->name(), kSheathSuffix) : std::string();
    const std::string backName = current ? engine::Str(current->name(), kBackSuffix) : std::string();
    for (const auto& back : AllWeaponsBackSockets) {
        if (!back) continue;
        // The class is tested as well as the name, so a sword never shows on the back.
        const bool match = type != Type::Sword && type != Type::None && back->name() == backName;
        back->SetActive(match);
        if (match) CurrentBackWeapon = back;
    }
    for (const auto& sheath : AllWeaponSheaths) {
        if (!sheath) continue;
        const bool match = type == Type::Sword && sheath->name() == sheathName;
        sheath->SetActive(match);
        if (!match) continue;
        CurrentSheath = sheath;
        // The first child of a sheath has to be its blade: it is what ShowPutAwayCopy hides and
        // shows while the sheath itself stays at the hip.
        engine::Transform* sword = sheath->transform().GetChild(0);
        CurrentSheathSword = sword ? &sword->gameObject() : nullptr;
    }
    if (engine::GameObject* hip = SheathWeaponSocketObject.get()) hip->SetActive(type == Type::Sword);

    if (type == Type::Sword) {
        // The poses found now are the ones restored later: the blade's by EquipWeapon and the
        // draw, the sheath's when a draw or put-back ends.
        if (engine::GameObject* sword = CurrentSheathSword.get()) SwordAttackRotation = sword->transform().localRotation();
        if (engine::GameObject* sheath = CurrentSheath.get()) {
            SheathDefaultRotation = sheath->transform().localRotation();
            SheathDefaultPosition = sheath->transform().localPosition();
        }
    }

    engine::MeleeInput* input = tpInput.get();
    // An empty hand stays empty after a weapon change, and a running attack keeps its weapon, so
    // here the models only follow the current state and no draw is played.
    if (IsEmptyHanded || (input && input->isAttacking())) {
        SetEquippedWeapon();
        return;
    }
    // The new weapon goes away at once and comes out with its draw.
    EquipWeapon();
    // During a custom action the weapon stays put away; a weak-attack press after it draws the
    // weapon through Update.
    if (engine::Motor* motor = tpController.get(); !motor || !motor->customAction) TakeOutSword();
}

// ---- the hand-over -------------------------------------------------------------------------------------------------

void WeaponSocketSystem::ShowHandModel(bool shown) {
    if (engine::GameObject* current = WeaponManager::CurrentWeapon.get()) current->SetActive(shown);
    // The left blade comes back with the weapon manager or the draw clip.
    if (!shown && WeaponManager::weaponType == Type::TwinSwords)
        if (engine::GameObject* left = WeaponManager::CurrentLeftWeapon.get()) left->SetActive(false);
}

void WeaponSocketSystem::ShowPutAwayCopy(bool shown) {
    engine::GameObject* copy =
        WeaponManager::weaponType == Type::Sword ? CurrentSheathSword.get() : CurrentBackWeapon.get();
    if (copy) copy->SetActive(shown);
}

// A toggle, so a second call undoes the first. Without a current weapon neither the flag nor the
// models change.
void WeaponSocketSystem::EquipWeapon() {
    if (!WeaponManager::CurrentWeapon) return;
    if (!IsEmptyHanded) {
        if (WeaponManager::weaponType == Type::Sword)
            if (engine::GameObject* sword = CurrentSheathSword.get()) sword->transform().SetLocalRotation(SwordAttackRotation);
        ShowHandModel(false);
        ShowPutAwayCopy(true);
        IsEmptyHanded = true;
    } else {
        ShowHandModel(true);
        ShowPutAwayCopy(false);
        IsEmptyHanded = false;
    }
    if (auto* weapons = GetComponent<WeaponManager>()) weapons->SetWeaponType();
}

// Unlike EquipWeapon, this applies IsEmptyHanded without flipping it and can be repeated freely.
void WeaponSocketSystem::SetEquippedWeapon() {
    if (!WeaponManager::CurrentWeapon) return;
    ShowHandModel(!IsEmptyHanded);
    ShowPutAwayCopy(IsEmptyHanded);
}

// Starts only the clip and the timers; the models and IsEmptyHanded are left to EquipWeapon. For a
// sword the sheath takes its sheathing pose at once and returns to default after 0.433, when
// IsEquiping also clears. Invoke takes the method names as text, so a renamed method must be
// changed there too.
void WeaponSocketSystem::TakeOutSword() {
    IsEquiping = true;
    const Type type = WeaponManager::weaponType;
    const Animation draw = DrawOf(type);
    if (engine::Animator* a = animator.get()) a->CrossFade(draw.state, kCrossFade);
    if (type == Type::Sword) {
        SetSwordPositonAccordingToAttack();
        SetSheathPositonAccordingToSheathing();
        Invoke("SetSheathPositonAccordingToDefault", draw.length);
    }
    Invoke("MakeIsEquipingFalse", draw.length);
}

void WeaponSocketSystem::PutBackSword() {
    IsEquiping = true;
    const Type type = WeaponManager::weaponType;
    const Animation sheath = SheathOf(type);
    if (engine::Animator* a = animator.get()) {
        if (type == Type::Sword) a->CrossFade(sheath.state, kCrossFade, kSheathLayer, kSwordSheathStart);
        else a->CrossFade(sheath.state, kCrossFade);
    }
    if (type == Type::Sword) {
        SetSheathPositonAccordingToSheathing();
        Invoke("SetSwordPositonAccordingToSheath", kSwordSheathTurn);
        Invoke("SetSheathPositonAccordingToDefault", sheath.length);
    }
    Invoke("MakeIsEquipingFalse", sheath.length);
}

void WeaponSocketSystem::OnEnterLadder() {
    if (!IsEmptyHanded) PutBackSword();
}

// ---- poses ---------------------------------------------------------------------------------------------------------

void WeaponSocketSystem::SetSwordPositonAccordingToAttack() {
    // The pose setters also run from timers, and the class in hand may have changed since the
    // timer was started; one left over from a sword then does nothing.
    if (WeaponManager::weaponType != Type::Sword) return;
    if (engine::GameObject* sword = CurrentSheathSword.get()) sword->transform().SetLocalRotation(SwordAttackRotation);
}

void WeaponSocketSystem::SetSwordPositonAccordingToSheath() {
    if (WeaponManager::weaponType != Type::Sword) return;
    if (engine::GameObject* sword = CurrentSheathSword.get()) sword->transform().SetLocalRotation(SwordSheathRotation);
}

void WeaponSocketSystem::SetSheathPositonAccordingToSheathing() {
    if (WeaponManager::weaponType != Type::Sword) return;
    if (engine::GameObject* sheath = CurrentSheath.get()) {
        sheath->transform().SetLocalPosition(SheathSheathingPosition);
        sheath->transform().SetLocalRotation(SheathSheathingRotation);
    }
}

void WeaponSocketSystem::SetSheathPositonAccordingToDefault() {
    if (WeaponManager::weaponType != Type::Sword) return;
    if (engine::GameObject* sheath = CurrentSheath.get()) {
        sheath->transform().SetLocalPosition(SheathDefaultPosition);
        sheath->transform().SetLocalRotation(SheathDefaultRotation);
    }
}

// Starts no timer: the pose holds until another call moves the sheath.
void WeaponSocketSystem::SetSheathPositonAccordingToSpecialAttack() {
    if (engine::GameObject* sheath = CurrentSheath.get()) {
        sheath->transform().SetLocalPosition(SheathSpecialAttackPosition);
        sheath->transform().SetLocalRotation(SheathSpecialAttackRotation);
    }
}

void WeaponSocketSystem::MakeIsEquipingFalse() { IsEquiping = false; }

// ---- every frame ---------------------------------------------------------------------------------------------------

void WeaponSocketSystem::Update() {
    SecondWeaponEmpty = !CurrentBackWeapon;
    engine::MeleeInput* input = tpInput.get();
    engine::Motor* motor = tpController.get();
    if (!input || !motor) return;

    // IsEquiping is tested first because IsEmptyHanded does not change when a clip starts; without
    // it, another press during the draw would start the draw again.
    if (!IsEquiping && !motor->isDead() && !motor->customAction && !motor->isRolling()) {
        if (IsEmptyHanded && input->weakAttackInput.GetButtonDown()) {
            if (!WeaponManager::CurrentWeapon) return;
            // Behind an unaware enemy the draw is instant, so that the release can start the back stab.
            const ::PlayerBackStabFinisher* backStab = PlayerBackStabFinisher.get();
            if (backStab && backStab->InsideBackStabDistance) EquipWeapon();
            else TakeOutSword();
        } else if (!IsEmptyHanded) {
            const engine::Animator* a = animator.get();
            // The layer count is checked before the transition is queried; a missing animator or
            // layer counts as not busy and does not block sheathing.
            const bool layerBusy = a && kSheathTestLayer < a->layerCount() && a->IsInTransition(kSheathTestLayer);
            // Sheathing needs a completed hold and enough time since the last attack, so a hold
            // right after a blow leaves the weapon out.
            if (!layerBusy && hasNotAttackedSince >= kSheathAfterAttack && input->WeakHoldCompleted()) {
                if (!WeaponManager::CurrentWeapon) return;
                PutBackSword();
            }
        }
    }

    if (engine::Image* fill = onAttackButtonHoldFillImage.get()) {
        // The image fills with the held time and stops at full: 0.4 gives 0.4, 1.7 gives 1. It is
        // written only when the value differs.
        const float held = std::min(1.0f, float(input->weakHeldTime()));
        if (fill->fillAmount() != held) fill->SetFillAmount(held);
    }
    // Counted after the sheathe test, which therefore sees the time as it stood at the end of the
    // previous frame.
    if (input->isAttacking()) hasNotAttackedSince = 0;
    else hasNotAttackedSince += engine::Time::deltaTime();
}
