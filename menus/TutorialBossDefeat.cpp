// The director's boss defeat: the fade to black, the nine-line dialogue with the beaten boss, its rewards, the boss
// loot with the faith tree, and the weapon-equip lesson that opens the way on and stores the course's save point.
#include "app/GameServices.h"
#include "app/NotificationCentre.h"
#include "app/UramiAndShinju.h"
#include "app/services/GamesService.h"
#include "bosses/DestroyBlockedPath.h"
#include "bosses/HunterBar.h"
#include "menus/TutorialScript.h"
#include "menus/TutorialSteps.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Health.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/localization/Localization.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/AnimationEvents.h"
#include "player/Elixirs.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "world/LootSystem.h"

using engine::Prefs;
using namespace tutorial_steps;

namespace {

// Waited twice, on either side of ending the immortal mode, so the freeze comes about four seconds
// of game time after the death.
constexpr double kBeforeImmortalEnd = 2;
constexpr double kBeforeFade = 0.5;
constexpr double kBeforeCameraReset = 0.5;
constexpr double kBeforeFadeIn = 1;

}  // namespace

void TutorialScript::OnSurdoiDead(engine::GameObject&) {
    StartRoutine(StartDialoguesWithPlayer());
    Analytics("Surdoi Mi Dead");
}

// This routine does not itself give back the movement and the weak attack it takes away;
// FinishWeaponEquipTutorial does that at the end of the weapon lesson.
engine::Routine TutorialScript::StartDialoguesWithPlayer() {
    if (tpInput) {
        tpInput->weakAttackInput.enabled = false;
        tpInput->rollInput.enabled = false;
    }
    if (PlayerEvents* events = Events()) events->DisableMovement();
    // The handler comes off now because the health component lives on until the screen is black;
    // another death report before then would start a second copy of this routine.
    if (engine::Health* boss = SurdoiMiHealthController.get()) boss->onDead.Remove(this, &TutorialScript::OnSurdoiDead);
    co_await engine::Seconds(kBeforeImmortalEnd);

    // The divine elixir's immortal mode ends here, not when its own countdown would.
    if (engine::Motor* motor = tpController.get(); motor && motor->isImmortal) {
        if (auto* elixirs = motor->GetComponent<Elixirs>()) elixirs->StopElixirDurationTimer();
        if (auto* animationEvents = motor->GetComponent<AnimationEvents>()) {
            // The delayed call is withdrawn before the same method is called directly, so the mode
            // does not end a second time later.
            animationEvents->CancelInvoke("MortalMode");
            animationEvents->MortalMode();
        }
    }
    co_await engine::Seconds(kBeforeImmortalEnd);

    engine::Time::SetTimeScale(0);
    // At time scale 0 a wait in game seconds would not run out, so this one counts real seconds.
    co_await engine::RealSeconds(kBeforeFade);

    // The fade runs on real time: the game stands still under it.
    SetShown(ObjectOf(FadeInFadeOutImage), true);
    // Alpha grows by the real frame time, so the fade takes about one second at any frame rate.
    // Frames of 0.3 s would draw 0, 0.3, 0.6 and 0.9 and leave the loop at 1.2, which is why full
    // black is set explicitly afterwards.
    for (float v = 0; v <= 1;) {
        if (engine::Image* image = FadeInFadeOutImage.get()) image->SetAlpha(v);
        co_await engine::NextFrame();
        v += engine::Time::unscaledDeltaTime();
    }
    if (engine::Image* image = FadeInFadeOutImage.get()) image->SetAlpha(1);

    // The swap happens behind full black: the fighting boss goes, the staggered figure appears,
    // and the player is moved into place without a visible jump.
    engine::Destroy(ObjectOf(SurdoiMiHealthController));
    SetShown(StaggeredSurdoiMi.get(), true);
    ShowLine(1);
    if (engine::Motor* motor = tpController.get())
        if (engine::Transform* place = PlayerPositionInDialogues.get()) {
            motor->transform().SetPositionAndRotation(place->position(), place->rotation());
            // Passes the new position to physics at once instead of leaving it to a later step.
            engine::Physics::SyncTransforms();
        }
    SetShown(Hud(&::HUDController::MobileControls), false);
    // Time has to run again before the two waits below, which count game seconds; together they
    // hold the black for 1.5 s while the camera changes.
    engine::Time::SetTimeScale(1);
    if (PlayerEvents* events = Events()) events->ChangeCameraState(kDialoguesCamera, true);
    co_await engine::Seconds(kBeforeCameraReset);

    if (PlayerEvents* events = Events()) events->ResetCamera();
    co_await engine::Seconds(kBeforeFadeIn);

    for (float v = 1; v >= 0;) {
        if (engine::Image* image = FadeInFadeOutImage.get()) image->SetAlpha(v);
        co_await engine::NextFrame();
        v -= engine::Time::unscaledDeltaTime();
    }
    SetShown(ObjectOf(FadeInFadeOutImage), false);
}

// Odd lines are the boss's, even lines Kirue's.
void TutorialScript::ShowLine(int line) {
    engine::Text* text = DialogueText.get();
    if (!text) return;
    const std::string key = engine::Str(kDialogueKeyPrefix, line, ")");
    text->text = engine::Str(line % 2 == 1 ? kSurdoiMiPrefix : kKiruePrefix, engine::Localization::GetPhrase(key));
}

void TutorialScript::OnDialoguesNextButtonClick() {
    const int n = NumberOfDialogues--;
    if (n >= 2 && n <= kDialogueLines)
        ShowLine(kDialogueLines + 2 - n);
    else if (n == 1)
        EndDialogue();
}

void TutorialScript::SkipDialogue() {
    // With the counter at 0, a further press of the next button falls through both of its
    // branches.
    NumberOfDialogues = 0;
    EndDialogue();
}

// Both the last press and the skip end here. The rewards and the quest step are given without a
// check of their own, so this has to run once; removing both listeners near the end stops the
// buttons from calling it again.
void TutorialScript::EndDialogue() {
    SetShown(SurdoiDialogueCanvas.get(), false);
    engine::GameObject* staggered = StaggeredSurdoiMi.get();
    if (staggered)
        if (auto* animator = staggered->GetComponent<engine::Animator>()) animator->SetBool("Die", true);
    Invoke("SpawnLootItem", kSpawnLootAfterDialogue);

    if (engine::GameObject* player = PlayerEvents::Player.get())
        if (auto* wallet = player->GetComponent<UramiAndShinju>()) {
            const engine::Vector3 at = staggered ? staggered->transform().position() : transform().position();
            wallet->IncreaseUrami(kDialogueUrami, at.x, at.y, at.z);
        }
    GamesService::UnlockAchievement(GamesService::TrappedInTheOathID);

    if (PlayerEvents* events = Events()) events->ChangeToDefaultCameraState();
    SetShown(Hud(&::HUDController::MobileControls), true);

    Prefs::SetInt(kMainQuestIndex, 1);
    NotificationCentre::ShowMessage(engine::Localization::GetPhrase(kMainQuestUpdated));
    ::HUDController* hud = HUDController.get();
    if (hud) hud->UpdateQuestText();
    SetShown(hud ? hud->HunterBar.get() : nullptr, true);
    HunterBar::StartTheHunterBarTime();

    if (engine::Button* next = NextDialogueButton.get()) next->onClick.Remove(this, &TutorialScript::OnDialoguesNextButtonClick);
    if (engine::Button* skip = SkipButton.get()) skip->onClick.Remove(this, &TutorialScript::SkipDialogue);
    Analytics("Dialogues Finished");
}

// ---- boss loot and the faith tree ----------------------------------------------------------------------------------

void TutorialScript::SpawnLootItem() {
    SetShown(ObjectOf(SurdoiLootItem), true);
    if (PlayerEvents* events = Events()) events->ShowHunterBarIntroductionPanel();
}

void TutorialScript::OnItemLooted() { engine::Destroy(StaggeredSurdoiMiWeapon.get()); }

void TutorialScript::OnLootItemOkayButtonClick() {
    // The lesson starts by itself unless the player is quicker: opening the pause menu first can
    // withdraw this call by the same name.
    Invoke("StartWeaponEquipTutorial", kWeaponEquipAfterOkay);
    FaithTreeGivenToPlayer = true;
    if (engine::Button* okay = SurdoiMiLootItemOkayButton.get())
        okay->onClick.Remove(this, &TutorialScript::OnLootItemOkayButtonClick);
}

// ---- weapon equip ------------------------------------------------------------------------------------------------

void TutorialScript::StartWeaponEquipTutorial() {
    // OnPauseButtonClick offers the great katana block only when SurdoiLootItem is empty, so the
    // loot goes before the pause button is unlocked.
    if (LootSystem* loot = SurdoiLootItem.get()) loot->DestroyMe();
    PlayAudio2D(OnPauseMenuTutorialSound);
    if (PlayerEvents* events = Events()) events->DisableMovement();
    if (tpInput) {
        tpInput->weakAttackInput.enabled = false;
        tpInput->rollInput.enabled = false;
    }
    SetPauseButtonInteractable(true);
    Pulse(PauseButtonTutorialImage.get());
}

void TutorialScript::FinishWeaponEquipTutorial() {
    // This flag ends the weapon branch both when the pause menu opens and when it closes.
    WeaponEquipTutorialDone = true;
    Hide(Hud(&::HUDController::WeaponSwitchButtonTutorialImage));
    if (PlayerEvents* events = Events()) events->EnableMovement();
    if (tpInput) tpInput->weakAttackInput.enabled = true;
    if (DestroyBlockedPath* path = BlockedPathBeforeWeaponEquip.get()) path->DestroyMe();
    Prefs::SetInt(kSurdoiMiTutorial, 1);
    Analytics("Weapon Equip Tutorial Done");
}
