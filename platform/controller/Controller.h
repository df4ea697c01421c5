#pragma once

// The third-person melee character-controller template, in one include. Its pieces and the game's words for
// them:
//   Motor                   the third-person controller: locomotion, sprint, roll, crouch, jump, stamina, and the
//                           health component of the player (it derives from Health)
//   Health                  the health component / health controller of enemies, bosses, trees and objects
//   DamageRecord            the damage record (the hit record)
//   HitBox                  the hit box / damage component; a weapon's hit boxes report to its melee manager
//   ObjectDamage            the object-damage component of thrown items and bullets
//   MeleeWeapon             the melee weapon
//   MeleeManager            the melee manager, with MeleeAttackData as the attack data of attack states
//   MeleeInput              the melee (combat) input, with InputButton / InputAxis as its generic inputs
//   LockOn                  the lock-on
//   ControllerCamera        the third-person camera with its named states
//   ControllerHud           the controller's HUD (the player's health slider)
//   Ragdoll                 the ragdoll
//   Breakable               the breakable object
//   Ladder, LadderAction    a ladder in the world, and the ladder action of a character
//   AnimationEventReceiver  the indexed animation-event receiver
//   HeadTrack, Footsteps    head tracking and footsteps (state stand-ins)
//   ControllerHooks         the hooks through which the template calls the game

#include "platform/controller/AnimationEventReceiver.h"
#include "platform/controller/Breakable.h"
#include "platform/controller/ControllerCamera.h"
#include "platform/controller/ControllerHooks.h"
#include "platform/controller/ControllerHud.h"
#include "platform/controller/ControllerTags.h"
#include "platform/controller/DamageRecord.h"
#include "platform/controller/Footsteps.h"
#include "platform/controller/HeadTrack.h"
#include "platform/controller/Health.h"
#include "platform/controller/HitBox.h"
#include "platform/controller/InputButton.h"
#include "platform/controller/Ladder.h"
#include "platform/controller/LockOn.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/controller/Motor.h"
#include "platform/controller/ObjectDamage.h"
#include "platform/controller/Ragdoll.h"
