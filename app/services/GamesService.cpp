/*
 * Fills the static leaderboard and achievement identifiers of GamesService from the service
 * configuration, using a local table that pairs each achievement field with its configuration
 * name.
 */
#include "app/services/GamesService.h"

#include "platform/services/ServiceConfig.h"

void GamesService::LoadIdentifiers(const engine::ServiceConfig& config) {
    namespace keys = engine::service_keys;
    leaderboardID = config.Get(keys::kLeaderboard);
    const struct {
        std::string* field;
        const char* name;
    } achievements[] = {
        {&MasterTheBasicsID, "MasterTheBasics"}, {&TrappedInTheOathID, "TrappedInTheOath"},
        {&PayRespectsID, "PayRespects"},         {&BreakerID, "Breaker"},
        {&NeverGiveUpID, "NeverGiveUp"},         {&VigilanceID, "Vigilance"},
        {&SuperVigilanceID, "SuperVigilance"},   {&HyperVigilanceID, "HyperVigilance"},
        {&ManaHungryID, "ManaHungry"},           {&NothingToFearID, "NothingToFear"},
        {&DemonHunterID, "DemonHunter"},         {&MasterHunterID, "MasterHunter"},
        {&TryAndStopMeID, "TryAndStopMe"},       {&UltimateSwordsmanID, "UltimateSwordsman"},
        {&IllusionistID, "Illusionist"},         {&PeripateticID, "Peripatetic"},
        {&MapmaticianID, "Mapmatician"},
    };
    // Writes through the pointer into the static field: the "Breaker" row puts the value found
    // under Achievement("Breaker") into BreakerID. An achievement without a row in the table keeps
    // an empty identifier.
    for (const auto& achievement : achievements) *achievement.field = config.Get(keys::Achievement(achievement.name));
}
