#pragma once

#include <vector>

#include "bosses/BaseBossAI.h"

namespace engine {
class SkinnedMeshRenderer;
}

// "Yasuna Tadayuki", the sorcerer hunter: fireballs, falling beams, stones and an area attack chosen by range,
// and a teleport to a random point round the arena's centre. It never offers a finisher (the base leaves out
// its name), takes no harm from smoke, and attacks whenever it is free instead of dodging.
class YasunaTadayuki : public BaseBossAI {
    KIRUE_ENTRY_POINTS(YasunaTadayuki, BaseBossAI)
public:
    static constexpr float kCloseRange = 4;
    static constexpr float kAimDistance = 3;
    static constexpr float kAimHeight = 1.2f;
    static constexpr float kBigFireBallScale = 3;
    static constexpr float kBigFireBallSlowdown = 1.5f;
    static constexpr float kBeamsHeight = 5;

    engine::Ref<engine::Transform> BattleGroundMidPosition;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> Body;
    engine::Ref<engine::GameObject> WeaponAmuletEffects;
    engine::Ref<engine::GameObject> HandEffects;
    engine::Template TeleportEffects;
    engine::Template FireBall;
    engine::Template AOEAttack;
    engine::Template MagicBeams;
    engine::Template StoneAttack;
    bool isEquiping = false;
    bool isTeleporting = false;

    void OnOpponentFound() override;
    void OnGettingContinuousDamage() override;
    void onDead(engine::GameObject& self) override;
    // Smoke does nothing to it; paralysis keeps the base's reaction.
    void Smoked() override {}

    void Teleport();
    void TeleportEnemyElsewhere(bool DodgeBackBefore);

    // ---- clip entry points ---------------------------------------------------------------------------------
    void SpawnFireBall();
    void SpawnBigFireBall();
    void SpawnAOEAttack() { SpawnAsChild(AOEAttack); }
    void SpawnMagicBeams();
    void SpawnStoneAttack();
    void EnableDisableNavMesh(bool active);
    void WeaponAndHandEffects(bool active);
    void SetIsEquipingBool(bool active) { isEquiping = active; }
    void DisableSkinnedRenderers() { ShowBody(false); }
    void EnableSkinnedRenderers() { ShowBody(true); }

    void Start() override;
    void Update() override;

protected:
    void BindAnimationEvents() override;

private:
    void ShowBody(bool shown);
    engine::GameObject* ThrowFireBall(float ahead);

    bool m_lockOnTaken = false;
};

KIRUE_ENTRIES(YasunaTadayuki, KIRUE_ENTRY(YasunaTadayuki, Teleport),
              KIRUE_ENTRY(YasunaTadayuki, TeleportEnemyElsewhere), KIRUE_ENTRY(YasunaTadayuki, SpawnFireBall),
              KIRUE_ENTRY(YasunaTadayuki, SpawnBigFireBall), KIRUE_ENTRY(YasunaTadayuki, SpawnAOEAttack),
              KIRUE_ENTRY(YasunaTadayuki, SpawnMagicBeams), KIRUE_ENTRY(YasunaTadayuki, SpawnStoneAttack),
              KIRUE_ENTRY(YasunaTadayuki, EnableDisableNavMesh), KIRUE_ENTRY(YasunaTadayuki, WeaponAndHandEffects),
              KIRUE_ENTRY(YasunaTadayuki, SetIsEquipingBool), KIRUE_ENTRY(YasunaTadayuki, DisableSkinnedRenderers),
              KIRUE_ENTRY(YasunaTadayuki, EnableSkinnedRenderers))
