#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Image;
class MeleeInput;
class Motor;
class Collider;
}  // namespace engine

// A practice station: standing at it, undetected and facing it, the player gets an interact button; confirming
// the panel fades the screen, spawns a training enemy, moves the player into a closed arena and lets them fight
// without cost. The practice ends by the HUD's exit button or 4 s after the training enemy dies: the screen fades
// again, the enemy goes, the player returns to where they stood, and an interstitial is asked for.
class FightPracticeManager : public engine::Component {
    KIRUE_ENTRY_POINTS(FightPracticeManager, engine::Component)
public:
    static constexpr double kDelayedStart = 1;
    static constexpr double kExitAfterEnemyDeath = 4;
    static constexpr double kPauseBeforeFadeOut = 1;
    // Health per second the player regains while practising.
    static constexpr float kPracticeHealthRecovery = 5;

    // True while a practice fight runs: items are not used up, hits wear no weapon and roll no finisher, and
    // enemies neither offer finishers at low health nor stagger under silver bullets. Cleared by every station
    // that begins.
    static inline bool isTrainingMode = false;

    float MaxAngleForInteraction = 90;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> InteractButton;
    engine::Ref<engine::GameObject> PracticePanel;
    engine::Ref<engine::Image> FadeInFadeOutImage;
    float FadeIn = 0.5f;
    float FadeOut = 0.5f;
    engine::Ref<engine::GameObject> VFX;
    engine::Template PracticeEnemyPrefab;
    engine::Ref<engine::Transform> PlayerPositionInBattle;
    engine::Ref<engine::Transform> EnemyPositionInBattle;
    engine::Ref<engine::GameObject> BlockedPath;
    engine::Ref<engine::GameObject> ExitPracticeButton;
    engine::Ref<engine::GameObject> PracticeButtonTitle;
    engine::Ref<engine::GameObject> PracticeEnemy;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Vector3 PositionOfInteractButton;
    bool InteractButtonClicked = false;
    bool PlayerIsInRange = false;
    engine::Vector3 PlayerPositionBeforePractice;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void DelayedStart();
    void OnInteractButtonClick();
    void StartPracticeFight();
    void CancelPracticeFight();
    void ExitPracticeSession();
    // The training enemy's death: the practice ends 4 s later.
    void ExitPracticeSession(engine::GameObject& enemy);
    engine::Routine EnablePracticeFadeInOutCanvas();
    engine::Routine FinishPracticeFadeInOutCanvas();

    // A practice runs from its start until its exit begins.
    bool practiceRunning() const { return m_practiceRunning; }

private:
    bool PromptAllowed() const;
    void SetFade(float alpha);
    void PlacePlayer(const engine::Vector3& position, const engine::Quaternion& rotation);
    void SetPlayerRecovery(float perSecond);
    void SetLockOn(bool on);
    engine::Routine FadeToBlack();
    engine::Routine FadeBack();

    bool m_practiceRunning = false;
    engine::Routine m_entry;
};

KIRUE_ENTRIES(FightPracticeManager, KIRUE_ENTRY(FightPracticeManager, DelayedStart),
              KIRUE_ENTRY(FightPracticeManager, OnInteractButtonClick),
              KIRUE_ENTRY(FightPracticeManager, StartPracticeFight),
              KIRUE_ENTRY(FightPracticeManager, CancelPracticeFight),
              ::engine::Entry<static_cast<void (FightPracticeManager::*)()>(&FightPracticeManager::ExitPracticeSession)>(
                  "ExitPracticeSession"))
