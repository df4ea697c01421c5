// The shrine tutorial: until its first menu is left, a save keeps no Shinju, the practice station is hidden and a
// barrier closes the way on; inside the menu a hand points from the rest to the conversion, the level-up page,
// its confirm and the exit.
#include "app/GameServices.h"
#include "app/StoredValues.h"
#include "app/UramiAndShinju.h"
#include "app/services/GamesService.h"
#include "bosses/DestroyBlockedPath.h"
#include "enemies/EnableEnemiesNearPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "player/KiBar.h"
#include "progression/Shrine.h"
#include "progression/ShrineSteps.h"

using engine::Prefs;

using namespace shrine_steps;

namespace {

void SendAnalytics(std::string_view name) { GameServices().Analytics().LogEvent(std::string(name)); }

}  // namespace

// A New Game+ save runs the tutorial again but keeps the Shinju it carried over.
void Shrine::ShrineTutorialGate() {
    if (StoredInt(kShrineTutorial) != 1) {
        ShrineTutorialDone = false;
        if (StoredInt(kGameEnded) != 1) Prefs::SetInt(UramiAndShinju::kShinju, 0);
        ShowPracticeStation(false);
        SetActive(NextLevelBlockedPath, true);
        return;
    }
    if (!ShrineTutorialDone) {
        ShrineTutorialDone = true;
        ShowPracticeStation(true);
        RemoveBlockedPath();
    }
}

void Shrine::ShowPracticeStation(bool shown) { SetActive(FightPracticeManager, shown); }

void Shrine::RemoveBlockedPath() {
    engine::GameObject* barrier = NextLevelBlockedPath.get();
    if (!barrier) return;
    if (auto* path = barrier->GetComponent<DestroyBlockedPath>()) path->DestroyMe();
    else engine::Destroy(barrier);
}

// The hand sits 80 units above the button's anchor but is carried by the menu's parent, so that the menu's
// fading alpha does not fade it.
void Shrine::PointHandAt(engine::GameObject& button) {
    engine::GameObject* hand = TutorialHand.get();
    if (!hand) return;
    hand->transform().SetParent(&button.transform(), false);
    if (auto* rect = hand->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kHandAboveButton);
    engine::CanvasGroup* menu = ShrineMenu.get();
    if (engine::Transform* carrier = menu ? menu->transform().parent() : nullptr) hand->transform().SetParent(carrier, true);
    hand->SetActive(true);
    if (auto* animator = hand->GetComponent<engine::Animator>()) animator->Play(kScaleUpAndDownLoop);
}

void Shrine::HideTutorialHand() { SetActive(TutorialHand, false); }

namespace {

template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& component) {
    T* c = component.get();
    return c ? &c->gameObject() : nullptr;
}

}  // namespace

// Step 1: the menu has faded in.
void Shrine::StartRestMenuButtonTutorial() {
    SendAnalytics(kRestTutorialStarted);
    if (StoredInt(KiBar::kKi) < kTutorialKi) {
        if (::KiBar* bar = KiBar.get()) bar->IncreaseKi(kTutorialKi, false);
        else engine::Log::Warning("Shrine: the Ki bar is missing.");
    }
    if (engine::GameObject* tab = ObjectOf(RestButton)) PointHandAt(*tab);
}

// Step 2: the rest tab is open.
void Shrine::StartRestButtonTutorial() {
    if (engine::GameObject* button = ObjectOf(RestPanelRestButton)) PointHandAt(*button);
}

// Step 3: the rest button was pressed, whether or not the rest was paid.
void Shrine::StartConvertUramiButtonTutorial() {
    SendAnalytics(kRestTutorialDone);
    if (engine::GameObject* tab = ObjectOf(ConvertUramiButton)) PointHandAt(*tab);
}

// Step 4: the conversion page opened with Urami enough (or after the Urami ad).
void Shrine::StartConvertUramiSliderTutorial() {
    HideTutorialHand();
    SetActive(ConvertUramiSliderTutorial, true);
}

// Step 5: a Shinju was converted.
void Shrine::StartLevelUpgradeButtonTutorial() {
    SendAnalytics(kConvertUramiTutorialDone);
    SetActive(ConvertUramiSliderTutorial, false);
    if (engine::GameObject* tab = ObjectOf(LevelUpgradeButton)) PointHandAt(*tab);
}

// Step 6: the level-up page is open.
void Shrine::StartCoreStatsTutorial() {
    HideTutorialHand();
    SetActive(CoreStatsTutorialImage, true);
}

// Step 7: a point was spent and the page has no Shinju left.
void Shrine::StartUpgradeConfirmButtonTutorial() {
    SetActive(CoreStatsTutorialImage, false);
    if (engine::GameObject* confirm = ObjectOf(UpgradeConfirmButton)) PointHandAt(*confirm);
}

// Step 8: the points were confirmed.
void Shrine::StartExitButtonTutorial() {
    SendAnalytics(kUpgradeStatsTutorialDone);
    if (engine::GameObject* exit = ObjectOf(ExitButton)) PointHandAt(*exit);
}

// Step 9, or any exit before it: the whole opening tutorial is done.
void Shrine::FinishShrineTutorial() {
    HideTutorialHand();
    ShrineTutorialDone = true;
    Prefs::SetInt(kShrineTutorial, 1);
    ShowPracticeStation(true);
    RemoveBlockedPath();
    Prefs::SetInt(kTutorialDone, 1);
    if (engine::GameObject* player = Player.get())
        if (auto* enemies = player->GetComponent<EnableEnemiesNearPlayer>()) enemies->ResetEnemies();
    Prefs::SetInt(kTutorialShowed, 1);
    Prefs::SetInt(kTutorialDoneCustom, 1);
    GamesService::UnlockAchievement(GamesService::MasterTheBasicsID);
}
