/*
 * Loads the game's identifiers and activates the games service in Awake, then signs in from Start,
 * so activation comes before authentication. The sign-in result arrives in a callback, and the
 * object outlives scene loads.
 */
#include "app/services/GamesServiceInit.h"

#include "app/GameServices.h"
#include "platform/core/Log.h"
#include "app/services/GamesService.h"

using engine::Log;

void GamesServiceInit::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
    GamesService::LoadIdentifiers(GameServices().Config());
    engine::GamesPlatformService& games = GameServices().Games();
    games.SetDebugLog(true);
    games.Activate();
}

void GamesServiceInit::Start() { LoginToGamesService(); }

void GamesServiceInit::LoginToGamesService() {
    engine::Ref<GamesServiceInit> self = this;
    GameServices().Games().Authenticate([self](engine::SignInStatus status) {
        if (!self) return;
        // Each answer overwrites the flag, so a later failed attempt turns it back to false.
        self->connectedToGamesService = status == engine::SignInStatus::Success;
        if (self->connectedToGamesService) Log::Info("Games service: signed in.");
        else Log::Info("Games service: sign-in failed (", engine::SignInStatusName(status), ").");
    });
}
