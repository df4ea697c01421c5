#include "player/SubhealthBar.h"

std::string SubhealthBar::CounterText(float sum, const std::string& damageType, bool showType) { return {}; }
void SubhealthBar::Damage(const engine::DamageRecord&) {}
void SubhealthBar::Update() {}
void SubhealthBar::ClearCounter() {}
void SubhealthBar::StopDrain() {}
engine::Routine SubhealthBar::Drain() { co_return; }
