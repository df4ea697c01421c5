// The director's frame: the step flags, creation (skip, resume or fresh start), the delayed start, the per-frame
// checks and the hint mechanics the lessons share.
#include "menus/TutorialScript.h"

#include "app/GameServices.h"
#include "bosses/DestroyBlockedPath.h"
#include "bosses/HunterBar.h"
#include "bosses/SurdoiMi.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyHUD.h"
#include "enemies/EnemyPreferences.h"
#include "menus/PauseMenu.h"
#include "menus/PauseMenuAbilityItemBlock.h"
#include "menus/PauseMenuBulletItemBlock.h"
#include "menus/PauseMenuElixirItemBlock.h"
#include "menus/PauseMenuSpecialAttackItemBlock.h"
#include "menus/PauseMenuSwordItemBlock.h"
#include "menus/PointerClickTrigger.h"
#include "menus/TutorialSteps.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Health.h"
#include "platform/input/Input.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "player/SetPlayerStates.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"
#include "player/WeaponSocketSystem.h"
#include "world/LootGrant.h"
#include "world/LootSystem.h"

using engine::Prefs;

using namespace tutorial_steps;

namespace {

// The chest may already be gone, in which case nothing happens.
void DestroyLoot(const engine::Ref<LootSystem>& loot) {
    if (LootSystem* chest = loot.get()) chest->DestroyMe();
}

// Used for every teleport in Awake's steps. The sync makes physics take the new pose at once;
// without it, a query in the same frame could still find the player at the old place.
void PlaceAt(engine::Transform& player, engine::Vector3 position, engine::Quaternion rotation) {
    player.SetPositionAndRotation(position, rotation);
    engine::Physics::SyncTransforms();
}

}  // namespace

// Called with false for a course that is to be played and with true for one that is skipped, which
// marks each of these lessons as passed. The flags are shared and outlive a single director, so
// without the reset a new course would begin with the state the last one left.
void TutorialScript::ResetStaticVariables(bool TutorialIsShowed) {
    TutorialShowed = TutorialIsShowed;
    AttackButtonTutorialFinished = TutorialIsShowed;
    PerfectDodgeTutorialDone = TutorialIsShowed;
    UninterruptedAttacksTutorialDone = TutorialIsShowed;
    FaithTreeGivenToPlayer = TutorialIsShowed;
    SilverBulletTutorialDone = TutorialIsShowed;
    finisherMoveTutorialEnemyEnabled = TutorialIsShowed;
    triggerSwordSpecialAttackTutorial = TutorialIsShowed;
    specialAttackTutorialDone = TutorialIsShowed;
    finisherMoveTutorialStarted = TutorialIsShowed;
    finisherMoveTutorialDone = TutorialIsShowed;
    StealthGopherTutorialDone = TutorialIsShowed;
}

// ---- creation ----------------------------------------------------------------------------------------------------

void TutorialScript::Awake() {
    // Writes an explicit 0 on the first launch and leaves a stored value alone.
    if (!Prefs::HasKey(kTutorialShowed)) Prefs::SetInt(kTutorialShowed, 0);
    if (!Prefs::HasKey(kTutorialDone)) Prefs::SetInt(kTutorialDone, 0);
    // Looked up here and not in DelayedStart, because both placing methods called from Awake need
    // the motor.
    if (engine::GameObject* player = PlayerEvents::Player.get()) tpController = player->GetComponent<engine::Motor>();

    // Must come before SkipCourse, which destroys the object that marks the place.
    PlaceAfterFinishedCourse();
    // Either flag is enough. The early return leaves instance unset and DelayedStart unscheduled,
    // so a skipped director attaches no listeners and runs no lesson checks.
    if (Stored(kTutorialShowed) == 1 || Stored(kFinalAttack) == 1) {
        SkipCourse();
        return;
    }

    // Has to precede ResumeAfterBoss, which sets several of these flags to true again; in the
    // other order a resumed course would lose them.
    ResetStaticVariables(false);
    SetShown(ObjectOf(SurdoiLootItem), false);
    SetShown(JumpOverObjectToDisableInTutorial.get(), false);
    // Someone who has already beaten the boss resumes after the fight with the stored mana; a
    // fresh start sets the mana to zero.
    if (Stored(kSurdoiMiTutorial) == 1)
        ResumeAfterBoss();
    else
        Prefs::SetFloat(kCurrentMana, 0.0f);
    // Set before the delay, so the entry points that go through instance can find the director
    // while its links are still empty. Update is held back separately by m_started.
    instance = this;
    Invoke("DelayedStart", kDelayedStart);
}

// Both stored flags are tested in turn, as the course's end and the first shrine write them apart.
void TutorialScript::PlaceAfterFinishedCourse() {
    engine::Motor* motor = tpController.get();
    engine::Transform* place = PlayerPositionAfterTutorialIsComplete.get();
    if (!motor || !place) return;
    // The player is moved when either flag is 1, kTutorialDone is still 0 and the shrine lesson is
    // not stored as 1. With both flags at 1 the move is made twice to the same place, which has no
    // further effect.
    for (std::string_view key : {kTutorialShowed, kFinalAttack}) {
        if (Stored(key) == 1 && Stored(kTutorialDone) == 0 && Stored(kShrineTutorial) != 1)
            PlaceAt(motor->transform(), place->position(), place->rotation());
    }
}

void TutorialScript::SkipCourse() {
    ResetStaticVariables(true);
    // A course finished before its shrine: each scene entry cleared the boss loot's gun and bullets.
    if (Stored(kFinalAttack) == 1 && Stored(kTutorialShowed) == 0) GiveBackBossLoot();
    // From here on the course's own objects are taken out of the scene: the blocked path, the
    // boss, the chests and the lesson enemies. The director goes last.
    if (DestroyBlockedPath* path = BlockedPathBeforeWeaponEquip.get()) path->DestroyMe();
    engine::Destroy(ObjectOf(SurdoiMiHealthController));
    DestroyLoot(TreasureBoxLootItem);
    DestroyLoot(SurdoiLootItem);
    engine::Destroy(ObjectOf(silverBulletGopher));
    DestroyLoot(silverBulletGopherLootItem);
    engine::Destroy(ObjectOf(finisherMoveTutorialEnemy));
    engine::Destroy(ObjectOf(PlayerPositionAfterTutorialIsComplete));
    engine::Destroy(ObjectOf(SurdoiMiFightDustVFX));
    for (const auto& thing : ThingsToDestroyIfTutorialIsComplete) engine::Destroy(thing.get());
    engine::Destroy(&gameObject());
}

// What the boss loot granted besides the great katana, whose return the sword store keeps itself.
void TutorialScript::GiveBackBossLoot() {
    // Without a player there is nobody to grant to, and the loot is not given on this entry.
    engine::GameObject* player = PlayerEvents::Player.get();
    if (!player) return;
    loot::GrantToPlayer(loot::LootItems::Gun, 1, *player);
    loot::GrantToPlayer(loot::LootItems::SilverBullet, kBossLootSilverBullets, *player);
}

// Rebuilds the scene as it stands after the boss fight: the fight's trigger and the boss go, and
// the staggered body is shown in its place.
void TutorialScript::ResumeAfterBoss() {
    engine::Destroy(FightBoundryTrigger.get());
    engine::Destroy(ObjectOf(SurdoiMiHealthController));
    if (engine::GameObject* staggered = StaggeredSurdoiMi.get()) {
        staggered->SetActive(true);
        if (auto* animator = staggered->GetComponent<engine::Animator>()) animator->SetBool("Die", true);
    }
    SetShown(SurdoiDialogueCanvas.get(), false);
    // The boss's loot was hidden in Awake a moment earlier; this timer brings the step that deals
    // with it.
    Invoke("SpawnLootItem", kSpawnLootOnResume);
    // These lessons belong to the fight that is already won, so they are marked as passed.
    DivineElixirTutorialDone = true;
    AttackButtonTutorialFinished = true;
    FaithTreeGivenToPlayer = true;
    engine::Motor* motor = tpController.get();
    engine::Transform* place = PlayerPositionInDialogues.get();
    // Steps back along the marker's own forward direction. For a marker at (10, 0, 5) facing +z
    // and a distance of 2, the player stands at (10, 0, 3), facing the marker's way.
    if (motor && place)
        PlaceAt(motor->transform(), place->position() - place->forward() * kBehindDialoguePlace, place->rotation());
}

// ---- delayed start -------------------------------------------------------------------------------------------------

void TutorialScript::DelayedStart() {
    // Gathers the links the lessons work with, then attaches the listeners and sets the opening
    // state. If the player, its input or the HUD is missing it gives up with a warning, and since
    // m_started stays false, Update does nothing from then on.
    engine::GameObject* player = PlayerEvents::Player.get();
    if (!player) {
        engine::Log::Warning("TutorialScript: the player is missing.");
        return;
    }
    tpInput = player->GetComponent<engine::MeleeInput>();
    HUDController = ::HUDController::instance;
    ::HUDController* hud = HUDController.get();
    if (!tpInput || !hud) {
        engine::Log::Warning("TutorialScript: the player's input or its HUD is missing.");
        return;
    }
    // May end up null; AttachListeners then warns and skips the menu's handlers, while the rest of
    // the course is still set up.
    PauseMenu = hud->PauseMenuPanel ? hud->PauseMenuPanel->GetComponent<::PauseMenu>() : nullptr;
    TouchStick = hud->touchStick;
    UITutorialAnimator = hud->TutorialAnimator;
    AttackButtonTutorialImage = hud->AttackButtonTutorialImage;
    PauseButtonTutorialImage = hud->PauseButtonTutorialImage;
    PauseMenuTutorialImage = hud->PauseMenuTutorialImage;
    PauseMenuContentFirstBlockTutorialImage = hud->PauseMenuContentFirstBlockTutorialImage;
    // Needs the HUD and menu links filled in above. m_started follows it, so the per-frame checks
    // never run on a half-prepared director.
    AttachListeners();
    m_started = true;

    // The pause button stays locked until a lesson that needs the menu unlocks it, as the elixir
    // and gun lessons do.
    SetPauseButtonInteractable(false);
    const bool resumed = Stored(kSurdoiMiTutorial) == 1;
    SetShown(hud->HunterBar.get(), resumed);
    if (resumed) HunterBar::StartTheHunterBarTime();

    if (auto* states = player->GetComponent<SetPlayerStates>()) states->UpdateStates();
    // Lasts through the fights of the course; OnFinisherMoveTutorialEnemyDead sets it back to 0.
    if (engine::Motor* motor = tpController.get()) motor->healthRecovery = kHealthRecovery;
    if (PlayerEvents* events = Events()) events->DisableMovement();
    tpInput->weakAttackInput.enabled = false;

    // Movement and weak attack are off by now. A fresh course gets movement back in
    // StartMovementTutorial, which is scheduled just below; a resumed one does not repeat that
    // lesson.
    SetTutorialSwordDurability(resumed ? kResumedDurability : kFreshDurability);
    Hide(AttackButtonTutorialImage.get());
    if (!resumed) Invoke("StartMovementTutorial", kStartMovementAfter);

    // The perfect-dodge lesson is not taught: from here on the boss no longer asks for it.
    LeftPerfectDodgeTutorialStarted = true;
    LeftPerfectDodgeTutorialDone = true;
    PerfectDodgeTutorialDone = true;
    if (!resumed)
        if (engine::GameObject* boss = ObjectOf(SurdoiMiHealthController))
            if (auto* surdoi = boss->GetComponent<SurdoiMi>()) surdoi->Invoke("EnableUnInterruptedAttackAvailability", kUnInterruptedAttacksAfter);
}

// Each link is tested on its own, so a missing object costs its own handler and not the others.
void TutorialScript::AttachListeners() {
    if (engine::Motor* motor = tpController.get()) motor->onStartSprinting.Add(this, &TutorialScript::OnPlayerSprinting);
    if (engine::Health* boss = SurdoiMiHealthController.get()) {
        boss->onReceiveDamage.Add(this, &TutorialScript::OnSurdoiRecieveDamage);
        boss->onDead.Add(this, &TutorialScript::OnSurdoiDead);
    }
    if (engine::Button* okay = SurdoiMiLootItemOkayButton.get())
        okay->onClick.Add(this, &TutorialScript::OnLootItemOkayButtonClick);
    if (engine::Button* pause = HUDController ? HUDController->PauseMenuButton.get() : nullptr)
        pause->onClick.Add(this, &TutorialScript::OnPauseButtonClick);
    if (engine::Button* next = NextDialogueButton.get()) next->onClick.Add(this, &TutorialScript::OnDialoguesNextButtonClick);
    if (engine::Button* skip = SkipButton.get()) skip->onClick.Add(this, &TutorialScript::SkipDialogue);

    if (::PauseMenu* menu = PauseMenu.get()) {
        // Pairs each equip button with its handler; a further equip step needs just another row.
        // Buttons that are not there are passed over in the loop.
        const std::pair<engine::Button*, void (TutorialScript::*)()> equips[] = {
            {menu->ElixirInfoPanelEquipButton.get(), &TutorialScript::OnDivineElixirEquipped},
            {menu->SwordInfoPanelEquipButton.get(), &TutorialScript::OnWeaponEquipped},
            {menu->SpecialAttacksInfoPanelEquipButton.get(), &TutorialScript::OnSpecialAttackEquipButtonClick},
            {menu->BulletsInfoPanelEquipButton.get(), &TutorialScript::OnBulletEquipped},
            {menu->AbilitiesInfoPanelEquipButton.get(), &TutorialScript::OnAbilityEquipped},
        };
        for (const auto& [button, handler] : equips)
            if (button) button->onClick.Add(this, handler);

        const std::pair<engine::GameObject*, void (TutorialScript::*)()> blocks[] = {
            {ObjectOf(menu->EquipmentElixirABlock), &TutorialScript::OnElixirPanelButtonClick},
            {ObjectOf(menu->EquipmentGreatKatanaBlock), &TutorialScript::OnGreatKatanaPanelButtonClick},
            {ObjectOf(menu->EquipmentSpecialAttackABlock), &TutorialScript::OnSpecialAttackPanelButtonClick},
            {ObjectOf(menu->EquipmentBulletBlock1), &TutorialScript::OnBulletPanelButtonClick},
            {ObjectOf(menu->EquipmentKatanaAbilityBlock), &TutorialScript::OnKatanaAbilityPanelButtonClick},
        };
        for (const auto& [block, handler] : blocks) {
            if (!block) continue;
            // An existing click trigger is reused and one is added only where the block has none,
            // so a block does not end up with two.
            auto* trigger = block->GetComponent<PointerClickTrigger>();
            if (!trigger) trigger = block->AddComponent<PointerClickTrigger>();
            trigger->entries.Add(this, handler);
        }
    } else {
        engine::Log::Warning("TutorialScript: the pause menu is missing.");
    }

    if (engine::Health* gopher = silverBulletGopher.get()) gopher->onDead.Add(this, &TutorialScript::OnSilverBulletGopherDead);
    // This link is to the enemy's AI, so its health has to be looked up on the same object. The
    // two gophers are linked by their health directly.
    if (engine::GameObject* enemy = ObjectOf(finisherMoveTutorialEnemy))
        if (auto* health = enemy->GetComponent<engine::Health>())
            health->onDead.Add(this, &TutorialScript::OnFinisherMoveTutorialEnemyDead);
    if (engine::Health* gopher = stealthGopherEnemy.get())
        gopher->onDead.Add(this, &TutorialScript::FinishStealthGopherTutorial);
}

// The durability is kept in two places, the sword store's list and the saved preferences. Both are
// written so that they agree, and the preferences are written even when no store exists.
void TutorialScript::SetTutorialSwordDurability(int durability) {
    SwordStorageSystem* store = SwordStorageSystem::instance.get();
    if (store) {
        // The list must reach past the slot before it is indexed. For slot 3 and a list of 2
        // entries it grows to 4; the new ones start at 0, and slot 3 then gets the value.
        if (store->WeaponsDurability.size() <= std::size_t(kTutorialSwordSlot))
            store->WeaponsDurability.resize(std::size_t(kTutorialSwordSlot) + 1, 0);
        store->WeaponsDurability[std::size_t(kTutorialSwordSlot)] = durability;
    }
    Prefs::SetInt(SwordStorageSystem::WeaponDurabilityKey(kTutorialSwordSlot), durability);
    // Comes after both writes, so the bar is refreshed with the new durability.
    if (engine::GameObject* player = PlayerEvents::Player.get())
        if (auto* weapons = player->GetComponent<WeaponManager>()) weapons->SetWeaponsDurabilityBar();
}

// ---- the per-frame step --------------------------------------------------------------------------------------------

void TutorialScript::Update() {
    // m_started turns true at the end of the linking in DelayedStart. The tpInput test also covers
    // the checks below, which use it without testing it again.
    if (!m_started || !tpInput) return;
    // Checks 1 to 3 exclude each other; 4 and 5 follow only when none of them acted; the tail always runs.
    if (!CheckWeaponSwitch() && !CheckSprintRelease() && !CheckGunLessonRange()) {
        // The order decides which lesson gets the frame: the special-attack check waits while the
        // gun lesson has something to do.
        if (!CheckGunLessonFinish()) CheckSwordSpecialAttack();
    }
    // This waits for the motor to report a sprint. CheckSprintRelease only frees the movement, so
    // the lesson ends when the player is in fact sprinting.
    if (sprintTutorialStarted && !sprintTutorialDone && tpController && tpController->isSprinting) FinishSprintTutorial();
    CheckStealthGate();
}

bool TutorialScript::CheckWeaponSwitch() {
    // The press counts only in the frame it happens and only if the player is free. One made
    // during a roll, an attack or another equip is lost, and the player has to press again.
    if (WeaponEquipTutorialDone || !tpInput->weaponSwitchInput.GetButtonDown() || !PlayerFree()) return false;
    FinishWeaponEquipTutorial();
    return true;
}

bool TutorialScript::CheckSprintRelease() {
    if (!sprintTutorialStarted || sprintTutorialDone) return false;
    // The stick must be pushed beyond kSprintForward, not merely to it, with sprint held at the
    // same time. While this holds, the method returns true and the later checks wait for that
    // frame.
    if (tpInput->verticalInput.GetAxis() <= kSprintForward || !tpInput->SprintHeld()) return false;
    EnableMovementForSprinting();
    return true;
}

bool TutorialScript::CheckGunLessonRange() {
    // Needs the equip lesson behind it and a gopher still in the scene. The started flag makes it
    // a single start, even if the player walks out of range and back.
    if (!WeaponEquipTutorialDone || SilverBulletTutorialStarted || !silverBulletGopher) return false;
    if (DistanceTo(silverBulletGopher.get()) >= kGunLessonRange) return false;
    StartGunAndBulletTutorial();
    return true;
}

// Ends the gun lesson on the release of the roll button, not on the press. It may take two frames:
// the first raises PerfectDodgeDuration if it is false and returns, and a later one looks at the
// button.
bool TutorialScript::CheckGunLessonFinish() {
    if (!SilverBulletTutorialStarted || SilverBulletTutorialDone) return false;
    if (!PlayerEvents::PerfectDodgeDuration) {
        PlayerEvents::PerfectDodgeDuration = true;
        return true;
    }
    const engine::Motor* motor = tpController.get();
    // The roll input is off from the lesson's start until StartStaggeredFinisherMoveTutorial, so
    // an earlier release is ignored. A release during a custom action does not count either.
    if (tpInput->rollInput.enabled && motor && !motor->customAction && tpInput->rollInput.GetButtonUp()) {
        FinishGunAndBulletTutorial();
        return true;
    }
    return false;
}

void TutorialScript::CheckSwordSpecialAttack() {
    if (triggerSwordSpecialAttackTutorial) {
        // Taken down as soon as it is seen, so one raise is handled once.
        triggerSwordSpecialAttackTutorial = false;
        if (EnemyAI* enemy = finisherMoveTutorialEnemy.get()) {
            // The enemy keeps its own copy of its preferences' value, taken at its start.
            enemy->CriticalHealth = kFinisherEnemyCriticalHealth;
            // The value is held in three places, the enemy, its preferences and its HUD. All three
            // must change together, or the bar and the enemy would work with different limits.
            if (auto* preferences = enemy->GetComponent<EnemyPreferences>()) preferences->CriticalHealth = kFinisherEnemyCriticalHealth;
            if (auto* hud = enemy->GetComponentInChildren<EnemyHUD>(true)) hud->EnemyCriticalHealth = kFinisherEnemyCriticalHealth;
        }
        // Re-armed each time an enemy raises the flag again.
        CancelInvoke("StartSwordSpecialAttackTutorial");
        // With a delay of 3 seconds and raises at 0 and 2 seconds, the call comes at 5 seconds,
        // and not a first time at 3.
        Invoke("StartSwordSpecialAttackTutorial", kSwordSpecialAttackAfter);
    } else if (finisherMoveTutorialStarted && !finisherMoveTutorialDone &&
               engine::Input::GetButtonDown(tpInput->rollInput.name)) {
        // The button itself, whatever the lock-on rule made of the roll input this frame: the game stands still
        // until this press, with or without a target.
        FinishFinisherMoveTutorial();
    }
}

// Once the finisher lesson is done, the weak attack is off near the stealth gopher and on farther
// away, until StartStealthGopherTutorial takes over. At exactly kStealthGateRange the input keeps
// its state.
void TutorialScript::CheckStealthGate() {
    if (!finisherMoveTutorialDone || StealthGopherTutorialStarted || !stealthGopherEnemy) return;
    const float distance = DistanceTo(stealthGopherEnemy.get());
    engine::InputButton& weak = tpInput->weakAttackInput;
    if (weak.enabled && distance < kStealthGateRange)
        weak.enabled = false;
    else if (!weak.enabled && distance > kStealthGateRange)
        weak.enabled = true;
}

void TutorialScript::OnDestroy() {
    // Clears the shared pointer only if it still names this director. A skipped one never set it,
    // and another director may hold it by now.
    if (instance.get() == this) instance = nullptr;
}

// ---- shared steps ------------------------------------------------------------------------------------------------

PlayerEvents* TutorialScript::Events() const {
    // Looked up on every call and not stored, so callers get null, and have to test for it,
    // whenever there is no player.
    engine::GameObject* player = PlayerEvents::Player.get();
    return player ? player->GetComponent<PlayerEvents>() : nullptr;
}

float TutorialScript::DistanceTo(const engine::Component* target) const {
    const engine::Motor* motor = tpController.get();
    // A huge distance stands for "no answer": CheckGunLessonRange takes it as out of reach, and
    // CheckStealthGate as far away.
    if (!motor || !target) return 1e9f;
    return engine::Vector3::Distance(motor->transform().position(), target->transform().position());
}

// Uses tpInput without a test, so it may be called only after one, as Update does.
bool TutorialScript::PlayerFree() const {
    const engine::Motor* motor = tpController.get();
    if (!motor) return false;
    return !motor->customAction && !tpInput->isAttacking() && !WeaponSocketSystem::IsEquiping && !motor->isRolling();
}

void TutorialScript::Analytics(std::string_view event) const { GameServices().Analytics().LogEvent(std::string(event)); }

void TutorialScript::PlayAudio2D(const engine::AudioClipRef& clip) {
    // Each call makes its own copy of the prefab, so two sounds can overlap.
    if (!AudioSourcePrefab) return;
    engine::GameObject* copy = engine::Instantiate(AudioSourcePrefab, transform().position(), engine::Quaternion::Identity());
    auto* source = copy ? copy->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) return;
    source->clip = clip;
    // A blend of 0 plays the clip as flat 2D sound, so the copy's position does not affect the
    // volume.
    source->SetSpatialBlend(0);
    source->Play();
}

void TutorialScript::SetPauseButtonInteractable(bool interactable) {
    // Before DelayedStart has linked the HUD there is no button to change, and the call does
    // nothing.
    if (engine::Button* pause = HUDController ? HUDController->PauseMenuButton.get() : nullptr)
        pause->interactable = interactable;
}

engine::GameObject* TutorialScript::Hud(HudObjectField hint) const {
    ::HUDController* hud = HUDController.get();
    // The hint is chosen by a pointer to a HUD member, such as
    // &::HUDController::DodgeButtonTutorialImage. The result is null without a HUD, which Pulse
    // and Hide both accept.
    return hud ? (hud->*hint).get() : nullptr;
}

void TutorialScript::Pulse(engine::GameObject* hint) {
    if (!hint) return;
    // Activated before the animation is started, as the animator sits on the same object.
    hint->SetActive(true);
    if (auto* animator = hint->GetComponent<engine::Animator>()) animator->Play(kScaleUpAndDownLoop);
}

void TutorialScript::Hide(engine::GameObject* hint) {
    if (hint) hint->SetActive(false);
}

// The hint takes the target's place, then moves to a carrier that the menu's own pages do not hide, keeping where
// it stands on the screen.
void TutorialScript::PointHint(engine::GameObject& target, engine::Vector2 anchored, engine::Transform* carrier) {
    engine::GameObject* hint = PauseMenuTutorialImage.get();
    if (!hint) return;
    hint->transform().SetParent(&target.transform(), false);
    // The offset counts from the current parent, so it has to be set while the hint hangs under
    // the target. After the second SetParent the same numbers would be measured from the carrier.
    if (auto* rect = hint->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(anchored);
    // Here true keeps the position in the world, while the first SetParent passes false to adopt
    // the target's frame. Without a carrier the hint stays under the target and is hidden along
    // with it.
    if (carrier) hint->transform().SetParent(carrier, true);
    Pulse(hint);
}

void TutorialScript::PointAtBlock(engine::GameObject& block) {
    ::PauseMenu* menu = PauseMenu.get();
    engine::GameObject* panel = menu ? menu->EquipmentPanel.get() : nullptr;
    // The carrier is the parent of the equipment panel, so the hint stays visible when that panel
    // is switched off.
    PointHint(block, kHintAbove, panel ? panel->transform().parent() : nullptr);
}

void TutorialScript::PointAtInfoButton(engine::GameObject& button) {
    // The hint becomes a sibling of the button and so does not vanish if the button alone is
    // hidden.
    PointHint(button, kHintAbove, button.transform().parent());
}

void TutorialScript::PointAtBackButton() {
    engine::Button* back = HUDController ? HUDController->PauseMenuBackButton.get() : nullptr;
    if (!back) return;
    engine::Transform* parent = back->transform().parent();
    // Carried two levels above the button. If the button has no parent, the hint remains attached
    // to the button itself.
    PointHint(back->gameObject(), kHintAboveBackButton, parent ? parent->parent() : nullptr);
}

// The pointing hint gives way to the one on the list's first block, so the two are not shown
// together.
void TutorialScript::ShowListHint() {
    Hide(PauseMenuTutorialImage.get());
    SetShown(PauseMenuContentFirstBlockTutorialImage.get(), true);
}

void TutorialScript::HideListHint() { Hide(PauseMenuContentFirstBlockTutorialImage.get()); }

// The death listeners by name, for a scene event or the runner: each acts as its death would.
void TutorialScript::FinishStealthGopherTutorialEntry() {
    // Once the gopher is gone this does nothing. Otherwise it runs the whole end of the course,
    // including the removal of the director.
    if (engine::GameObject* gopher = ObjectOf(stealthGopherEnemy)) FinishStealthGopherTutorial(*gopher);
}

void TutorialScript::OnSurdoiDeadEntry() {
    if (engine::GameObject* boss = ObjectOf(SurdoiMiHealthController)) OnSurdoiDead(*boss);
}

void TutorialScript::OnSilverBulletGopherDeadEntry() {
    // As with a real death, the roll input is off afterwards, unlike after a finish by dodge.
    if (engine::GameObject* gopher = ObjectOf(silverBulletGopher)) OnSilverBulletGopherDead(*gopher);
}

void TutorialScript::OnFinisherMoveTutorialEnemyDeadEntry() {
    if (engine::GameObject* enemy = ObjectOf(finisherMoveTutorialEnemy)) OnFinisherMoveTutorialEnemyDead(*enemy);
}
