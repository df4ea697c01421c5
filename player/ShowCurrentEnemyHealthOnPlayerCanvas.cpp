#include "player/ShowCurrentEnemyHealthOnPlayerCanvas.h"

void ShowCurrentEnemyHealthOnPlayerCanvas::Initialize() {}
void ShowCurrentEnemyHealthOnPlayerCanvas::UpdateValues() {}
void ShowCurrentEnemyHealthOnPlayerCanvas::OnEnemyDead() {}
void ShowCurrentEnemyHealthOnPlayerCanvas::OnEnable() {}
void ShowCurrentEnemyHealthOnPlayerCanvas::OnDisable() {}
bool ShowCurrentEnemyHealthOnPlayerCanvas::IgnoresDamage() const { return false; }
void ShowCurrentEnemyHealthOnPlayerCanvas::OnDrainCaughtUp() {}
void ShowCurrentEnemyHealthOnPlayerCanvas::CatchUp() {}
