// The melee enemy's set-up, states and movement; its combat is in EnemyAICombat.cpp.
#include "enemies/EnemyAI.h"

#include "app/SceneNames.h"
#include "app/StoredValues.h"
#include "enemies/EnemyPreferences.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/controller/AnimationEventReceiver.h"
#include "platform/controller/HitBox.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"

namespace {


void ShowPair(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    // Stops after two entries even if the list is longer, and accepts shorter lists and empty
    // references.
    for (std::size_t i = 0; i < objects.size() && i < 2; ++i)
        if (objects[i]) objects[i]->SetActive(shown);
}

engine::HitBox* HitBoxOn(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponentInChildren<engine::HitBox>(true) : nullptr;
}

engine::Ref<engine::GameObject> Entry(const std::vector<engine::Ref<engine::GameObject>>& list, std::size_t i) {
    // A list that is too short gives an empty reference, so an enemy without dual swords ends up
    // with null hit boxes and no index out of range.
    return i < list.size() ? list[i] : engine::Ref<engine::GameObject>();
}

constexpr engine::Vector3 kGreatSword2Position{0.069f, -0.045f, -0.056f};
constexpr engine::Vector3 kGreatSword2Rotation{133.207f, -90.001f, -170.17f};

}  // namespace

EnemyAI::EnemyAI() {
    rules.detection.wallLayerException = true;
    rules.listensToOpponentAttacks = true;
}

// ---- set-up ------------------------------------------------------------------------------------------------------

void EnemyAI::BindAnimationEvents() {
    BindEvent(0, "EnableWeapon", [this] { EnableWeapon(); });
    BindEvent(1, "DisableWeapon", [this] { DisableWeapon(); });
    BindEvent(2, "Dodge", [this] { SetDodgeBool(); });
    BindEvent(3, "AttackTrue", [this] { SetAttackBoolTrue(); });
    BindEvent(4, "AttackFalse", [this] { SetAttackBoolFalse(); });
    BindEvent(5, "NonInterruptibleTrue", [this] { SetInterruptionBoolTrue(); });
    BindEvent(6, "NonInterruptibleFalse", [this] { SetInterruptionBoolFalse(); });
    BindEvent(7, "isGettingDamageTrue", [this] { isGettingDamage = true; });
    BindEvent(8, "isGettingDamageFalse", [this] { isGettingDamage = false; });
    BindEvent(9, "dontLookAtOpponentTrue", [this] { dontLookAtOpponent = true; });
    BindEvent(10, "dontLookAtOpponentFalse", [this] { dontLookAtOpponent = false; });
    BindEvent(11, "FootHitBoxTrue", [this] { SetFootHitBox(true); });
    BindEvent(12, "FootHitBoxFalse", [this] { SetFootHitBox(false); });
}

void EnemyAI::SetUp() {
    // Replaces the constructor's value now that the enemy's type can be read: the exception holds
    // for every type but the assassin.
    rules.detection.wallLayerException = enemyType != EnemyType::Assassin;
    // The weapon must be chosen first, because ShowWeaponObjects switches on weaponType to decide
    // which objects to hide.
    ChooseWeapon();
    ShowWeaponObjects();
    if (enemyType != EnemyType::Assassin) DisableWeapon();
    ActivateAllWeaponTrails();
    Invoke("DeactivateAllWeaponTrails", 1);
    // A period of zero would attempt an attack every frame.
    int period = AttackFrequency;
    if (period <= 0) {
        engine::Log::Warning("AttackFrequency of ", name(), " is ", period, "; it must be positive, 1 s is used.");
        period = 1;
    }
    // The attack attempt repeats for the enemy's whole life, starting at once, whether or not
    // there is an opponent yet.
    InvokeRepeating("Attack", 0, period);
    if (OpponentForDebugPurposes) {
        OnOpponentFound(*OpponentForDebugPurposes);
        GetActive(true);
    } else {
        GetActive(false);
    }
}

bool EnemyAI::ControllerNameHas(std::string_view part) const {
    // Without an animator the answer is false for every name, which leads ChooseWeapon to the
    // plain sword.
    return animator && animator->controllerName().find(part) != std::string_view::npos;
}

void EnemyAI::ChooseWeapon() {
    swordDamageComponent = HitBoxOn(SwordHitBox);
    dualSword1DamageComponent = HitBoxOn(Entry(DualSwordsHitBoxes, 0));
    dualSword2DamageComponent = HitBoxOn(Entry(DualSwordsHitBoxes, 1));
    greatSwordDamageCompoenent = HitBoxOn(GreatSwordHitBox);
    // Only the chosen weapon's boxes are given a sender and a damage value. A missing box is
    // skipped, so an incomplete enemy is set up without failing.
    auto arm = [this](const engine::Ref<engine::HitBox>& box, float damage) {
        if (!box) return;
        box->damageSender = transform();
        box->damage.damageValue = damage;
    };
    // The type is tested before the controller's name, so an assassin gets the sword whatever its
    // animator is called. For the others "Great" wins over "Dual" when a name holds both.
    if (enemyType == EnemyType::Assassin) {
        weaponType = WeaponType::Sword;
    } else if (ControllerNameHas("Great")) {
        weaponType = WeaponType::GreatSword;
        if (enemyType == EnemyType::Fat && FootHitBox) {
            arm(FootHitBox, float(Level));
            // The foot strikes only in certain clips, so its object starts switched off and the
            // foot events change it later.
            FootHitBox->gameObject().SetActive(false);
        }
        // The great sword hits harder by a fixed 5: at Level 3 it deals 8, while a sword, a foot
        // or each of two dual swords deals 3.
        arm(greatSwordDamageCompoenent, float(Level + 5));
        // "GreatSword2" also contains "Great", so it reaches this branch and then gets its own
        // grip. The sword's parent is moved, not the sword, so the sword's own local pose stays as
        // it was.
        if (ControllerNameHas("GreatSword2") && GreatSword)
            if (engine::Transform* parent = GreatSword->transform().parent()) {
                parent->SetLocalPosition(kGreatSword2Position);
                parent->SetLocalRotation(engine::Quaternion::Euler(kGreatSword2Rotation));
            }
    } else if (ControllerNameHas("Dual")) {
        weaponType = WeaponType::DualSwords;
        arm(dualSword1DamageComponent, float(Level));
        arm(dualSword2DamageComponent, float(Level));
    } else {
        weaponType = WeaponType::Sword;
    }
    if (weaponType == WeaponType::Sword) arm(swordDamageComponent, float(Level));
}

void EnemyAI::ShowWeaponObjects() {
    // Other types, and gophers with no dual swords listed, keep their objects as they were set up.
    // The hit box of the chosen weapon is hidden too in each case below, since it should not
    // strike before an attack.
    if (!(enemyType == EnemyType::Normal || (enemyType == EnemyType::Gopher && !DualSwords.empty()))) return;
    switch (weaponType) {
        case WeaponType::GreatSword:
            ShowPair(DualSwords, false);
            ShowPair(DualSwordsHitBoxes, false);
            ShowPair(DualSwordsInHolder, false);
            Show(Sword, false);
            Show(SwordSheath, false);
            Show(SwordHitBox, false);
            Show(GreatSword, true);
            Show(GreatSwordHitBox, false);
            break;
        case WeaponType::DualSwords:
            Show(Sword, false);
            Show(SwordSheath, false);
            Show(SwordHitBox, false);
            Show(GreatSword, false);
            Show(GreatSwordHitBox, false);
            Show(GreatSwordHolder, false);
            ShowPair(DualSwordsHitBoxes, false);
            break;
        case WeaponType::Sword:
            ShowPair(DualSwords, false);
            ShowPair(DualSwordsHitBoxes, false);
            ShowPair(DualSwordsInHolder, false);
            Show(GreatSword, false);
            Show(GreatSwordHolder, false);
            Show(GreatSwordHitBox, false);
            Show(SwordHitBox, false);
            break;
    }
}

std::vector<engine::HitBox*> EnemyAI::WeaponHitBoxes() const {
    switch (weaponType) {
        // These pointers can be null when the enemy lacks the object, so callers must test each
        // one.
        case WeaponType::DualSwords: return {dualSword1DamageComponent.get(), dualSword2DamageComponent.get()};
        case WeaponType::GreatSword: return {greatSwordDamageCompoenent.get()};
        case WeaponType::Sword: break;
    }
    return {swordDamageComponent.get()};
}

std::vector<engine::HitBox*> EnemyAI::TargetedHitBoxes() {
    std::vector<engine::HitBox*> boxes = WeaponHitBoxes();
    if (enemyType == EnemyType::Fat) boxes.push_back(FootHitBox.get());
    return boxes;
}

// ---- states ------------------------------------------------------------------------------------------------------

void EnemyAI::GetActive(bool active) {
    // The flag is raised only while it is still down, the tutorial has not been shown and its
    // finisher enemy is enabled, so later activations change nothing.
    if (active && !TutorialScript::TutorialShowed && TutorialScript::finisherMoveTutorialEnemyEnabled &&
        !TutorialScript::triggerSwordSpecialAttackTutorial)
        TutorialScript::triggerSwordSpecialAttackTutorial = true;
    EnemyBase::GetActive(active);
    // These fight without a draw animation.
    if (active && (weaponType == WeaponType::GreatSword || enemyType == EnemyType::Assassin)) isSwordOut = true;
}

void EnemyAI::StopChase() {
    EnemyBase::StopChase();
    isStrafing = false;
}

void EnemyAI::OnOpponentTaken() {
    if (enemyType == EnemyType::Assassin) Invoke("BreakSurrondingBreakables", 0.5);
}

void EnemyAI::OnBefriendedSteps() {
    // An animator trigger stays set until a transition uses it; one left from the fight could
    // otherwise start a swing after the enemy has become a friend.
    if (animator) animator->ResetTrigger("Attack");
}

void EnemyAI::RestartSecondDetection() {
    StopRoutine(m_allyAlarm);
    // A companion keeps no alarm: an ally fighting the player would turn it against the player.
    if (!isCompanionAI) m_allyAlarm = StartRoutine(KeepCheckingForEnemy());
}

engine::Routine EnemyAI::KeepCheckingForEnemy() {
    const int enemies = 1 << engine::Layers::Enemy;
    // The sphere search uses the enemy layer alone, while the visibility test also gets the
    // default layer.
    const int lineMask = enemies | (1 << engine::Layers::Default);
    while (!Opponent) {
        co_await engine::Seconds(PollSeconds());
        // The opponent may have been found by other means during the wait, and the alarm must not
        // then replace it with the player.
        if (Opponent) co_return;
        for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), DetectRange, enemies)) {
            engine::GameObject& candidate = collider->gameObject();
            if (&candidate == &gameObject() || !candidate.CompareTag(kEnemyTag)) continue;
            if (!CandidateVisible(candidate, lineMask, nullptr)) continue;
            auto* ally = candidate.GetComponent<EnemyAI>();
            // Only an ally that is fighting the player raises the alarm, not one fighting somebody
            // else. An enemy alarmed this way can alarm the next one in turn, so the alert can
            // pass along a group beyond the first one's own range.
            if (ally && Player && ally->Opponent == Player.get()) {
                OnOpponentFound(*Player);
                co_return;
            }
        }
    }
}

void EnemyAI::ThrowOrFollow() {
    // About half the calls throw. The throw does not replace the chase: both callers start
    // following or running right after it.
    if (enemyType == EnemyType::Assassin && !isStaggered && engine::Random::Default().Value() > 0.5f && animator)
        animator->CrossFadeInFixedTime("ThrowPoison", 0.25f);
}

void EnemyAI::Update() {
    // 1. A forget zone makes an enemy that found the player give up at once.
    if (PlayerEvents* hub = OpponentHub(); hub && IsOpponentFound() && hub->PleaseForgetPlayer) ReturnHome();
    // Comes before the return below, so that a push already under way still moves an enemy that is
    // hurt or dead.
    StepKnockBack();
    if (isDead || isGettingDamage) return;
    StepHitCounter();
    StepCompanionFollowing();
    if (!IsRelaxing() && !isFollowing && !isRunning && !IsGoingBack() && !isAttacking && !dontLookAtOpponent &&
        !isOpponentDead && Opponent)
        LookAtOpponent();
    SteerTowardsOpponent();
    // Stands above the frame-parity return, so a relaxing enemy wakes in the same frame in which
    // its opponent is known.
    if (IsOpponentFound() && IsRelaxing()) {
        GetActive(true);
        DebugState("Got Active");
    }
    // The decisions below run every second frame.
    if (engine::Time::frameCount() % 2 == 1) return;

    const bool fighting = Opponent && !isOpponentDead;
    // The starting case: an opponent is known but the enemy is neither moving nor engaged. The
    // conditions below read the flags again, so a state set here can already count for them in
    // this same frame.
    if (fighting && !isFollowing && !isEngaged && !IsGoingBack() && !IsRelaxing() && !isRunning) {
        EngageOpponent(false);
        isStrafing = false;
        if (RunAfterOpponent) FollowOpponentInRun(true);
        else FollowOpponent(true);
        DebugState("Following Opponent to get in range");
    }
    // The extra 1 leaves a gap between engaging and letting go. With an EngageRange of 2, an enemy
    // that engaged at 2 stays engaged until the distance is over 3, so small steps do not make it
    // switch back and forth.
    if (fighting && !isFollowing && isEngaged && !isAttacking && CheckDistance() > EngageRange + 1) {
        EngageOpponent(false);
        isStrafing = false;
        ThrowOrFollow();
        FollowOpponent(true);
        DebugState("Following Opponent who got out of engage range");
    }
    // Walking turns into running only far out: with an EngageRange of 2 that is beyond 8. The walk
    // is switched off before the run is switched on, so the two do not steer together.
    if (isFollowing && !isEngaged && !isRunning && RunAfterOpponent && CheckDistance() > EngageRange + 6) {
        ThrowOrFollow();
        FollowOpponent(false);
        FollowOpponentInRun(true);
        DebugState("Running after Opponent who got out of engage range");
    }
    // Only a walking enemy gives up by distance.
    if (IsOpponentFound() && isFollowing && !IsRelaxing() && CheckDistance() > DetectRange) {
        ReturnHome();
        DebugState("Going back to relax position");
    }
    // An enemy whose sword is not out yet keeps approaching even within 2. Great swords and
    // assassins have isSwordOut set on activation and so never wait for a draw.
    if (isSwordOut && IsOpponentFound() && (isRunning || isFollowing) && !isEngaged && CheckDistance() <= 2) {
        FollowOpponent(false);
        if (RunAfterOpponent) FollowOpponentInRun(false);
        EngageOpponent(true);
        isStrafing = true;
        DebugState("Engaged with opponent");
    }
    StepGoingBack();
    if (isStrafing) LeftRightStrafingMovement();
}

void EnemyAI::LeftRightStrafingMovement() {
    // StartTime is a step counter, not a clock, and also marks the side. Left climbs from 0 to 0.9
    // by 0.005, about 180 steps, then jumps to 10; right falls from 10 to 0.1 by 0.04, about 248
    // steps, then drops to 0. Update calls this every second frame, so at 60 frames per second the
    // sides last about 6 and 8 seconds, and the times change with the frame rate.
    if (GoLeft && StartTime < 10) {
        StartTime += 0.005f;
        if (animator) animator->SetFloat("Strafe", 0);
        // Many small float additions can end just below 0.9; the tolerance keeps the change of
        // side from slipping by a step.
        if (StartTime >= 0.9f - 1e-4f) {
            StartTime = 10;
            GoLeft = false;
            GoRight = true;
        }
    } else if (GoRight && StartTime > 0) {
        StartTime -= 0.04f;
        if (animator) animator->SetFloat("Strafe", 1);
        if (StartTime <= 0.1f) {
            StartTime = 0;
            GoRight = false;
            GoLeft = true;
        }
    }
}

void EnemyAI::ForgetOpponentForTrainingEnemy() {
    isStrafing = false;
    // Movement and engagement are ended before the opponent is forgotten, and the search for a new
    // one starts last, when the enemy is back at its relax pose.
    EngageOpponent(false);
    FollowOpponent(false);
    if (RunAfterOpponent) FollowOpponentInRun(false);
    ForgetOpponent();
    if (enemyPreferences) {
        enemyPreferences->OnPlayerNotBehind.Raise();
        // Clears what the last bout may have left on the enemy, so that the next one can begin
        // with it able to move and to be locked on to.
        enemyPreferences->isParalyzed = false;
        enemyPreferences->DontLockOnMe = false;
    }
    GoBack(true);
    PlaceAtRelaxPose();
    FindOpponent();
}

// ---- the gate-keeper quests --------------------------------------------------------------------------------------

void EnemyAI::UpdateQuest() {
    const bool gate5 = enemy_rules::GateQuestRuns(HUDController::kCreekGardenGate5);
    const bool rested = stored_values::Int("Gate-keeper quest", kPlayerHasRestedCreekGardenGate5, 0) == 1;
    // Adds one kill to the stored count and returns the new total: a stored 4 becomes 5.
    auto bank = [] {
        const int banked = stored_values::Int("Gate-keeper quest", kCreekGardenGobler, 0) + 1;
        engine::Prefs::SetInt(kCreekGardenGobler, banked);
        return banked;
    };
    // Before the gate's quest runs, a kill of any type in this level is banked as long as the
    // player has not rested. The test for gate5 keeps the branch below from banking the same kill
    // again.
    if (engine::SceneManager::GetActiveScene().name() == scene_names::kCreekGarden && !gate5 && !rested) bank();
    if (gate5 && enemyType == EnemyType::Gopher) {
        // The call to bank inside the log arguments is what stores the kill, so removing the log
        // line would lose the count. After a rest the kill goes to the quest counter instead.
        if (!rested) engine::Log::Info("Eememy Killed but nont rested yet", bank());
        else HUDController::OnGateKeeperQuestEnemyKill(HUDController::kCreekGardenGate5);
        // Ends here so that a gopher killed for this gate is not tested against the other gates.
        return;
    }
    // An assassin counts for one gate and a fat enemy for another, so a kill advances at most one
    // of them. The second case also needs its gate's stored lock to differ from 1 and the gate to
    // be the current quest.
    if (enemyType == EnemyType::Assassin && enemy_rules::GateQuestRuns(HUDController::kCreekGardenGate4)) {
        engine::Log::Info("EnemyKilled for CreekGardenGate4");
        HUDController::OnGateKeeperQuestEnemyKill(HUDController::kCreekGardenGate4);
    } else if (enemyType == EnemyType::Fat &&
               stored_values::Int("Gate-keeper quest", std::string(HUDController::kDesertedCastleGate1) + "Lock", 0) != 1 &&
               engine::Prefs::GetString(kCurrentQuestGateName) == HUDController::kDesertedCastleGate1) {
        engine::Log::Info("EnemyKilled for DesertedCastleGate1");
        HUDController::OnGateKeeperQuestEnemyKill(HUDController::kDesertedCastleGate1);
    }
}
