#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "world/InteractionPrompt.h"
#include "world/StrongPushHold.h"

namespace engine {
class Breakable;
class Collider;
class Image;
struct RaycastHit;
}  // namespace engine

// A crate, a jar or a heavy object that the player breaks with a magic push. Beside the template's breakable, it
// offers a push button while the player stands close, in sight and facing it (one button among its neighbours
// at a time), plays the push, and when the object breaks pays mana orbs or, by chance, a loot chest whose
// contents are rolled as usual. A strong object needs the interact input held for 2 s.
class GiveLootOnBroken : public engine::Component {
    KIRUE_ENTRY_POINTS(GiveLootOnBroken, engine::Component)
public:
    static constexpr int kBreakableLayerMask = 0x40000;  // layer 18
    static constexpr float kNeighbourRadius = 5;
    static constexpr float kChestHeight = 0.3f;
    static constexpr float kManaHeight = 1.5f;
    static constexpr float kManaChance = 0.1f;

    // ---- scene values ------------------------------------------------------------------------------------
    bool StrongBreakableObject = false;
    bool GiveNothing = false;
    bool GiveMana = false;
    float MaxAngleForInteraction = 90;
    float InteractRange = 2;
    int ManaAmount = 3;
    engine::Template LootItemPrefab;
    engine::Template ManaBallPrefab;
    engine::Template StrongAlmightPushVFX;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> LootButton;
    engine::Ref<engine::Image> buttonHoldDownTimeImage;
    engine::Ref<engine::GameObject> buttonHoldDownTimeBackground;
    int layerMask = kBreakableLayerMask;

    // ---- run time ------------------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::Collider>> NearbyColliders;
    engine::Vector3 SpawnPosition;
    engine::Vector3 PositionOfInteractButton;
    bool InteractButtonClicked = false;
    bool isBroken = false;
    bool NearbyBreakableObjectsInteractionDisabled = false;
    // Cleared while a neighbour shows its button.
    bool shouldWork = true;

    bool isInStrongBreakableAnimation() const { return m_hold.holding(); }
    engine::GameObject* strongAlmightyEffectsContainer() const { return m_hold.effect(); }

    void OnInteractButtonClick();
    void OnBroken();
    void StartStrongBreakableAnimation();
    void CancelStrongBreakableAnimation();
    void DisableInteractionOfNearbyObjects();
    void ResetInteractionOfNearbyObjects();
    void SpawnMana();
    void SpawnLootPrefab();
    float CheckDistance() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool InSight(const engine::RaycastHit& hit) const;
    void Offer();
    void Withdraw();

    InteractionPrompt m_prompt;
    StrongPushHold m_hold;
    engine::Ref<engine::Breakable> m_breakable;
};

KIRUE_ENTRIES(GiveLootOnBroken, KIRUE_ENTRY(GiveLootOnBroken, OnInteractButtonClick),
              KIRUE_ENTRY(GiveLootOnBroken, OnBroken), KIRUE_ENTRY(GiveLootOnBroken, StartStrongBreakableAnimation),
              KIRUE_ENTRY(GiveLootOnBroken, CancelStrongBreakableAnimation),
              KIRUE_ENTRY(GiveLootOnBroken, DisableInteractionOfNearbyObjects),
              KIRUE_ENTRY(GiveLootOnBroken, ResetInteractionOfNearbyObjects), KIRUE_ENTRY(GiveLootOnBroken, SpawnMana),
              KIRUE_ENTRY(GiveLootOnBroken, SpawnLootPrefab))
