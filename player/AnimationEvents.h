#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace engine {
class Animator;
class MeleeInput;
class MeleeManager;
class Motor;
class Rigidbody;
class SkinnedMeshRenderer;
struct DamageRecord;
}  // namespace engine
class Abilities;
class Elixirs;
class KiBar;
class PlayerEvents;

// The handlers of the player's animation clips and a few delayed calls: slashes and special-attack effects,
// dust and kicks, movement and body switches, the gun's visibility, the attack moment relayed to the enemies,
// the divine elixir's immortal mode, and the placing of the enemy held during finishers and back stabs. It also
// owns the four events other parts listen to. The item handlers (throws, the shot, the elixir table) come with
// the carried items.
class AnimationEvents : public engine::Component {
    KIRUE_ENTRY_POINTS(AnimationEvents, engine::Component)
public:
    static constexpr std::string_view kElixirDuration = "ElixirDuration";
    static constexpr std::string_view kDivineElixirNotWorkingMessage = "DivineElixirDoesn'tWorkInHardModeMessageGiven";
    static constexpr int kDivineDamageMultiplier = 2;
    static constexpr float kDoubledGameSpeed = 2;
    // Enemies animate at half speed while the game runs twice as fast, so they keep their real-time pace.
    static constexpr float kEnemySpeedWhileDoubled = 0.5f;

    // ---- slashes: arrays indexed by slash number - 1 -------------------------------------------------------
    std::vector<engine::Template> SwordSlashes, TwinSwordSlashes, GreatSwordSlashes;
    std::vector<engine::Template> FireSwordSlashes, FireTwinSwordSlashes, FireGreatSwordSlashes;
    // ---- hit effects: from the left, from the right, other -------------------------------------------------
    std::vector<engine::Template> BloodSplashes;
    engine::Template KickDamageEffects;
    // ---- special-attack effects -------------------------------------------------------------------------------
    engine::Template KatanaDragonWrath, GreatKatanaDragonBreath, DualKatanaDragonClaws;
    engine::Template KatanaThrustEffects, GreatKatanaThrustEffects, DualKatanaThrustEffects;
    engine::Template KatanaDimensionSlash, GreatKatanaFierySlices, DualKatanaPiercingDragon;
    // ---- projectiles and throwables (fired by the carried items) -----------------------------------------------
    engine::Template CommonBulletPrefab, SilverBulletPrefab, BeastBulletPrefab;
    engine::Template FlyingBomb, FlyingBefriender, SmokeBomb, ParalyticExplosion, Shuriken;
    // ---- elixir effects ------------------------------------------------------------------------------------------
    engine::Template LifeElixirVFX, KiElixirVFX, ManaElixirVFX, AnaesthesiaElixirVFX, CursedPowerElixirVFX;
    engine::Template BlackPoisonElixirVFX, InvisibleElixirVFX, WaterElixirVFX;
    engine::Template DivineElixir, DivineElixirEnergy, DivineElixirEnergyReverse, DivineElixirEarthHitEffects;
    engine::Template DivineElixirCamShake, FireVFXForPlayer;
    // The body the divine fire follows.
    engine::Ref<engine::SkinnedMeshRenderer> PlayersBody;
    // ---- other effects -------------------------------------------------------------------------------------------
    engine::Template DodgeDustEffects, EarthFallDustEffects, KickEffects;
    // The push's effect, made under the player by both pushes' clips (it breaks the breakables around it).
    engine::Template AlmightyPushEffects;
    engine::Template SwordFinisherCameraShake, GreatKatanaFinisherDustEffects;
    // ---- sound and panel ----------------------------------------------------------------------------------------
    engine::AudioClipRef FinisherMoveSFX;
    engine::Template DivineElixirNotWorkingPanel;

    // ---- state --------------------------------------------------------------------------------------------------
    // The enemy held during a finisher or back stab; none otherwise.
    engine::Ref<engine::GameObject> currentEnemy;
    engine::Ref<engine::GameObject> tempWeaponSlashes;
    engine::Ref<engine::GameObject> tempWeaponSpecialAttacksVFX;
    engine::Ref<engine::GameObject> tempElixir;
    engine::Ref<engine::GameObject> PlayerFireEffects;
    // Set while the divine elixir's immortal mode runs, apart from the short no-damage windows: only its own end
    // makes the player mortal again.
    bool divineModeActive = false;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<PlayerEvents> playerEvents;
    engine::Ref<Elixirs> elixirs;
    engine::Ref<Abilities> specialAttacks;
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<engine::MeleeManager> meleeManager;
    // The HUD's Ki bar, found on first use.
    engine::Ref<KiBar> kiBar;

    // ---- events ---------------------------------------------------------------------------------------------------
    // Health restored: the HUD's health displays refresh.
    engine::Event<> OnHeal;
    engine::Event<> OnAttackPowerIncreased;
    engine::Event<> OnAttackPowerNormal;
    // The attack moment of the player's attack clips: enemies that found the player may dodge.
    engine::Event<> OnAttack;

    // ---- slashes and effects ----------------------------------------------------------------------------------
    void EnableSwordSlash(int slash);
    void EnableTwinSwordSlash(int slash);
    void EnableGreatSwordSlash(int slash);
    void SpawnSwordSpecialEffects();
    void SpawnGreatSwordSpecialEffects();
    void SpawnTwinSwordSpecialEffects();
    void SpawnSwordThrustEffects();
    void SpawnGreatSwordThrustEffects();
    void SpawnDualSwordThrustEffects();
    void SpawnGreatSwordFierySlices();
    void SpawnSwordDimensionSlash();
    void SpawnDualSwordsPiercingDragon();
    void SpawnDodgeDust();
    void SpawnEarthFallDust();
    void SpawnDivineElixirEarthHitEffects();
    void SpawnAlmightyPushEffects();
    void SpawnKickEffects();
    void InstantiateGreatSwordFinisherDustEffects();
    void SpawnDivineEnergyEffects();
    void EnableSwordFinisherCameraShake();

    // ---- movement, body and gun -------------------------------------------------------------------------------
    void Disablemovement();
    void Enablemovement();
    void isKinematic(float seconds);
    void isKinematicFalse();
    void EnableGun();
    void DisableGun();
    // Fires the bullet of the gun's shot in progress.
    void Shoot();

    // ---- throwables --------------------------------------------------------------------------------------------
    void ThrowFlyingBomb();
    void ThrowFlyingBefriender();
    void ThrowSmokeBomb();
    void ThrowParalyticBomb();
    void ThrowShuriken();

    // ---- elixirs -----------------------------------------------------------------------------------------------
    // The eating clip's event: the effect of the elixir being drunk.
    void AteElixir();
    void DisableOpiumElixirEffects();
    void DisableMienaiElixirEffects();
    void DisableTatariElixirEffects();
    void DisableMizuElixirEffects();

    // ---- the attack moment and death ----------------------------------------------------------------------------
    void InvokeOnAttackTriggerEvent();
    // The black-poison elixir's end: the player takes damage of its maximum health, with no hit reaction.
    void KillMe();

    // ---- the divine elixir ----------------------------------------------------------------------------------------
    // The divine elixir was drunk: on Hard it hurts instead; already in its mode the mode is lengthened.
    void DivineElixirDrunk();
    void ShowDivineElixirNotWorkingPanel();
    void ImmortalMode();
    void MortalMode();
    void DoubleGameSpeed();
    void AddFireToPlayer();
    void CancelDivineElixir();
    void SetAllEnemiesAnimatorSpeed(float speed);

    // ---- finishers and back stabs ---------------------------------------------------------------------------------
    void EnableFinisherMove();
    void DisableFinisherMove();
    void UpdateEnemyLocationForSwordFinisherMove(int cycle);
    void UpdateEnemyLocationForGreatSwordFinisherMove(int cycle);
    void UpdateEnemyLocationForTwinSwordFinisherMove(int cycle);
    void EnableBackStabFinisherMove();
    void UpdateEnemyLocationForGreatSwordBackStabFinisherMove(int cycle);
    void UpdateEnemyLocationForTwinSwordsBackStabFinisherMove(int cycle);

    // ---- listeners ----------------------------------------------------------------------------------------------
    void OnDodge();
    void OnRecieveDamage(const engine::DamageRecord& record);

    void Start() override;

private:
    void Slash(const std::vector<engine::Template>& plain, const std::vector<engine::Template>& fire, int slash,
               bool detach);
    engine::GameObject* SpawnUnderPlayer(const engine::Template& effect);
    engine::GameObject* SpawnDetached(const engine::Template& effect);
    engine::GameObject* SpawnUnderChest(const engine::Template& effect);
    void SpawnSpecialEffect(const engine::Template& effect);
    bool HoldLockedEnemy();
    void FinisherEnding();
    void Place(engine::Vector3 position, engine::Quaternion rotation);
    void SlowMotion(float intensity, float delay, float duration);
    void ShowDivineScreenEffects(bool shown);
    bool IsImmortal() const;
    bool IsHighlighted() const;
};

KIRUE_ENTRIES(
    AnimationEvents, KIRUE_ENTRY(AnimationEvents, EnableSwordSlash), KIRUE_ENTRY(AnimationEvents, EnableTwinSwordSlash),
    KIRUE_ENTRY(AnimationEvents, EnableGreatSwordSlash), KIRUE_ENTRY(AnimationEvents, SpawnSwordSpecialEffects),
    KIRUE_ENTRY(AnimationEvents, SpawnGreatSwordSpecialEffects), KIRUE_ENTRY(AnimationEvents, SpawnTwinSwordSpecialEffects),
    KIRUE_ENTRY(AnimationEvents, SpawnSwordThrustEffects), KIRUE_ENTRY(AnimationEvents, SpawnGreatSwordThrustEffects),
    KIRUE_ENTRY(AnimationEvents, SpawnDualSwordThrustEffects), KIRUE_ENTRY(AnimationEvents, SpawnGreatSwordFierySlices),
    KIRUE_ENTRY(AnimationEvents, SpawnSwordDimensionSlash), KIRUE_ENTRY(AnimationEvents, SpawnDualSwordsPiercingDragon),
    KIRUE_ENTRY(AnimationEvents, SpawnDodgeDust), KIRUE_ENTRY(AnimationEvents, SpawnEarthFallDust),
    KIRUE_ENTRY(AnimationEvents, SpawnDivineElixirEarthHitEffects), KIRUE_ENTRY(AnimationEvents, SpawnAlmightyPushEffects),
    KIRUE_ENTRY(AnimationEvents, SpawnKickEffects), KIRUE_ENTRY(AnimationEvents, InstantiateGreatSwordFinisherDustEffects),
    KIRUE_ENTRY(AnimationEvents, SpawnDivineEnergyEffects), KIRUE_ENTRY(AnimationEvents, EnableSwordFinisherCameraShake),
    KIRUE_ENTRY(AnimationEvents, Disablemovement), KIRUE_ENTRY(AnimationEvents, Enablemovement),
    KIRUE_ENTRY(AnimationEvents, isKinematic), KIRUE_ENTRY(AnimationEvents, isKinematicFalse),
    KIRUE_ENTRY(AnimationEvents, EnableGun), KIRUE_ENTRY(AnimationEvents, DisableGun), KIRUE_ENTRY(AnimationEvents, Shoot),
    KIRUE_ENTRY(AnimationEvents, ThrowFlyingBomb), KIRUE_ENTRY(AnimationEvents, ThrowFlyingBefriender),
    KIRUE_ENTRY(AnimationEvents, ThrowSmokeBomb), KIRUE_ENTRY(AnimationEvents, ThrowParalyticBomb),
    KIRUE_ENTRY(AnimationEvents, ThrowShuriken), KIRUE_ENTRY(AnimationEvents, AteElixir),
    KIRUE_ENTRY(AnimationEvents, DisableOpiumElixirEffects), KIRUE_ENTRY(AnimationEvents, DisableMienaiElixirEffects),
    KIRUE_ENTRY(AnimationEvents, DisableTatariElixirEffects), KIRUE_ENTRY(AnimationEvents, DisableMizuElixirEffects),
    KIRUE_ENTRY(AnimationEvents, InvokeOnAttackTriggerEvent), KIRUE_ENTRY(AnimationEvents, KillMe),
    KIRUE_ENTRY(AnimationEvents, DivineElixirDrunk), KIRUE_ENTRY(AnimationEvents, ShowDivineElixirNotWorkingPanel),
    KIRUE_ENTRY(AnimationEvents, ImmortalMode), KIRUE_ENTRY(AnimationEvents, MortalMode),
    KIRUE_ENTRY(AnimationEvents, DoubleGameSpeed), KIRUE_ENTRY(AnimationEvents, AddFireToPlayer),
    KIRUE_ENTRY(AnimationEvents, CancelDivineElixir), KIRUE_ENTRY(AnimationEvents, SetAllEnemiesAnimatorSpeed),
    KIRUE_ENTRY(AnimationEvents, EnableFinisherMove), KIRUE_ENTRY(AnimationEvents, DisableFinisherMove),
    KIRUE_ENTRY(AnimationEvents, UpdateEnemyLocationForSwordFinisherMove),
    KIRUE_ENTRY(AnimationEvents, UpdateEnemyLocationForGreatSwordFinisherMove),
    KIRUE_ENTRY(AnimationEvents, UpdateEnemyLocationForTwinSwordFinisherMove),
    KIRUE_ENTRY(AnimationEvents, EnableBackStabFinisherMove),
    KIRUE_ENTRY(AnimationEvents, UpdateEnemyLocationForGreatSwordBackStabFinisherMove),
    KIRUE_ENTRY(AnimationEvents, UpdateEnemyLocationForTwinSwordsBackStabFinisherMove),
    KIRUE_ENTRY(AnimationEvents, OnDodge))
