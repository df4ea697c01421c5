#pragma once

#include "platform/core/Scene.h"

// One builder a level, in build-list order. Each level file states in its opening comment where its content
// stands; the player starts at the origin facing +z.
void BuildBlackEyeFortress(engine::Scene& scene);
void BuildCreekGarden(engine::Scene& scene);
void BuildMangleWoods(engine::Scene& scene);
void BuildDesertedCastle(engine::Scene& scene);
void BuildMinistryTown(engine::Scene& scene);
void BuildMinistryTownNight(engine::Scene& scene);
void BuildLegacyDungeon(engine::Scene& scene);

// A level's enemies are streamed from scenes of their own ("<Level>Enemies", "<Level>EnemiesHardMode").
void BuildEnemiesScene(engine::Scene& scene);
