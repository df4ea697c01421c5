#pragma once

#include "platform/core/Scene.h"

// The features' content of the levels, each from a file of its own, called from the level files in one line.
void AddBlackEyeFortressLoot(engine::Scene& scene);
// The practice station beside the first shrine.
void AddPracticeStation(engine::Scene& scene);
// The three level blocks, the places the player arrives at, and the first shrine; in the tutorial's levels also the
// barrier on the way on. After the practice station, which the shrine switches.
void AddLevelBlocksAndShrines(engine::Scene& scene);
// The hunters' arena, 25 m straight ahead of the level's start.
void AddHuntersArena(engine::Scene& scene);
// The smith of CreekGarden with his shop and the barrier of his tutorial; after the level blocks he stands in.
void AddCreekGardenSmithy(engine::Scene& scene);
// The quest gates with their keepers, the mentor and the interactables' examples, after the level's blocks,
// under which the gates go.
void AddGatesAndQuests(engine::Scene& scene);
// The story's quest givers: the Writer, Gundan Gidh with his quest's target, and the key gate "Renraku" with its key.
void AddQuestGivers(engine::Scene& scene);
// The bosses at the story's end: the three ministers of "MinistryTownNight"; the friend-only arena of
// "LegacyDungeon" with its Werewolf; and, after the hunters' arena, "MinistryTown"'s second phase, final boss
// and the sets of their endings.
void AddMinisters(engine::Scene& scene);
void AddWerewolfArena(engine::Scene& scene);
void AddFinalBossArena(engine::Scene& scene);
// The walled courtyard of the castle, with a low wall across the way in before its first enemies.
void AddCastleCourtyard(engine::Scene& scene);
// The first level's tutorial course with its director, after the level's blocks and shrines.
void AddTutorialCourse(engine::Scene& scene);
