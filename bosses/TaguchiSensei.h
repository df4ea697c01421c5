#pragma once

#include <memory>
#include <vector>

#include "bosses/BaseBossAI.h"
#include "bosses/BossDialogue.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Motor;
class SkinnedMeshRenderer;
struct AnimatorController;
}  // namespace engine

// "Taguchi Sensei", the last boss, in "MinistryTown" after Surdoi Mi's second phase; hidden until all three
// ministers are defeated. Before the first fight it talks with the player (the talk can be skipped); it fights
// by range and teleports around the arena every 10 s and whenever hit continuously; it offers no finisher,
// drops no loot and asks for no rating at its death. Its death starts the ending: 7 s later the rate-us
// pop-up, then a scene in which it is healed and rises, an end panel over a camera circling the set, and the
// stored "GameEnded" that makes the main menu's next new game a new game plus. A player dead within those 7 s
// gets no ending.
class TaguchiSensei : public BaseBossAI {
    KIRUE_ENTRY_POINTS(TaguchiSensei, BaseBossAI)
public:
    static constexpr std::string_view kNumberOfMinistersDefeated = boss_kit::kNumberOfMinistersDefeated;
    static constexpr std::string_view kStartDialoguesDone = "TaguchiFightStartDialoguesDone";
    static constexpr std::string_view kGameEnded = "GameEnded";
    static constexpr int kMinisters = 3;
    static constexpr double kMinistersCheckDelay = 0.1;
    static constexpr double kTeleportPeriod = 10;
    static constexpr double kPauseAfterLongRange = 6;
    static constexpr float kCrossFade = 0.25f;
    static constexpr double kEndingDelayRealSeconds = 7;
    static constexpr float kBehindSet = 2;
    static constexpr float kPlayerBeforeBoss = 4;
    static constexpr float kSetRise = 1;
    static constexpr float kLookAtSmoothing = 100;
    static constexpr float kOrbitSpeed = 4;

    // ---- scene values ------------------------------------------------------------------------------------
    engine::Ref<engine::Transform> BattleGroundMidPosition;
    engine::Template TeleportEffects;
    engine::Template CloseRangeAttack1Slash;
    engine::Template CloseRangeAttack2Slash;
    engine::Template MidRangeAttack1Slash1;
    engine::Template MidRangeAttack1Slash2;
    engine::Template LongRangeAttack1Slash1;
    engine::Template LongRangeAttack1Slash2;
    engine::Template KickEffects;
    engine::Template MidRangeAttack2Slash1;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> Body;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Text> DialogueText;
    engine::Ref<engine::CanvasGroup> DialoguePanelCanvasGroup;
    engine::Ref<engine::Button> DialogueNextButton;
    engine::Ref<engine::Button> SkipDialoguesButton;
    engine::Ref<engine::GameObject> CutsceneStuff;
    engine::Ref<engine::Image> FadeInFadeOutImage;
    std::shared_ptr<const engine::AnimatorController> cutsceneAnimator;
    engine::Ref<engine::GameObject> HealVFX;
    engine::Ref<engine::GameObject> EndPanel;
    int NumberOfDialogues = 5;
    int CloseRange = 3;
    int MidRange = 8;

    // ---- state -------------------------------------------------------------------------------------------
    engine::Ref<engine::Motor> tpController;
    bool doNothing = false;
    bool isTeleporting = false;
    bool teleportAvailable = false;

    TaguchiSensei();

    // ---- overrides of the base ---------------------------------------------------------------------------
    void OnOpponentFound() override;
    void OnGettingContinuousDamage() override;
    void onDead(engine::GameObject& self) override;

    // ---- operations --------------------------------------------------------------------------------------
    void OnDialoguesNextButtonClick() { m_dialogue.Next(); }
    void OnSkipDialoguesButtonClick() { m_dialogue.Skip(); }
    void CheckIfAllMinistersAreDead();
    void DisableDoNothing() { doNothing = false; }
    void TeleportAvailability() { teleportAvailable = true; }
    void Teleport();
    void DisableSkinnedRenderers() { ShowBody(false); }
    void EnableSkinnedRenderers() { ShowBody(true); }
    const BossDialogue& dialogue() const { return m_dialogue; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

protected:
    void BindAnimationEvents() override;

private:
    void StartFight();
    void StartAttack(std::string_view state);
    void ShowBody(bool shown);
    engine::Routine Ending();
    engine::Routine Fade(float from, float to);
    void SetFadeAlpha(float alpha);

    BossDialogue m_dialogue;
    // The holder of the weapon (the hit box's parent), taken at start: the hit box goes at death.
    engine::Ref<engine::GameObject> m_weaponHolder;
    bool m_lockOnTaken = false;
};

KIRUE_ENTRIES(TaguchiSensei, KIRUE_ENTRY(TaguchiSensei, OnDialoguesNextButtonClick),
              KIRUE_ENTRY(TaguchiSensei, OnSkipDialoguesButtonClick),
              KIRUE_ENTRY(TaguchiSensei, CheckIfAllMinistersAreDead), KIRUE_ENTRY(TaguchiSensei, DisableDoNothing),
              KIRUE_ENTRY(TaguchiSensei, TeleportAvailability), KIRUE_ENTRY(TaguchiSensei, Teleport),
              KIRUE_ENTRY(TaguchiSensei, DisableSkinnedRenderers), KIRUE_ENTRY(TaguchiSensei, EnableSkinnedRenderers))
