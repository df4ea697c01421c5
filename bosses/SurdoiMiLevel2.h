#pragma once

#include "bosses/BaseBossAI.h"
#include "bosses/BossDialogue.h"

namespace engine {
class Button;
class CanvasGroup;
class MeshEffectUpdater;
class Motor;
}  // namespace engine

// "SurdoiMiLevel2", the first hunter's second fight, in "MinistryTown" once every hunter is defeated. Before
// the first fight it talks with the player; then it follows and fights with close, mid and long-range attacks
// chosen by distance, chance and a long-attack timer, pausing 6 s after each attack until a hit ends the pause.
// Below 70 % health it powers up once (immortal, then 1.3 times the animator's speed), pauses no more and throws
// its long attack twice as often. It never offers a finisher: the arena ends the fight with a scripted scene
// when its health runs low, and that scene calls its `onDead`.
class SurdoiMiLevel2 : public BaseBossAI {
    KIRUE_ENTRY_POINTS(SurdoiMiLevel2, BaseBossAI)
public:
    static constexpr std::string_view kSurdoiMiLevel2Dead = "SurdoiMiLevel2Dead";
    static constexpr std::string_view kStartDialoguesDone = "SurdoiMiLevel2StartDialoguesDone";
    static constexpr float kCrossFade = 0.25f;
    static constexpr float kFollowDistance = 2;
    static constexpr float kPoweredUpSpeed = 1.3f;
    static constexpr double kPause = 6;
    static constexpr double kNoDodgeSeconds = 2;
    static constexpr float kDodgeReach = 4;
    static constexpr float kDodgeBackWithin = 5;
    static constexpr float kRunType0Ends = 4;
    static constexpr float kRunType1Ends = 8;
    static constexpr double kLongAttackAfter = 60;
    static constexpr double kLongAttackAfterPoweredUp = 30;
    static constexpr float kLeapStandOff = 2;
    static constexpr float kLeapSeconds = 0.4f;
    static constexpr double kFireFadeDelay = 2;

    // ---- scene values ------------------------------------------------------------------------------------
    int DodgeChances = 100;
    engine::Template UninterruptedAttack1Slash1;
    engine::Template UninterruptedAttack1Slash2;
    engine::Template UninterruptedAttack1Slash3;
    engine::Template LongRangeAttack1RocksVFX;
    engine::Template LongRangeAttack1GatherVFX;
    engine::Template LongRangeAttack1SlashVFX;
    engine::Template LongRangeAttack2SlashVFX;
    engine::Template CloseRangeAttack1Slash1;
    engine::Template CloseRangeAttack1Slash2;
    engine::Template EarthImpactEffects;
    engine::Template ThrustVFX;
    engine::Template CloseRangeAttack3Slash1;
    engine::Template CloseRangeAttack3Slash2;
    engine::Template FireCracks;
    engine::Template DodgeDustEffects;
    engine::Ref<engine::MeshEffectUpdater> WeaponFireEffects;
    int CloseRange = 3;
    int MidRange = 8;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Text> DialogueText;
    engine::Ref<engine::CanvasGroup> DialoguePanelCanvasGroup;
    engine::Ref<engine::Button> DialogueNextButton;
    int NumberOfDialogues = 8;

    // ---- state -------------------------------------------------------------------------------------------
    bool runningTowardsOpponentForAttack = false;
    int RunningAttackType = 0;
    bool doMidRangeAttack = false;
    bool doLongRangeAttack = false;
    bool checkForMidRangeChance = false;
    bool checkForLongRangeChance = false;
    bool dontDodge = false;
    bool doNothing = false;
    bool isDoingHeavyAttack = false;
    float LongRangeAttackCounter = 0;
    bool PowerUpDone = false;
    engine::Ref<engine::Motor> tpController;

    SurdoiMiLevel2();

    // ---- overrides of the base ---------------------------------------------------------------------------
    void OnOpponentFound() override;
    void OnRecieveDamageListener() override;
    void onDead(engine::GameObject& self) override;
    void OnOpponentAttack() override;
    void OnGettingContinuousDamage() override;

    // ---- operations --------------------------------------------------------------------------------------
    void OnDialoguesNextButtonClick() { m_dialogue.Next(); }
    void FollowOpponent(bool active);
    void RunTowardsOpponentForAttack(bool active);
    void CloseRangeAttack();
    void LongRangeAttack();
    void MidRangeAttack();
    void DisableDoNothing() { doNothing = false; }
    void DisableDontDodge() { dontDodge = false; }
    const BossDialogue& dialogue() const { return m_dialogue; }

    // ---- clip entry points -------------------------------------------------------------------------------
    void LeapTowardsOpponent();
    void InstantiateEarthImpactEffects() { SpawnDetached(EarthImpactEffects); }
    void SpawnDodgeDust() { SpawnDetached(DodgeDustEffects); }
    void SetIsDoingHeavyAttackBool(bool active) { isDoingHeavyAttack = active; }

    void Start() override;
    void Update() override;
    void OnEnable() override;

protected:
    void BindAnimationEvents() override;

private:
    // A state entered `offset` seconds after its beginning.
    void PlayFrom(std::string_view state, float offset);
    void StartAttack(std::string_view state, float offset = 0);
    // Above 70 % health an attack is followed by a pause, which any hit ends.
    void PauseAfterAttack();
    void DodgeToSide();
    void ThirdCloseAttack();
    void AttackOrDodgeBack(std::string_view dodgeBack, std::string_view attack);
    void RollChances(float distance);
    void EndRunNearOpponent(float distance);
    void SetFireOnWeapon();
    void FadeWeaponFire();
    engine::Routine FadeFireAfterEnable();
    engine::Routine Leap(engine::Vector3 to);

    BossDialogue m_dialogue;
};

KIRUE_ENTRIES(SurdoiMiLevel2, KIRUE_ENTRY(SurdoiMiLevel2, OnDialoguesNextButtonClick),
              KIRUE_ENTRY(SurdoiMiLevel2, FollowOpponent), KIRUE_ENTRY(SurdoiMiLevel2, RunTowardsOpponentForAttack),
              KIRUE_ENTRY(SurdoiMiLevel2, DisableDoNothing), KIRUE_ENTRY(SurdoiMiLevel2, DisableDontDodge),
              KIRUE_ENTRY(SurdoiMiLevel2, LeapTowardsOpponent),
              KIRUE_ENTRY(SurdoiMiLevel2, InstantiateEarthImpactEffects),
              KIRUE_ENTRY(SurdoiMiLevel2, SpawnDodgeDust), KIRUE_ENTRY(SurdoiMiLevel2, SetIsDoingHeavyAttackBool))
