#pragma once

#include "platform/core/Engine.h"

// The launch services' objects, added by the scene builders.

// "EmptyStartScene": the consent requester with its canvas and the inactive ads object (the mediation start
// and the rewarded, interstitial and app-open managers), the remote-configuration start-up with its update
// pop-up, the rate-us manager with its panels, attribution, the games service, the notification permission
// requester and manager, and the publisher bridge. All of them outlive the scene.
void AddStartSceneServices(engine::Scene& scene);

// "MainMenu": the reminder-tap handler beside the free-rewards and attendance components it opens, on the
// menu's reward object "MainMenuRewards", which it returns.
engine::GameObject& AddMainMenuServices(engine::Scene& scene);

// A level: the interstitial trigger volume a little before the level's exit to the next level.
void AddInterstitialTrigger(engine::GameObject& besideNextLevelExit);
