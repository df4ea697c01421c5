#include "player/WeaponSocketSystem.h"

void WeaponSocketSystem::Initialize() { engine::Log::Info("WeaponSocketSystem.Initialize"); }

void WeaponSocketSystem::EquipWeapon() { engine::Log::Info("WeaponSocketSystem.EquipWeapon"); }
