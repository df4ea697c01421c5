#include "player/PlayerEvents.h"

#include "platform/controller/Controller.h"
#include "player/GameControllerHooks.h"
#include "progression/Shrine.h"

void PlayerEvents::Awake() {
    Player = &gameObject();
    GameControllerHooks::RegisterOnce();
}

void PlayerEvents::Start() {}
void PlayerEvents::Update() {}
void PlayerEvents::OnDestroy() {}
void PlayerEvents::DelayedStart() {}

void PlayerEvents::DisableMovement() {}
void PlayerEvents::EnableMovement() {}
void PlayerEvents::WalkOnly(bool) {}
void PlayerEvents::ChangeCameraState(const std::string&, bool) {}
void PlayerEvents::ChangeToDefaultCameraState() {}
void PlayerEvents::ChangeToFinisherCameraState() {}
void PlayerEvents::ChangeToDeathCameraState() {}
void PlayerEvents::ResetCamera() {}
void PlayerEvents::UnlockCamera() {}
void PlayerEvents::DontTakeDamageForAWhile(float) {}
void PlayerEvents::SetMortalBoolFalse() {}
engine::Routine PlayerEvents::SlowTime(float, float, float) { co_return; }
void PlayerEvents::IncreaseMana() {}
void PlayerEvents::PlayAudio(const engine::AudioClipRef&) {}
void PlayerEvents::PlayAudio(const engine::AudioClipRef&, float) {}
void PlayerEvents::PlayAudio2D(const engine::AudioClipRef&, float) {}
void PlayerEvents::PlayAudio2D(const engine::AudioClipRef&) {}
void PlayerEvents::Poisoned() {}
void PlayerEvents::GetFireBinded() {}
void PlayerEvents::destroyFireBind() {}
void PlayerEvents::ShowHunterBarIntroductionPanel() {}
void PlayerEvents::LeapTowardEnemyForLeapingShuriken(engine::Ref<engine::GameObject>) {}
void PlayerEvents::UnhighlightPlayer() {}
void PlayerEvents::DisablePerfectDodgeTrail() {}
void PlayerEvents::SlowSurroundingEnemies() {}
void PlayerEvents::RevertSlowSurroundingEnemies() {}
void PlayerEvents::ResetDontTriggerWeakAttackBool() {}
void PlayerEvents::PlayerDetect() {}
void PlayerEvents::LeapTowardEnemyForAttack(float) {}
void PlayerEvents::LookAtCurrentEnemy() {}
void PlayerEvents::AlignWithSurface() {}
void PlayerEvents::EnableAttackInput() {}
void PlayerEvents::ThrowBackSurroundingEnemies() {}
void PlayerEvents::OnStartSprinting() {}
void PlayerEvents::OnDodge() {}
void PlayerEvents::OnRecieveDamage(const engine::DamageRecord&) {}
void PlayerEvents::OnDead(engine::GameObject&) {}
void PlayerEvents::OnRevived() {}
void PlayerEvents::OnAttack() {}
void PlayerEvents::OnGiveHit(const engine::DamageRecord&, engine::Collider&) {}
void PlayerEvents::OnDetected() {}
void PlayerEvents::CancelImmortalMode(Shrine&) {}
