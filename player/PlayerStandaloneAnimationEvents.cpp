/*
 * Animation clips drive this showcase model: equip events step the animator's weapon integer
 * through 1, 2, 3 and back to 1, and slash events spawn the matching effect. The flag isImmortal
 * is the shared state, choosing between the plain and fire sets for both weapons and slashes. It
 * changes only on the step from 3 to 1, where the body's fire effect is switched along with it,
 * partly through delayed calls made by name.
 */
#include "player/PlayerStandaloneAnimationEvents.h"

#include "platform/animation/Animator.h"
#include "platform/effects/Effects.h"
#include "player/AutoLockOn.h"

namespace {
constexpr double kFireOffAfter = 0.5;
// Used both after Start and after a return to the plain look, each time counted from the call that
// schedules it.
constexpr double kFireHiddenAfter = 2;
}  // namespace

// The model starts in its fire look for a moment, then shows itself plain.
void PlayerStandaloneAnimationEvents::Start() {
    if (engine::MeshEffectUpdater* fire = CharacterFireEffects.get()) fire->UpdateMeshEffect();
    Invoke("SwitchOffFireEffects", kFireOffAfter);
    Invoke("DisableFireEffects", kFireHiddenAfter);
}

void PlayerStandaloneAnimationEvents::SwitchOffFireEffects() {
    if (engine::MeshEffectUpdater* fire = CharacterFireEffects.get()) fire->DisableEffects();
}

void PlayerStandaloneAnimationEvents::DisableFireEffects() {
    if (engine::MeshEffectUpdater* fire = CharacterFireEffects.get()) fire->gameObject().SetActive(false);
}

void PlayerStandaloneAnimationEvents::Slash(const std::vector<engine::Template>& plain,
                                            const std::vector<engine::Template>& fire, int slash) {
    // Clips number slashes from 1, so slash 1 reads index 0; a number outside the list or an empty
    // entry spawns nothing and leaves temp as it was.
    const std::vector<engine::Template>& list = isImmortal ? fire : plain;
    if (slash < 1 || slash > int(list.size()) || !list[std::size_t(slash - 1)]) return;
    engine::GameObject* spawned = engine::Instantiate(list[std::size_t(slash - 1)], &transform());
    // Spawned under the model to take its placement, then detached so that the slash doesn't
    // follow later movement.
    if (spawned) spawned->transform().SetParent(nullptr, true);
    temp = spawned;
}

void PlayerStandaloneAnimationEvents::EnableSwordSlash(int slash) { Slash(SwordSlashes, FireSwordSlashes, slash); }
void PlayerStandaloneAnimationEvents::EnableTwinSwordSlash(int slash) {
    Slash(TwinSwordSlashes, FireTwinSwordSlashes, slash);
}
void PlayerStandaloneAnimationEvents::EnableGreatSwordSlash(int slash) {
    Slash(GreatSwordSlashes, FireGreatSwordSlashes, slash);
}

void PlayerStandaloneAnimationEvents::LookAtCurrentEnemy() {
    engine::GameObject* enemy = AutoLockOn::currentEnemy.get();
    if (!enemy) return;
    engine::Vector3 facing = enemy->transform().position() - transform().position();
    // Dropping the height keeps the model upright; an enemy straight above or below leaves almost
    // no direction, so the rotation stays.
    facing.y = 0;
    if (facing.SqrMagnitude() > 1e-8f) transform().SetRotation(engine::Quaternion::LookRotation(facing.Normalized()));
}

void PlayerStandaloneAnimationEvents::AtChest(const engine::Template& effect) {
    if (!effect) return;
    const auto* a = GetComponent<engine::Animator>();
    engine::Transform* chest = a ? a->GetBoneTransform(engine::HumanBodyBones::Chest) : nullptr;
    engine::Transform* at = chest ? chest : &transform();
    engine::Instantiate(effect, at->position(), at->rotation());
}

void PlayerStandaloneAnimationEvents::ShowWeapon(int type) {
    for (int i = 0; i < 3; ++i) {
        // Type 2 shows index 1 of one set and hides the other five objects; type 0 hides all six.
        const bool shown = i == type - 1;
        if (engine::GameObject* plain = AllWeapons[std::size_t(i)].get()) plain->SetActive(shown && !isImmortal);
        if (engine::GameObject* fire = AllFireWeapons[std::size_t(i)].get()) fire->SetActive(shown && isImmortal);
    }
}

void PlayerStandaloneAnimationEvents::EquipWeapon() {
    auto* a = GetComponent<engine::Animator>();
    if (!a) return;
    const int current = a->GetInteger(kWeaponType);
    int next = 0;
    switch (current) {
        case 0: next = 1; break;
        case 1: next = 2; break;
        case 2: next = 3; break;
        case 3: next = 1; break;
        default: return;
    }
    a->SetInteger(kWeaponType, next);
    // Starting at 1 in the plain look, 2 to 3 makes Count 1, so 3 to 1 turns fire on and resets
    // it; the next round finds isImmortal set and returns to plain.
    if (next == 3) ++Count;
    // Each round back to the sword changes the look, and the sword shows in the new one.
    if (current == 3) {
        engine::MeshEffectUpdater* fire = CharacterFireEffects.get();
        if (Count > 0 && !isImmortal) {
            isImmortal = true;
            AtChest(ImmortalEffects);
            // A hide still pending from Start or the last plain change would otherwise deactivate
            // the fire object during the new look.
            CancelInvoke("DisableFireEffects");
            if (fire) {
                fire->gameObject().SetActive(true);
                fire->UpdateMeshEffect();
            }
        } else {
            isImmortal = false;
            AtChest(ImmortalEffectsReversal);
            if (fire) fire->DisableEffects();
            Invoke("DisableFireEffects", kFireHiddenAfter);
        }
        Count = 0;
    }
    // Must follow the look change, since ShowWeapon picks the set from isImmortal.
    ShowWeapon(next);
}
