/*
 * Each frame that is not skipped, Update tests the range, the player's state and a sight ray, then
 * calls Offer or Withdraw to open or close the button. A click, or a completed hold on a strong
 * object, goes to OnInteractButtonClick, which ends the offering and starts the push. The payout
 * runs apart from this and waits for the breakable's onBroken event. Objects near one another are
 * tied by shouldWork: the one that offers clears it on its neighbours and sets it again when it
 * stops.
 */
#include "world/GiveLootOnBroken.h"

#include "app/StoredValues.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Breakable.h"
#include "platform/controller/MeleeInput.h"
#include "platform/core/Random.h"
#include "platform/core/Timeline.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Selectable.h"
#include "player/ManaBall.h"
#include "player/SetPlayerStates.h"

namespace {

constexpr std::string_view kOwner = "GiveLootOnBroken";
constexpr float kRayStartHeight = 0.5f;
constexpr float kRayTargetHeight = 1.0f;
constexpr float kButtonAnchorHeight = 0.5f;

}  // namespace

void GiveLootOnBroken::Start() {
    m_prompt.TakePlayer(kOwner);
    if (Canvas) Canvas->SetActive(false);
    SpawnPosition = transform().position();
    PositionOfInteractButton = SpawnPosition + engine::Vector3{0, kButtonAnchorHeight, 0};
    m_breakable = GetComponent<engine::Breakable>();
    // The push code pays nothing itself; without this listener a break would give no loot.
    if (engine::Breakable* breakable = m_breakable.get()) breakable->onBroken.Add(this, &GiveLootOnBroken::OnBroken);
    else engine::Log::Warning(kOwner, ": the breakable object is missing on ", name(), ".");
    // A strong object is pushed only by holding the interact input.
    if (!StrongBreakableObject) {
        if (auto* button = LootButton ? LootButton->GetComponent<engine::Button>() : nullptr)
            button->onClick.Add(this, &GiveLootOnBroken::OnInteractButtonClick);
        if (buttonHoldDownTimeBackground) buttonHoldDownTimeBackground->SetActive(false);
    }
}

void GiveLootOnBroken::Update() {
    if (InteractButtonClicked || InteractionPrompt::SkipsFrame()) return;
    // The busy check is told of this object's own hold, since Update has to keep reaching Offer
    // for that hold to be completed or cancelled there.
    const bool free = shouldWork && CheckDistance() <= InteractRange &&
                      !m_prompt.PlayerBusy({.ownCustomAction = m_hold.holding()});
    if (!free) {
        Withdraw();
        return;
    }
    // A ray that reaches nothing says nothing: the button stays as it was.
    engine::Transform* player = m_prompt.playerTransform();
    const engine::Vector3 origin = transform().position() + engine::Vector3{0, kRayStartHeight, 0};
    const engine::Vector3 target = player->position() + engine::Vector3{0, kRayTargetHeight, 0};
    engine::RaycastHit hit;
    // All layer bits but one are set, so a head-track collider cannot end the ray early.
    const int everythingButHeadTrack = ~(1 << engine::Layers::HeadTrack);
    if (!engine::Physics::Raycast(origin, (target - origin).Normalized(), hit, InteractRange, everythingButHeadTrack,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    if (InSight(hit)) Offer();
    else Withdraw();
}

// The ray reports the first thing it meets, so a wall in between gives a hit on another layer and
// the offer is withdrawn, unlike a ray with no hit at all.
bool GiveLootOnBroken::InSight(const engine::RaycastHit& hit) const {
    return hit.collider->gameObject().layer() == engine::Layers::Player &&
           m_prompt.Faces(transform().position(), MaxAngleForInteraction);
}

void GiveLootOnBroken::Offer() {
    if (Canvas) Canvas->SetActive(true);
    // Offer runs again on each pass while the player stays in sight; the flag keeps the sphere
    // search to the first of them.
    if (!NearbyBreakableObjectsInteractionDisabled) DisableInteractionOfNearbyObjects();
    if (LootButton) InteractionPrompt::PlaceOnScreen(*LootButton, PositionOfInteractButton);
    if (!StrongBreakableObject) return;
    const engine::MeleeInput* input = m_prompt.input();
    if (!input) return;
    // Completion is tested first, so a finished hold goes to the push. If the input is neither
    // completed nor running while m_hold is still on, the button was let go early.
    if (input->interactInput.HoldCompleted(StrongPushHold::kHoldSeconds)) {
        OnInteractButtonClick();
    } else if (input->interactInput.HoldRunning()) {
        if (!m_hold.holding()) StartStrongBreakableAnimation();
    } else if (m_hold.holding()) {
        CancelStrongBreakableAnimation();
    }
}

// The canvas's active state marks an open offer, so repeated calls while the player is away end at
// the first line.
void GiveLootOnBroken::Withdraw() {
    if (!Canvas || !Canvas->activeSelf()) return;
    Canvas->SetActive(false);
    ResetInteractionOfNearbyObjects();
    if (StrongBreakableObject && m_hold.holding()) CancelStrongBreakableAnimation();
}

// Broken by something else while the player leans into it: the player is let go, or it would hold on forever.
void GiveLootOnBroken::OnDestroy() {
    if (m_hold.holding()) CancelStrongBreakableAnimation();
}

float GiveLootOnBroken::CheckDistance() const { return m_prompt.HorizontalDistance(transform().position()); }

void GiveLootOnBroken::OnInteractButtonClick() {
    if (InteractButtonClicked) return;
    // From here on Update returns at its first test and Withdraw is no longer reached from it, so
    // the neighbours have to be released in this method.
    InteractButtonClicked = true;
    if (LootButton) LootButton->SetActive(false);
    if (NearbyBreakableObjectsInteractionDisabled) ResetInteractionOfNearbyObjects();
    m_prompt.TurnPlayerTowards(transform().position());
    if (StrongBreakableObject) {
        // The hold goes on into the breaking blow.
        m_hold.Release(m_prompt);
    } else if (engine::GameObject* player = m_prompt.player()) {
        if (auto* animator = player->GetComponent<engine::Animator>()) animator->CrossFadeInFixedTime("AlmightyPush", 0.25f);
    }
}

void GiveLootOnBroken::StartStrongBreakableAnimation() {
    m_hold.Start(*this, m_prompt, transform().position(), buttonHoldDownTimeImage, StrongAlmightPushVFX);
}

void GiveLootOnBroken::CancelStrongBreakableAnimation() { m_hold.Cancel(*this, m_prompt, buttonHoldDownTimeImage); }

// The first object to offer wins: its neighbours then fail the shouldWork test in Update and do
// not get to disable it in turn. The colliders are kept so that the same set is released later,
// even if something has moved across the radius by then.
void GiveLootOnBroken::DisableInteractionOfNearbyObjects() {
    NearbyColliders.clear();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), kNeighbourRadius, layerMask)) {
        NearbyColliders.emplace_back(collider);
        auto* other = collider->GetComponent<GiveLootOnBroken>();
        if (other && other != this) other->shouldWork = false;
    }
    NearbyBreakableObjectsInteractionDisabled = true;
}

void GiveLootOnBroken::ResetInteractionOfNearbyObjects() {
    for (const auto& collider : NearbyColliders) {
        // A neighbour may have been destroyed since the search.
        if (!collider) continue;
        auto* other = collider->GetComponent<GiveLootOnBroken>();
        if (other && other != this) other->shouldWork = true;
    }
    NearbyBreakableObjectsInteractionDisabled = false;
}

// A break from anywhere (the push, a hit, another explosion) pays once.
void GiveLootOnBroken::OnBroken() {
    if (isBroken || GiveNothing) return;
    // With GiveMana the orbs are certain; otherwise the chest roll decides.
    if (GiveMana) SpawnMana();
    else SpawnLootPrefab();
    isBroken = true;
}

void GiveLootOnBroken::SpawnLootPrefab() {
    // The stored chance is a whole percentage, made a float before the division so that 25 gives
    // 0.25 and not 0.
    const float chance = float(stored_values::Int(kOwner, SetPlayerStates::kCommonTreasureChances, 0)) / 100;
    engine::Random& random = engine::Random::Default();
    // Mana is a second roll, made only after the chest roll fails. With a stored 25 and evenly
    // spread rolls, 25 % of breaks give a chest, 7.5 % mana (0.75 * 0.1) and 67.5 % nothing.
    if (random.Value() > chance) {
        if (random.Value() < kManaChance) SpawnMana();
        else engine::Timeline::Emit("loot", engine::Str(name(), " broken: nothing"));
        return;
    }
    engine::Timeline::Emit("loot", engine::Str(name(), " broken: a chest"));
    if (!LootItemPrefab) {
        engine::Log::Warning(kOwner, ": LootItemPrefab is missing.");
        return;
    }
    engine::Instantiate(LootItemPrefab, SpawnPosition + engine::Vector3{0, kChestHeight, 0}, engine::Quaternion::Identity());
}

void GiveLootOnBroken::SpawnMana() {
    if (!ManaBallPrefab) {
        engine::Log::Warning(kOwner, ": ManaBallPrefab is missing.");
        return;
    }
    engine::Timeline::Emit("loot", engine::Str(name(), " broken: ", ManaAmount, " mana orbs"));
    engine::Random& random = engine::Random::Default();
    SpawnPosition = SpawnPosition + engine::Vector3{0, kManaHeight, 0};
    for (int i = 0; i < ManaAmount; ++i) {
        // Each orb starts at its own height, 1.5 to 2 above the place the object had at Start.
        const engine::Vector3 at = SpawnPosition + engine::Vector3{0, random.Range(0.0f, 0.5f), 0};
        engine::GameObject* orb = engine::Instantiate(ManaBallPrefab, at, engine::Quaternion::Identity());
        // Turning (1, 1, 1) by a random rotation gives each orb its own direction at the same
        // length, about 1.73.
        if (auto* ball = orb ? orb->GetComponent<ManaBall>() : nullptr)
            ball->GiveForce(transform(), random.Rotation() * engine::Vector3::One(), true);
    }
}
