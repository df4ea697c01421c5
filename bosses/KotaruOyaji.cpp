/*
 * Runs a hunter whose first meeting with the player is held back by an opening scene, and which
 * then fights by distance. Start sets up either the waiting state or, when no scene is due, a
 * hunter ready to fight; OnOpponentFound ends the waiting state and stores that the scene was
 * seen. Until OpeningScenarioDone is set, the base's Free refuses through OwnBusy, so Update
 * chooses nothing. After that a free step follows, strikes near or strikes from afar, while the
 * leap and the slices are entries outside that choice.
 */
#include "bosses/KotaruOyaji.h"

#include "app/StoredValues.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Health.h"
#include "platform/controller/HitBox.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/store/Prefs.h"
#include "world/ResetBoxCollider.h"

namespace {

MeleeHunter::Rules KotaruRules() {
    MeleeHunter::Rules r;
    // kUninterrupted is absent, so DontGetInterrupt alone does not hold back a choice here; during
    // the opening it is OwnBusy that does.
    r.busy = MeleeHunter::kAttackTriggered | MeleeHunter::kGettingDamage | MeleeHunter::kOpponentDead |
             MeleeHunter::kStaggered | MeleeHunter::kDodging;
    // The draws are independent, which gives about 30 % UninterruptedAttack1, 35 %
    // CloseRangeAttack2 (0.7 x 0.5) and 17.5 % each for CloseRangeAttack1 and CloseRangeAttack3.
    r.closeRange = {.range = 3, .inclusive = false, .uninterruptedAbove = 0.7f, .firstBelow = 0.5f, .pair = true,
                    .secondIsUninterruptible = false, .facesFirst = true};
    r.attacking = MeleeHunter::AttackingTest::IsAttacking;
    r.dodge = MeleeHunter::DodgeMove::AnySide;
    // A delay of 0 takes the immediate back dodge in OnOpponentRevived, which returns before
    // stopsFollowing is read.
    r.revival = {.stopsFollowing = false, .dodgeDelay = 0};
    return r;
}

}  // namespace

KotaruOyaji::KotaruOyaji() : MeleeHunter(KotaruRules()) {}

void KotaruOyaji::BindAnimationEvents() {
    MeleeHunter::BindAnimationEvents();
    BindEvent(13, "SpawnUninterruptedAttackSlash", [this] { SpawnAsChild(UninterruptedSlashEffects); });
    BindEvent(14, "EnableDeadGopherBloodEffects", [this] {
        if (engine::GameObject* blood = BloodEffects.get()) {
            blood->SetActive(false);
            blood->SetActive(true);
        }
    });
}

bool KotaruOyaji::OpeningSeen() { return stored_values::Int("KotaruOyaji", kOpeningScenarioKey, 0) != 0; }

void KotaruOyaji::Start() {
    MeleeHunter::Start();
    if (engine::Health* health = HealthController.get()) health->onReceiveDamage.Add(this, &KotaruOyaji::OnHeavyHit);
    if (OpponentTag != boss_kit::kPlayerTag || OpeningSeen()) {
        if (engine::GameObject* gopher = DeadGopher.get()) engine::Destroy(gopher);
        // Lifts OwnBusy at once, as there is no scene to wait for.
        OpeningScenarioDone = true;
    } else {
        SetAnimatorBool("OpeningScenario", true);
        // Blocks dodges in OnOpponentAttack until OnOpponentFound clears it.
        DontGetInterrupt = true;
        if (EnemyPreferences* preferences = enemyPreferences.get()) preferences->DontLockOnMe = true;
    }
    StartFunctionExecuted = true;
}

void KotaruOyaji::OnEnable() {
    // Start runs once, so a later enable has to raise the scene's bool again; the first test skips
    // an enable that comes before Start.
    if (StartFunctionExecuted && !isDead && OpponentTag == boss_kit::kPlayerTag && !OpeningSeen())
        SetAnimatorBool("OpeningScenario", true);
}

void KotaruOyaji::OnHeavyHit(const engine::DamageRecord& damage) {
    // The draw is made only for a heavy hit, and about 3 in 10 of those are answered.
    if ((damage.damageType == "DodgeAttack" || damage.reactionID == 3) && engine::Random::Default().Value() > 0.7f)
        SetAnimatorTrigger("AttackAfterHeavyHit");
}

void KotaruOyaji::OnOpponentFound() {
    MeleeHunter::OnOpponentFound();
    SetAnimatorBool("OpeningScenario", false);
    // OpeningSeen reads this key; without it the scene would be due again at the next Start.
    engine::Prefs::SetInt(kOpeningScenarioKey, 1);
    PlayAudio(OpponentDetectedSFX, 1);
    OpeningScenarioDone = true;
    DontGetInterrupt = false;
    if (engine::GameObject* area = WalkOnlyArea.get())
        if (auto* reset = area->GetComponent<ResetBoxCollider>()) reset->ResetCollider();
    if (engine::GameObject* blood = BloodEffects.get()) engine::Destroy(blood);
    if (EnemyPreferences* preferences = enemyPreferences.get()) preferences->DontLockOnMe = false;
}

void KotaruOyaji::Update() {
    if (isDead || !Free()) return;
    const float distance = CheckDistance();
    if (isFollowing && distance < 2) {
        FollowOpponent(false);
    } else if (!isFollowing && distance > 2) {
        FollowOpponent(true);
        // Chosen only when following starts: from 6 m it runs, from 4 m it does not, and this step
        // does not revise it as the distance shrinks.
        SetAnimatorBool("Run", distance >= 5);
    }
    if (InCloseRange(distance)) {
        CloseRangeAttack();
    } else if (distance > 8 && distance < 10) {
        // Needed because the branch above may have started following in this same step.
        FollowOpponent(false);
        QuickLookAtOpponent();
        LongRangeAttack();
    }
}

void KotaruOyaji::LongRangeAttack() {
    StartAttack(engine::Random::Default().Value() < 0.7f ? "LongRangeAttack1" : "LongRangeAttack2");
}

void KotaruOyaji::OnGettingContinuousDamage() {
    SetInterruptionBool(true);
    // The odds are 28 % LongRangeAttack1 (0.4 x 0.7), 12 % LongRangeAttack2 and 60 %
    // UninterruptedAttack1.
    if (engine::Random::Default().Value() < 0.4f) LongRangeAttack();
    else StartAttack("UninterruptedAttack1");
}

void KotaruOyaji::LeapTowardsOpponentForStealth() {
    engine::GameObject* opponent = Opponent.get();
    if (!opponent) return;
    // The agent would otherwise compete with Leap for the position; Leap enables it again at its
    // end.
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(false);
    // The landing point is fixed now and measured along the hunter's own facing: turned straight
    // at an opponent 9 m away, it travels 6 m.
    const engine::Vector3 to = opponent->transform().position() - transform().forward() * kLeapShortOf;
    StartRoutine(Leap(transform().position(), to));
}

engine::Routine KotaruOyaji::Leap(engine::Vector3 from, engine::Vector3 to) {
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime() / float(kLeapSeconds);
        transform().SetPosition(engine::Vector3::Lerp(from, to, t));
        co_await engine::NextFrame();
    }
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(true);
}

// The slices hurt whoever the hunter fights: their hit boxes take the sides of its opponent.
void KotaruOyaji::SpawnGreatSwordFierySlices() {
    engine::GameObject* slices = SpawnAsChild(FierySlashesEffects);
    engine::GameObject* opponent = Opponent.get();
    if (!slices || !opponent) return;
    engine::HitBox* boxes[2] = {slices->GetComponentInChildren<engine::HitBox>(true), nullptr};
    if (slices->transform().childCount() > 1)
        boxes[1] = slices->transform().GetChild(1)->gameObject().GetComponentInChildren<engine::HitBox>(true);
    const std::string& tag = opponent->tag();
    for (engine::HitBox* box : boxes) {
        if (!box) continue;
        if (tag == boss_kit::kPlayerTag) box->tags = {OpponentTag, std::string(boss_kit::kCompanionTag)};
        else if (tag == boss_kit::kCompanionTag)
            box->tags = {std::string(boss_kit::kCompanionTag), std::string(boss_kit::kPlayerTag)};
        else if (tag == boss_kit::kEnemyTag) box->tags = {OpponentTag, std::string()};
        else continue;
        // Reached only for the three tags tested above; with another tag the box keeps both its
        // tags and its sender.
        box->damageSender = &transform();
    }
}
