/*
 * Carries an enemy through its round: rest or patrol, finding an opponent, chasing it, taking hits
 * and staggering, and going home to rest again. FindOpponent starts a polling routine,
 * OnOpponentFound stores the result and links its events, and a dead or befriended opponent, like
 * smoke or paralysis, leads through a delayed GoBackAfterOpponentIsDead back to polling. What was
 * subscribed is remembered in m_links, so an opponent must be taken and dropped through
 * OnOpponentFound and ForgetOpponent, not by setting Opponent alone. The rules object picks the
 * steps a kind takes.
 */
#include "enemies/EnemyBase.h"

#include <algorithm>

#include "app/DisableOnLowEndDevices.h"
#include "app/services/GamesService.h"
#include "enemies/EnemyPreferences.h"
#include "enemies/FightPracticeManager.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/controller/AnimationEventReceiver.h"
#include "platform/controller/Health.h"
#include "platform/controller/HitBox.h"
#include "platform/effects/Effects.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "player/AnimationEvents.h"
#include "player/ManaBall.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"

namespace {

constexpr float kLineStartHeight = 1.5f;
constexpr float kLineEndHeight = 1;
constexpr float kHeightAboveHead = 0.5f;
constexpr float kCloseBehind = 2;
constexpr float kRightBehind = 0.5f;
// Compared with ">", so polls 1 and 2 behind the enemy pass and the third notices the player.
constexpr int kPollsBehindBeforeNoticing = 2;
constexpr float kPatrolArrival = 2;
constexpr float kHomeArrival = 1;
constexpr float kInterruptHomeWithin = 7;
constexpr float kInterruptHomeBeyond = 2;
constexpr float kCompanionLead = 4;

}  // namespace

// ---- engine hooks ------------------------------------------------------------------------------------------------

void EnemyBase::Awake() {
    // Without the receiver no clip event is bound, and BindEvent does nothing either.
    animationEventReceiver = GetComponent<engine::AnimationEventReceiver>();
    if (!animationEventReceiver) {
        engine::Log::Warning("The animation-event receiver is missing on ", name(), ".");
        return;
    }
    BindAnimationEvents();
}

void EnemyBase::OnEnable() {
    // Enabling before Start has finished must do nothing, because GetActive works on the
    // components Start fetches. A dead enemy is not put back to rest either.
    if (StartFunctionHasExecuted && !isDead) OnReEnabled();
}

void EnemyBase::OnReEnabled() {
    GetActive(false);
    patrolWalkCount = 0;
}

void EnemyBase::Start() {
    Player = PlayerEvents::Player;
    animator = GetComponent<engine::Animator>();
    healthController = GetComponent<engine::Health>();
    enemyPreferences = GetComponent<EnemyPreferences>();
    agent = GetComponent<engine::NavMeshAgent>();
    // The preferences overwrite the ranges, the critical health and the level held here; without
    // them the component's own values stay.
    if (enemyPreferences) {
        DetectRange = enemyPreferences->DetectRange;
        DetectAngle = enemyPreferences->DetectAngle;
        EngageRange = enemyPreferences->EngageRange;
        CriticalHealth = enemyPreferences->CriticalHealth;
        Level = enemyPreferences->Level;
        if (rules.befriendable) enemyPreferences->OnBefriended.Add(this, &EnemyBase::TurnIntoCompanion);
        if (rules.smokeAndParalysis) {
            enemyPreferences->OnParalyzed.Add(this, &EnemyBase::Paralyzed);
            enemyPreferences->OnSmoked.Add(this, &EnemyBase::Smoked);
        }
    } else {
        engine::Log::Warning("EnemyPreferences is missing on ", name(), ".");
    }
    if (healthController) {
        healthController->onReceiveDamage.Add(this, &EnemyBase::HandleOwnDamage);
        healthController->onDead.Add(this, &EnemyBase::onDead);
    } else {
        engine::Log::Warning("The health component is missing on ", name(), ".");
    }
    // The side comes before SetUp, so a kind's set-up already finds OpponentTag and the layers to
    // search. The flag comes last, as OnEnable takes it to mean that all of this is done.
    TakeSides();
    SetUp();
    StartFunctionHasExecuted = true;
}

// A streamed scene unloaded in the middle of a fight leaves nothing listening to the opponent and no report.
void EnemyBase::OnDestroy() {
    // Calls scheduled by name, such as GoBackAfterOpponentIsDead, would otherwise outlast the
    // enemy.
    CancelInvoke();
    UnlinkOpponent();
}

void EnemyBase::HandleOwnDamage(const engine::DamageRecord& damage) { OnRecieveDamage(damage); }

// An enemy looks for the player and companions, a companion for enemies. With another tag both
// fields keep the values they had.
void EnemyBase::TakeSides() {
    if (CompareTag(kEnemyTag)) {
        OpponentTag = kPlayerTag;
        opponentsLayers = (1 << engine::Layers::Player) | (1 << engine::Layers::CompanionAI);
    } else if (CompareTag(kCompanionTag)) {
        OpponentTag = kEnemyTag;
        opponentsLayers = 1 << engine::Layers::Enemy;
    }
}

// ---- flags, wherever the kind keeps them --------------------------------------------------------------------------

bool EnemyBase::IsOpponentFound() const {
    // Under this rule the copy on the preferences wins over the own field. The setters write both,
    // so the two differ only if something else changes one of them.
    if (rules.flagsOnPreferences && enemyPreferences) return enemyPreferences->OpponentFound;
    return OpponentFound;
}

bool EnemyBase::IsRelaxing() const {
    if (rules.flagsOnPreferences && enemyPreferences) return enemyPreferences->isRelaxing;
    return isRelaxing;
}

// There is no own copy of this flag: without preferences the enemy never counts as going back, and
// StepGoingBack does nothing.
bool EnemyBase::IsGoingBack() const { return enemyPreferences && enemyPreferences->isGoingBack; }

void EnemyBase::SetOpponentFoundFlag(bool found) {
    OpponentFound = found;
    if (rules.flagsOnPreferences && enemyPreferences) enemyPreferences->OpponentFound = found;
}

void EnemyBase::SetRelaxingFlag(bool relaxing) {
    isRelaxing = relaxing;
    if (rules.flagsOnPreferences && enemyPreferences) enemyPreferences->isRelaxing = relaxing;
}

void EnemyBase::DebugState(std::string_view line) const {
    if (debugStates) engine::Log::Info(name(), ": ", line);
}

// ---- the opponent ---------------------------------------------------------------------------------------------------

bool EnemyBase::HoldsPlayer() const { return Opponent && m_opponentHub; }

PlayerEvents* EnemyBase::OpponentHub() const { return Opponent ? m_opponentHub.get() : nullptr; }

bool EnemyBase::OpponentIsDead() const { return isOpponentDead; }

float EnemyBase::CheckDistance() const {
    // Callers such as StepGoingBack compare the result without asking for an opponent, so this
    // value decides what they do when there is none.
    if (!Opponent) return rules.distanceWithoutOpponent;
    return engine::Vector3::PlanarDistance(transform().position(), Opponent->transform().position());
}

void EnemyBase::OnOpponentFound(engine::GameObject& opponent) {
    // The previous opponent, if any: a first find has nothing to forget.
    if (Opponent || m_links.death) ForgetOpponent();
    // The old opponent has to be forgotten before this line, as ForgetOpponent clears these same
    // fields. Health is fetched before LinkOpponent, which subscribes to it.
    Opponent = opponent;
    opponentHealthController = opponent.GetComponent<engine::Health>();
    m_opponentHub = opponent.GetComponent<PlayerEvents>();
    SetOpponentFoundFlag(true);
    PlayDetectSound();
    if (OpponentDetectedVFX) OpponentDetectedVFX->Play();
    // A fight stops the patrol and clears its animator bools; the routine is kept, and
    // GetActive(false) starts it again.
    if (patrolCourotine.valid()) {
        StopRoutine(patrolCourotine);
        if (animator) {
            animator->SetBool("Patrol", false);
            animator->SetBool("PatrolWalk", false);
        }
        patrolWalkCount = 0;
    }
    LinkOpponent(opponent);
    // Comes last, so the kind's own step finds the opponent stored and its events linked.
    OnOpponentTaken();
}

void EnemyBase::PlayDetectSound() {
    if (DetectSound.empty()) return;
    // Range leaves out its upper end: three clips give an index of 0, 1 or 2. The empty list has
    // to return above, as it has no valid index.
    const auto& clip = DetectSound[std::size_t(engine::Random::Default().Range(0, int(DetectSound.size())))];
    if (!AudioSourcePrefab || !clip) return;
    engine::GameObject* player =
        engine::Instantiate(AudioSourcePrefab, transform().position(), engine::Quaternion::Identity());
    if (auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr) {
        source->clip = clip;
        if (rules.detectSoundHearing > 0) source->maxDistance = rules.detectSoundHearing;
        source->Play();
    }
}

// The subscriptions to an opponent are made here only, once, and dropped together: a replaced or forgotten
// opponent never keeps a listener behind (a second copy would make every attack of it dodged twice).
void EnemyBase::LinkOpponent(engine::GameObject& opponent) {
    UnlinkOpponent();
    if (opponentHealthController) {
        m_links.death = opponentHealthController;
        opponentHealthController->onDead.Add(this, &EnemyBase::HandleOpponentDeath);
    }
    const std::string& tag = opponent.tag();
    const std::optional<std::array<std::string, 2>> targets = TargetTagsFor(tag);
    // An opponent with an unlisted tag keeps only the death link made above: no attack listener,
    // no detection report, and the hit boxes stay as they were.
    if (!targets) return;
    if (tag == kPlayerTag) {
        if (rules.listensToOpponentAttacks) {
            if (auto* events = opponent.GetComponent<AnimationEvents>()) {
                m_links.playerAttacks = events;
                events->OnAttack.Add(this, &EnemyBase::HandleOpponentAttack);
            }
        }
        if (auto* detection = opponent.GetComponent<PlayerDetectSystem>()) {
            detection->PlayerDetected(gameObject(), true);
            // Remembers that the player was told of this enemy, so UnlinkOpponent takes back
            // exactly that report.
            m_links.reportedDetection = true;
        }
        if (enemyPreferences) enemyPreferences->PlayerDetected = true;
    } else if (auto* preferences = opponent.GetComponent<EnemyPreferences>()) {
        m_links.preferences = preferences;
        if (rules.listensToOpponentAttacks) preferences->OnAttack.Add(this, &EnemyBase::HandleOpponentAttack);
        // A befriended opponent changes sides, so the fight against it has to end.
        preferences->OnBefriended.Add(this, &EnemyBase::HandleOpponentBefriended);
    }
    // Retagged for each opponent: after a switch from the player to an enemy, boxes set to the
    // player and companion tags carry the enemy tag instead.
    for (engine::HitBox* box : TargetedHitBoxes())
        if (box) box->tags = *targets;
}

// The opponent's own tag comes first, with player and companion each paired with the other. No
// value means the tag is none of the three, and callers then leave a box's tags alone.
std::optional<std::array<std::string, 2>> EnemyBase::TargetTagsFor(std::string_view opponentTag) {
    if (opponentTag == kPlayerTag) return std::array<std::string, 2>{std::string(kPlayerTag), std::string(kCompanionTag)};
    if (opponentTag == kCompanionTag) return std::array<std::string, 2>{std::string(kCompanionTag), std::string(kPlayerTag)};
    if (opponentTag == kEnemyTag) return std::array<std::string, 2>{std::string(kEnemyTag), std::string()};
    return std::nullopt;
}

// The sender is set even without an opponent; the tags change only when there is one with a known
// tag.
void EnemyBase::AimAtOpponent(engine::HitBox& box) {
    box.damageSender = transform();
    if (const auto targets = Opponent ? TargetTagsFor(Opponent->tag()) : std::nullopt) box.tags = *targets;
}

// Each step asks for its own handle and m_links is emptied at the end, so a second call in a row
// has nothing left to do. LinkOpponent relies on that when it unlinks first.
void EnemyBase::UnlinkOpponent() {
    if (m_links.death) m_links.death->onDead.Remove(this, &EnemyBase::HandleOpponentDeath);
    if (m_links.playerAttacks) m_links.playerAttacks->OnAttack.Remove(this, &EnemyBase::HandleOpponentAttack);
    if (m_links.preferences) {
        m_links.preferences->OnAttack.Remove(this, &EnemyBase::HandleOpponentAttack);
        m_links.preferences->OnBefriended.Remove(this, &EnemyBase::HandleOpponentBefriended);
    }
    if (m_links.reportedDetection) {
        // The player is looked up afresh and not through Opponent, so the report is taken back
        // even when Opponent is no longer held.
        if (engine::GameObject* player = PlayerEvents::Player.get())
            if (auto* detection = player->GetComponent<PlayerDetectSystem>())
                detection->PlayerDetected(gameObject(), false);
        if (enemyPreferences) enemyPreferences->PlayerDetected = false;
    }
    m_links = {};
}

void EnemyBase::ForgetOpponent() {
    if (rules.forgetSaysWhatIsMissing && (!Opponent || !Player)) {
        // Resting forgets whatever was held, so the first of these is an ordinary path, said as a debug line.
        if (!Opponent) engine::Log::Info("Opponent is null in ForgetOpponent method.");
        else engine::Log::Warning("Player is null in ForgetOpponent method.");
        // This branch drops only the links: Opponent, the found flag and isOpponentDead keep their
        // values.
        UnlinkOpponent();
        return;
    }
    UnlinkOpponent();
    Opponent.reset();
    opponentHealthController.reset();
    m_opponentHub.reset();
    SetOpponentFoundFlag(false);
    isOpponentDead = false;
}

void EnemyBase::HandleOpponentDeath(engine::GameObject&) { OnOpponentDead(); }
void EnemyBase::HandleOpponentBefriended() { OnOpponentBefriended(); }
// Add and Remove must name the same handler. From here the call goes on to TriggerDodge, which a
// kind overrides.
void EnemyBase::HandleOpponentAttack() { TriggerDodge(); }

void EnemyBase::OnOpponentDead() {
    isOpponentDead = true;
    StopChase();
    // The dead opponent stays held for these 3 seconds; GoBackAfterOpponentIsDead forgets it and
    // starts the search for the next.
    Invoke("GoBackAfterOpponentIsDead", 3);
    DebugState("Opponent is Dead. Going to back to relax point");
}

void EnemyBase::OnOpponentBefriended() {
    // Unlike a dead opponent, a befriended one is dropped at once. Polling starts again only with
    // the delayed call, 5 seconds later.
    ForgetOpponent();
    StopChase();
    Invoke("GoBackAfterOpponentIsDead", 5);
    DebugState("Opponent is friend now. Going to back to relax point");
}

void EnemyBase::GoBackAfterOpponentIsDead() {
    // A finisher corpse may still be reached by a cloud or a delayed call: the dead stay where they fell.
    if (isDead) return;
    DebugState("Started Going to back to relax point.");
    if (enemyPreferences) {
        enemyPreferences->OnPlayerNotBehind.Raise();
        // Also the end of smoke and paralysis: both set one of these flags and rely on this
        // delayed call to clear it.
        enemyPreferences->isParalyzed = false;
        enemyPreferences->DontLockOnMe = false;
    }
    if (!isCompanionAI) GoBack(true);
    // The opponent has to go before polling starts, because the polling loop ends at once while
    // one is held.
    ForgetOpponent();
    FindOpponent();
}

// ---- detection --------------------------------------------------------------------------------------------------

void EnemyBase::FindOpponent() {
    // Stops the former routine first, so two of them never poll side by side.
    StopRoutine(m_detection);
    m_detection = StartRoutine(KeepCheckingForOpponent());
    RestartSecondDetection();
}

engine::Routine EnemyBase::KeepCheckingForOpponent() {
    while (!Opponent) {
        co_await engine::Seconds(PollSeconds());
        // A hit can bring an opponent during the wait, through SwitchOpponentToSender; polling on
        // would replace it.
        if (Opponent) co_return;
        DebugState("Searching for opponent");
        if (engine::GameObject* found = PollForOpponent()) {
            OnOpponentFound(*found);
            co_return;
        }
    }
}

double EnemyBase::PollSeconds() const {
    return DisableOnLowEndDevices::isLowEndDevice ? kLowEndPollSeconds : kPollSeconds;
}

bool EnemyBase::CandidateVisible(engine::GameObject& candidate, int lineMask, engine::GameObject** lineHit) const {
    auto* health = candidate.GetComponent<engine::Health>();
    if (!health || health->isDead()) return false;
    // A candidate standing higher than this is not noticed. With the head bone at a height of 1.7
    // the limit is 2.2; by the other rule an upright enemy at height 0 notices up to 1.
    const float limit = rules.detection.heightFromHeadBone ? HeadBone().position().y + kHeightAboveHead
                                                           : (transform().position() + transform().up()).y;
    if (candidate.transform().position().y > limit) return false;
    const engine::Vector3 from = transform().position() + engine::Vector3::Up() * kLineStartHeight;
    const engine::Vector3 to = candidate.transform().position() + engine::Vector3::Up() * kLineEndHeight;
    engine::RaycastHit hit;
    // The line has to end on the candidate itself. A wall on the Default layer in between is hit
    // first and hides it, and a line that hits nothing counts as not visible too.
    if (!engine::Physics::Linecast(from, to, hit, lineMask, engine::QueryTriggerInteraction::Ignore)) return false;
    if (lineHit) *lineHit = &hit.collider->gameObject();
    return hit.collider->transform().IsChildOf(candidate.transform());
}

engine::GameObject* EnemyBase::PollForOpponent() {
    const int lineMask = opponentsLayers | (1 << engine::Layers::Default);
    const DetectionRules& detection = rules.detection;
    auto* playerDetection = Player ? Player->GetComponent<PlayerDetectSystem>() : nullptr;
    // Under this rule the player's flag ends the whole poll, so companions go unnoticed as well.
    if (detection.demonFlagRefusesEveryone && playerDetection && playerDetection->DontDetectMeDemon) return nullptr;

    std::vector<const engine::GameObject*> seen;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), DetectRange, opponentsLayers)) {
        engine::GameObject& candidate = collider->gameObject();
        // One object can have several colliders in the sphere. Without the list the player would
        // be counted several times in one poll and noticed from behind too early.
        if (&candidate == &gameObject() || std::find(seen.begin(), seen.end(), &candidate) != seen.end()) continue;
        seen.push_back(&candidate);

        engine::GameObject* lineHit = nullptr;
        if (!CandidateVisible(candidate, lineMask, &lineHit)) continue;

        auto* candidateDetection = candidate.GetComponent<PlayerDetectSystem>();
        // Anyone but the player is taken as soon as the line is clear; the view angle and the
        // rules for standing behind are for the player alone.
        if (!candidate.GetComponent<PlayerEvents>()) return &candidate;
        if (candidateDetection && (candidateDetection->DontDetectMe || candidateDetection->DontDetectMeDemon)) continue;
        if (!detection.viewAngle) return &candidate;

        const engine::Vector3 toPlayer = candidate.transform().position() - transform().position();
        // The angle is measured to either side of forward, so a DetectAngle of 60 covers 120
        // degrees in all. An enemy on its way home notices the player in every direction.
        if (engine::Vector3::Angle(transform().forward(), toPlayer) < float(DetectAngle) || IsGoingBack()) {
            // Kept as it always was: the line ends on the player itself, so this never ends a poll.
            if (detection.wallLayerException && lineHit && lineHit->layer() == engine::Layers::Breakable) return nullptr;
            PlayerStandingBehindSeconds = 0;
            return &candidate;
        }
        const float distance = toPlayer.Magnitude();
        if (distance > kCloseBehind) {
            PlayerStandingBehindSeconds = 0;
            continue;
        }
        // Despite its name this counts polls, not seconds, so the time to be noticed depends on
        // PollSeconds.
        ++PlayerStandingBehindSeconds;
        // At a distance of 1.5 the player is noticed on the third counted poll, at 0.5 or less on
        // the first. Neither happens before the stealth lesson is done.
        if ((PlayerStandingBehindSeconds > kPollsBehindBeforeNoticing || distance <= kRightBehind) &&
            TutorialScript::StealthGopherTutorialDone) {
            PlayerStandingBehindSeconds = 0;
            if (enemyPreferences) enemyPreferences->OnPlayerNotBehind.Raise();
            return &candidate;
        }
    }
    return nullptr;
}

// ---- movement ---------------------------------------------------------------------------------------------------

namespace {

bool AgentUsable(const engine::Ref<engine::NavMeshAgent>& agent) { return agent && agent->isActiveAndEnabled(); }

}  // namespace

void EnemyBase::SetAgentStopped(bool stopped) {
    if (!agent) return;
    agent->isStopped = stopped;
    // Under this rule only one of the two moves the enemy: root motion while the agent stands, the
    // agent while it walks.
    if (rules.rootMotionOnlyWhileAgentStopped && animator) animator->applyRootMotion = stopped;
}

void EnemyBase::FollowOpponent(bool active) {
    isFollowing = active;
    // For these kinds a chase sets only the flag and the animator bool; the agent is left alone,
    // except that ending the chase stops a companion that was walking after the player.
    if (!rules.followMovesAgent) {
        if (animator) animator->SetBool(rules.followBool, active);
        if (!active && isFollowingPlayer) SetAgentStopped(true);
        return;
    }
    // A companion walking after the player uses the same agent and bool, so the end of a chase
    // must not stop them.
    if (!active && isFollowingPlayer) return;
    SetAgentStopped(!active);
    if (animator) animator->SetBool(rules.followBool, active);
}

void EnemyBase::FollowOpponentInRun(bool active) {
    isRunning = active;
    if (animator) animator->SetBool("Run", active);
    // The "Run" bool is already cleared here, but the agent goes on for a companion following the
    // player.
    if (!active && isFollowingPlayer) return;
    SetAgentStopped(!active);
}

void EnemyBase::GoBack(bool active) {
    if (AgentUsable(agent)) {
        // The path is cleared before the new destination is given; the other way round the way
        // home would be lost.
        if (rules.goBackClearsPath) agent->ResetPath();
        if (enemyPreferences) agent->SetDestination(enemyPreferences->RelaxPosition);
        SetAgentStopped(!active);
    }
    // The animator and the flag change even when the agent cannot be used, so StepGoingBack still
    // watches for the arrival.
    if (animator) animator->SetBool(rules.followBool, active);
    if (enemyPreferences) enemyPreferences->isGoingBack = active;
}

void EnemyBase::EngageOpponent(bool active) {
    if (animator) animator->SetBool("Engage", active);
    isEngaged = active;
}

// Ends each part of a chase through its own method, so a kind's override of EngageOpponent runs
// here too. "Run" is touched only for enemies that run after an opponent.
void EnemyBase::StopChase() {
    EngageOpponent(false);
    FollowOpponent(false);
    if (RunAfterOpponent) FollowOpponentInRun(false);
}

void EnemyBase::GetActive(bool active) {
    if (animator) animator->SetBool("Relax", !active);
    SetRelaxingFlag(!active);
    // Waking up only clears the two relax marks. Going to rest does the remainder: it halts the
    // agent, forgets the opponent, polls anew and returns to the relax pose.
    if (active) return;
    if (AgentUsable(agent)) {
        agent->ResetPath();
        SetAgentStopped(true);
    }
    ForgetOpponent();
    FindOpponent();
    if (!rules.rooted) PlaceAtRelaxPose();
    if (Patrol) {
        // The one patrol routine goes on where it stopped; one that ran to its end starts over.
        if (!patrolCourotine.valid() || patrolCourotine.done()) patrolCourotine = PatrolRoutine();
        StartRoutine(patrolCourotine);
    }
}

void EnemyBase::PlaceAtRelaxPose() {
    if (!enemyPreferences) return;
    transform().SetPositionAndRotation(enemyPreferences->RelaxPosition,
                                       engine::Quaternion::Euler(enemyPreferences->RelaxRotation));
    // Lets overlap checks and line casts see the new place at once, instead of the pose before the
    // jump.
    engine::Physics::SyncTransforms();
}

// patrolWalkCount is the step: 0 sets out for PatrolPosition, 1 is on the way, 2 sets out for
// home, 3 is on the way home, then 0 again. The steps are looked at about once a second.
engine::Routine EnemyBase::PatrolRoutine() {
    patrolWalkCount = 0;
    while (true) {
        co_await engine::Seconds(1);
        // Ends the routine for good once the enemy is no longer at rest; GetActive(false) sees
        // that it is done and makes a new one.
        if (!IsRelaxing()) co_return;
        const engine::Vector3 relax = enemyPreferences ? enemyPreferences->RelaxPosition : transform().position();
        const bool walkToPatrol = patrolWalkCount == 0;
        if (patrolWalkCount == 0 || patrolWalkCount == 2) {
            if (AgentUsable(agent)) {
                agent->SetDestination(walkToPatrol ? PatrolPosition : relax);
                SetAgentStopped(false);
            }
            if (animator) {
                animator->SetBool("Patrol", true);
                animator->SetBool("PatrolWalk", true);
            }
            patrolWalkCount = walkToPatrol ? 1 : 3;
            DebugState(walkToPatrol ? "Going to Patrol Position" : "Going to Relax Position");
            continue;
        }
        const bool toPatrol = patrolWalkCount == 1;
        const engine::Vector3 end = toPatrol ? PatrolPosition : relax;
        // Not there yet: look again in a second. Within 2 units counts as arrived.
        if (engine::Vector3::Distance(transform().position(), end) > kPatrolArrival) continue;
        if (AgentUsable(agent)) SetAgentStopped(true);
        if (animator) animator->SetBool("PatrolWalk", false);
        // Arrival is up to 2 units off, so these enemies are set exactly on the end point.
        if (Turn180) transform().SetPosition(end);
        DebugState(toPatrol ? "Reached Patrol Position" : "Reached Relax Position");
        co_await engine::Seconds(PatrolScoutingDuration);
        patrolWalkCount = toPatrol ? 2 : 0;
        // The scouting wait can be long, so the state is asked for again before the next leg.
        if (!IsRelaxing()) co_return;
    }
}

void EnemyBase::TurnToward(const engine::Vector3& point, float factor) {
    engine::Vector3 direction = point - transform().position();
    // Leaves height out, so the enemy turns on the spot without tilting toward a higher or lower
    // point. If nothing is left of the direction there is no way to face, and the rotation stays.
    direction.y = 0;
    if (direction.SqrMagnitude() < 1e-10f) return;
    const engine::Quaternion target = engine::Quaternion::LookRotation(direction);
    // Turns by a share of the remaining angle: a factor of 5 at 0.02 seconds a frame covers a
    // tenth of it, so the turn slows as it closes.
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), target, factor * engine::Time::deltaTime()));
}

void EnemyBase::FaceAtOnce(const engine::Vector3& point) {
    engine::Vector3 direction = point - transform().position();
    direction.y = 0;
    if (direction.SqrMagnitude() < 1e-10f) return;
    transform().SetRotation(engine::Quaternion::LookRotation(direction));
}

void EnemyBase::LookAtOpponent() {
    if (Opponent) TurnToward(Opponent->transform().position(), rules.lookFactor);
}

void EnemyBase::QuickLookAtOpponent() {
    if (!Opponent) {
        if (!rules.noOpponentToFaceLine.empty()) engine::Log::Warning(rules.noOpponentToFaceLine);
        return;
    }
    FaceAtOnce(Opponent->transform().position());
}

void EnemyBase::QuickLookAtPlayer() {
    if (Player) FaceAtOnce(Player->transform().position());
}

void EnemyBase::ExtraRotationForNavmesh() {
    // Faces the next corner of the agent's path, not its final destination, so the enemy looks
    // where it is walking.
    if (AgentUsable(agent)) TurnToward(agent->steeringTarget(), rules.steerFactor);
}

// ---- shared frame steps -------------------------------------------------------------------------------------

void EnemyBase::StepKnockBack() { enemy_rules::StepKnockBack(transform(), knockBack, rules.knockBack); }

void EnemyBase::StepCompanionFollowing() {
    if (!isCompanionAI || IsOpponentFound() || !Player) return;
    const float distance = engine::Vector3::Distance(transform().position(), Player->transform().position());
    // Starting and stopping each have their own distance and look at isFollowingPlayer, so the
    // agent and the animator are switched once per change and not on each frame.
    if (!isFollowingPlayer && distance > CompanionStartDistance()) {
        SetAgentStopped(false);
        if (animator) animator->SetBool(rules.followBool, true);
        isFollowingPlayer = true;
        if (rules.companionFacesOnStart) QuickLookAtPlayer();
    } else if (isFollowingPlayer && distance <= CompanionStopDistance()) {
        SetAgentStopped(true);
        if (animator) animator->SetBool(rules.followBool, false);
        isFollowingPlayer = false;
        QuickLookAtPlayer();
    }
    // Renewed while the agent walks, because the player moves. The point lies 4 units back along
    // the companion's facing: looking along +z at a player at z = 10, it heads for z = 6.
    if (AgentUsable(agent) && !agent->isStopped)
        agent->SetDestination(Player->transform().position() - transform().forward() * kCompanionLead);
}

void EnemyBase::SteerTowardsOpponent() {
    if (!(isFollowing || isRunning) || !Opponent || !AgentUsable(agent)) return;
    // Where the chase controls the agent, a stopped one gets no destination; for the other kinds
    // isStopped has no say here.
    if (rules.followMovesAgent && agent->isStopped) return;
    agent->SetDestination(Opponent->transform().position());
    ExtraRotationForNavmesh();
}

void EnemyBase::StepGoingBack() {
    if (!IsGoingBack() || !enemyPreferences) return;
    const float home = engine::Vector3::Distance(transform().position(), enemyPreferences->RelaxPosition);
    // With the opponent 5 away and home 10 away the walk is broken off for the fight. With home
    // only 1.5 away it goes on until the enemy is within 1 and rests.
    if (IsOpponentFound() && CheckDistance() < kInterruptHomeWithin && home > kInterruptHomeBeyond) {
        GoBack(false);
        DebugState("Opponent Found while going back");
    } else if (home <= kHomeArrival) {
        GoBack(false);
        GetActive(false);
        DebugState("At Relax Position");
    }
}

void EnemyBase::ReturnHome() {
    // The chase has to end first: StopChase may stop the agent, and GoBack releases it again.
    // Polling is not started here; GetActive(false) does that on arrival.
    StopChase();
    GoBack(true);
    ForgetOpponent();
}

// ---- side states --------------------------------------------------------------------------------------------

void EnemyBase::TurnIntoCompanion() {
    if (isDead || !rules.befriendable) return;
    OnBefriendedSteps();
    // The old opponent is let go before the tag, the layer and the sides change; everything after
    // this line belongs to the new side.
    ForgetOpponent();
    gameObject().SetTag(std::string(kCompanionTag));
    isCompanionAI = true;
    gameObject().SetLayer(kCompanionLayer);
    OpponentTag = kEnemyTag;
    opponentsLayers = 1 << engine::Layers::Enemy;
    StopChase();
    if (rules.staggers) DisableStaggered();
    SwitchOffAttacks();
    // Needs isCompanionAI and the new layers to be set already: the call then skips the walk home
    // and goes straight to polling for enemies.
    GoBackAfterOpponentIsDead();
    PlayBefriended();
    if (rules.companionDiesLater) Invoke("KillMe", kCompanionLifetime);
    DebugState("Converted to Companion AI");
    if (rules.befriendAchievement) GamesService::UnlockAchievement(GamesService::IllusionistID);
}

void EnemyBase::PlayBefriended() {
    if (animator) animator->CrossFadeInFixedTime("Befriended", 0.25f);
}

void EnemyBase::Smoked() {
    if (isDead || !rules.smokeAndParalysis) return;
    ForgetOpponent();
    StopChase();
    if (rules.staggers) DisableStaggered();
    SwitchOffAttacks();
    // Holds until GoBackAfterOpponentIsDead clears it 3 seconds later. No polling is started
    // before that call.
    if (enemyPreferences) enemyPreferences->DontLockOnMe = true;
    if (animator) animator->CrossFadeInFixedTime("Smoked", 0.25f);
    Invoke("GoBackAfterOpponentIsDead", 3);
    DebugState("Got Smoked");
}

void EnemyBase::Paralyzed() {
    if (isDead || !rules.smokeAndParalysis) return;
    ForgetOpponent();
    if (enemyPreferences) enemyPreferences->isParalyzed = true;
    else engine::Log::Warning("enemyPreferences is null in Paralyzed() method.");
    StopChase();
    if (rules.staggers) DisableStaggered();
    SwitchOffAttacks();
    if (animator) animator->CrossFadeInFixedTime("Paralyzed", 0.25f);
    else engine::Log::Warning("Animator is null in Paralyzed() method.");
    Invoke("GoBackAfterOpponentIsDead", 4);
    DebugState("Got Paralyzed");
}

void EnemyBase::KillMe() {
    // Takes the whole maximum off, for instance 100 with 60 left, which uses up any health up to
    // the maximum.
    if (healthController) healthController->ChangeHealth(-float(healthController->maxHealth()));
}

// ---- stagger and the perfect-dodge window ---------------------------------------------------------------------

float EnemyBase::HealthFraction() const {
    // A missing component or a maximum of zero gives 0, the lowest fraction, and avoids the
    // division. With 25 of 100 left the result is 0.25.
    if (!healthController || healthController->maxHealth() <= 0) return 0;
    return std::clamp(healthController->currentHealth() / float(healthController->maxHealth()), 0.f, 1.f);
}

void EnemyBase::Staggered() {
    isStaggered = true;
    if (enemyPreferences) enemyPreferences->FinisherAvailable = true;
    if (animator) animator->SetBool("isStaggered", true);
    OnStaggeredBegins();
    if (enemyPreferences) enemyPreferences->OnStaggered.Raise();
    // A timer left from an earlier stagger would otherwise end this one before its 3 seconds are
    // over.
    CancelInvoke("DisableStaggered");
    if (StaggerEndsByItself()) {
        EnablePerfectDodgeDuration(3);
        Invoke("DisableStaggered", 3);
    } else {
        // Opens the player's window with no timer to close it, as this stagger has no set end.
        PlayerEvents::PerfectDodgeDuration = true;
    }
}

void EnemyBase::DisableStaggered() {
    isStaggered = false;
    // The finisher is withdrawn only from an enemy above critical health or a dead one. With
    // CriticalHealth at 0.25, one at 0.6 loses it and one at 0.2 keeps it after the stagger.
    if (HealthFraction() > CriticalHealth || isDead) {
        if (enemyPreferences) {
            enemyPreferences->FinisherAvailable = false;
            enemyPreferences->OnUnStaggered.Raise();
        }
    }
    if (animator) animator->SetBool("isStaggered", false);
}

void EnemyBase::EnablePerfectDodgeDuration(float seconds) {
    // The window belongs to the player, so an enemy fighting someone else must not open it; one
    // with no opponent may.
    if (Opponent && !HoldsPlayer()) return;
    PlayerEvents::PerfectDodgeDuration = true;
    // The latest call decides when the window closes: an earlier closing is called off first.
    CancelInvoke("DisablePerfectDodgeDuration");
    Invoke("DisablePerfectDodgeDuration", enemy_rules::PerfectDodgeWindowSeconds(seconds));
    OnPerfectDodgeWindowOpened();
}

void EnemyBase::DisablePerfectDodgeDuration() { PlayerEvents::PerfectDodgeDuration = false; }

// ---- shared hit steps ------------------------------------------------------------------------------------------

void EnemyBase::SwitchOpponentToSender(const engine::DamageRecord& damage, bool evenWithoutOpponent) {
    if (!Opponent && !evenWithoutOpponent) return;
    engine::GameObject* sender = damage.Attacker();
    // Hits from the present opponent or from the enemy itself change nothing. Taking the same
    // opponent again would forget and relink it on every hit.
    if (!sender || sender == Opponent.get() || sender == &gameObject()) return;
    // A sender without health could never report its death, and the fight would not end.
    if (!sender->GetComponent<engine::Health>()) return;
    OnOpponentFound(*sender);
    DebugState("Opponent switched to " + sender->name());
}

void EnemyBase::OfferFinisherAtCriticalHealth() {
    if (FightPracticeManager::isTrainingMode || HealthFraction() > CriticalHealth) return;
    if (enemyPreferences) enemyPreferences->FinisherAvailable = true;
    // This lesson follows the silver-bullet one and is asked for on hits at critical health until
    // it is marked done.
    if (TutorialScript::SilverBulletTutorialDone && !TutorialScript::finisherMoveTutorialDone)
        TutorialScript::StartFinisherMoveTutorial();
}

void EnemyBase::ThrowHitOrbs(std::string_view damageType, const engine::Vector3& at) {
    if (Opponent) ThrowOrbs(enemy_rules::HitOrbs(damageType, Opponent->transform()), at);
}

void EnemyBase::ThrowOrbs(const std::vector<enemy_rules::OrbThrow>& orbs, const engine::Vector3& at) {
    // ManaBall ends up holding the last orb launched; a launch that gives none leaves the earlier
    // one in place.
    for (const enemy_rules::OrbThrow& orb : orbs)
        if (auto* ball = enemy_rules::LaunchOrb(ManaBallPrefab, at, transform(), orb)) ManaBall = ball;
}

void EnemyBase::PlayHitReaction(const enemy_rules::HitReaction& reaction) {
    const std::string_view state = enemy_rules::PickReaction(reaction, DontGetInterrupt);
    // An empty name means that no reaction plays and the current clip goes on. The 0 switches
    // without a blend, so the hit shows at once.
    if (!state.empty() && animator) animator->CrossFadeInFixedTime(state, 0);
}

void EnemyBase::KnockBackFor(const engine::DamageRecord& damage, const enemy_rules::KnockBackTable& table) {
    // A push in progress is neither restarted nor added to, so quick hits in a row do not pile up.
    // The rigidbody push below is skipped with it.
    if (knockBack.running()) return;
    const engine::GameObject* sender = damage.Attacker();
    const bool fromPlayer = sender && sender->GetComponent<PlayerEvents>();
    const enemy_rules::KnockBackRow row = table.Choose(damage.damageType, damage.reactionID, fromPlayer);
    knockBack.Start(row.frames, row.sideways);
    if (row.velocityChangeBackward)
        if (auto* body = GetComponent<engine::Rigidbody>())
            body->AddForce(-transform().forward() * enemy_rules::kGreatSwordSAVelocityChange,
                           engine::ForceMode::VelocityChange);
}

const engine::Template& EnemyBase::BloodFor(std::string_view damageType) const {
    const engine::Template* blood = &MiddleBloodSlashVFX;
    switch (enemy_rules::BloodKindFor(damageType)) {
        case enemy_rules::BloodKind::Left: blood = &LeftBloodSlashVFX; break;
        case enemy_rules::BloodKind::Right: blood = &RightBloodSlashVFX; break;
        case enemy_rules::BloodKind::MiddleGush: blood = &MiddleGushBloodSlashVFX; break;
        case enemy_rules::BloodKind::GreatSwordSA: blood = &GreatSwordSABloodDamageVFX; break;
        case enemy_rules::BloodKind::Middle: break;
    }
    // A kind without a template for this type falls back to the middle slash. That one may be
    // unset too, so the callers test the result before spawning.
    return *blood ? *blood : MiddleBloodSlashVFX;
}

void EnemyBase::SpawnBloodEffects(std::string_view damageType, engine::Transform& parent) {
    if (const engine::Template& blood = BloodFor(damageType)) engine::Instantiate(blood, &parent);
}

void EnemyBase::SpawnHitEffect(const engine::DamageRecord& damage, engine::Transform& parent) {
    const engine::Template& flash = enemy_rules::IsBigHit(damage.damageType, damage.reactionID) ? BigHitEffects : HitEffect;
    if (flash) engine::Instantiate(flash, &parent);
}

// For hits with no bone to hang on: the effect stays at the given point, while SpawnBloodEffects
// ties it to a bone that moves.
void EnemyBase::SpawnBloodEffectsAt(std::string_view damageType, const engine::Vector3& at) {
    if (const engine::Template& blood = BloodFor(damageType)) engine::Instantiate(blood, at, engine::Quaternion::Identity());
}

void EnemyBase::SpawnHitEffectAt(const engine::DamageRecord& damage, const engine::Vector3& at) {
    const engine::Template& flash = enemy_rules::IsBigHit(damage.damageType, damage.reactionID) ? BigHitEffects : HitEffect;
    if (flash) engine::Instantiate(flash, at, engine::Quaternion::Identity());
}

// ---- shared clip steps ---------------------------------------------------------------------------------------

void EnemyBase::SpawnDetached(const engine::Template& effect) {
    if (!effect) return;
    // Created under the enemy and then released, so the effect does not follow the enemy's later
    // moves.
    if (engine::GameObject* spawned = engine::Instantiate(effect, &transform())) spawned->transform().SetParent(nullptr, true);
}

void EnemyBase::BindEvent(int slot, std::string_view event, std::function<void()> action) {
    if (!animationEventReceiver) return;
    // The string the clip sends is dropped, so this suits only actions that need no argument. The
    // action is moved into the binding, which keeps it for later events.
    animationEventReceiver->Bind(slot, event, this, [action = std::move(action)](const std::string&) { action(); });
}

// The points are taken by value because the routine outlives the call that started it; references
// could dangle after the first wait.
engine::Routine EnemyBase::MoveToPoint(engine::Vector3 from, engine::Vector3 to, float seconds) {
    float t = 0;
    while (true) {
        // With 0.1 seconds and frames of 0.02, t grows by 0.2 and the move takes about five
        // frames. The cap at 1 keeps a long frame from overshooting the target.
        t = std::min(1.0f, t + engine::Time::deltaTime() / seconds);
        transform().SetPosition(engine::Vector3::Lerp(from, to, t));
        co_await engine::NextFrame();
        if (t >= 1) co_return;
    }
}

// Without an animator or a mapped bone the enemy's own transform is used, so callers get a valid
// parent or position in each case.
engine::Transform& EnemyBase::ChestBone() const {
    engine::Transform* bone = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Chest) : nullptr;
    return bone ? *bone : transform();
}

engine::Transform& EnemyBase::SpineBone() const {
    engine::Transform* bone = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Spine) : nullptr;
    return bone ? *bone : transform();
}

// CandidateVisible measures its height limit from here; with the fallback that limit is half a
// unit above the enemy's own position.
engine::Transform& EnemyBase::HeadBone() const {
    engine::Transform* bone = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
    return bone ? *bone : transform();
}
