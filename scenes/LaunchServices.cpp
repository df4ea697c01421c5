/*
 * Assembles the objects behind the launch services, the main menu's reward object and the ad
 * volume in front of a level's exit. The start scene reads the service configuration once and
 * passes it to the builders, which put its links, addresses and identifiers into component fields,
 * so the game services have to be ready before that scene is built. Components that work together
 * get references to each other here instead of searching for them. The ads object and the pop-up
 * panels are left inactive for their owners to switch on.
 */
#include "scenes/LaunchServices.h"

#include <string>

#include "app/GameServices.h"
#include "app/RateUsManager.h"
#include "app/RemoteConfigInitial.h"
#include "app/SDKInitialization.h"
#include "app/services/AppOpenAdManager.h"
#include "app/services/AttributionStartup.h"
#include "app/services/ConsentRequester.h"
#include "app/services/GamesServiceInit.h"
#include "app/services/InterstitialAdsManagerScript.h"
#include "app/services/NotificationPermissionRequester.h"
#include "app/services/NotificationResponseHandler.h"
#include "app/services/NotificationsManager.h"
#include "app/services/RewardAdsManagerScript.h"
#include "app/services/TessaraController.h"
#include "app/services/TriggerInterstitialAd.h"
#include "platform/physics/Collider.h"
#include "scenes/UiBuild.h"
#include "scenes/world/LootScenes.h"
#include "world/AttendanceRewards.h"
#include "world/FreeRewardsScript.h"

using engine::Color;
using engine::Vector2;
namespace keys = engine::service_keys;

namespace {

// The consent canvas catches no taps and sorts under the first-run panel; the rate-us pop-up covers every
// fade, HUD and loading-screen canvas, and the update pop-up covers everything.
constexpr int kConsentOrder = ui_build::kPrivacyPanelOrder - 5;
constexpr int kRateUsOrder = ui_build::kLoadingScreenOrder + 10;
// Ten above the rate-us canvas, so the update notice covers the rating question when both are
// open.
constexpr int kUpdatePopupOrder = ui_build::kLoadingScreenOrder + 20;

const Color kPanelColor(0.08f, 0.08f, 0.1f, 0.95f);

// A full-screen question that is returned already hidden; the caller adds the buttons to it
// afterwards.
engine::GameObject& Panel(const std::string& name, engine::Transform& parent, const std::string& question) {
    auto& panel = ui_build::FullScreenObject(name, parent);
    ui_build::AddImage(panel, kPanelColor);
    ui_build::AddText(ui_build::RectObject(name + "Text", panel.transform(), {0, 200}, {1600, 260}), question);
    panel.SetActive(false);
    return panel;
}

void AddConsentAndAds(const engine::ServiceConfig& config) {
    engine::Engine& e = engine::Engine::Current();

    // Built inactive: its components start when the consent road or the first-run panel switches it on.
    auto& ads = e.CreateGameObject("AdsScript");
    // This comes before the first AddComponent: on an active object the components could start
    // before consent is settled, and before their links and unit ids are filled in.
    ads.SetActive(false);
    auto* sdk = ads.AddComponent<SDKInitialization>();
    auto* rewarded = ads.AddComponent<RewardAdsManagerScript>();
    auto* interstitial = ads.AddComponent<InterstitialAdsManagerScript>();
    auto* appOpen = ads.AddComponent<AppOpenAdManager>();
    // The start-up and these two managers refer to each other, so all three have to exist before
    // the links are made. The app-open manager is outside this ring and gets only its unit ids.
    sdk->rewardsAdsManagerScript = rewarded;
    sdk->interstitialAdsManagerScript = interstitial;
    rewarded->sdkInitialization = sdk;
    interstitial->sdkInitialization = sdk;
    appOpen->APPOPEN_AD_UNIT_ID = config.Get(keys::kAppOpenUnit);
    appOpen->APPOPEN_Background_AD_UNIT_ID = config.Get(keys::kAppOpenBackgroundUnit);
    appOpen->testUnitId = config.Get(keys::kAppOpenTestUnit);

    auto& requesterObject = ui_build::CanvasObject("ConsentRequester", kConsentOrder);
    auto* requester = requesterObject.AddComponent<ConsentRequester>();
    // The requester is handed the inactive object itself; this link is how the consent road
    // reaches the ads.
    requester->AdsScript = ads;
    requester->Canvas = requesterObject.GetComponent<engine::Canvas>();
}

void AddRemoteConfiguration(const engine::ServiceConfig& config) {
    auto& object = engine::Engine::Current().CreateGameObject("RemoteConfigInitial");
    auto* remote = object.AddComponent<RemoteConfigInitial>();

    // The update pop-up lives under the start-up's object, so that it outlives the scene with it.
    auto& popup = ui_build::CanvasObject("versionCheckObj", kUpdatePopupOrder, &object.transform());
    ui_build::AddImage(ui_build::FullScreenObject("UpdateBackground", popup.transform()), kPanelColor);
    ui_build::AddText(ui_build::RectObject("UpdateText", popup.transform(), {0, 200}, {1600, 260}),
                      "A new version of the game is available. Please update to continue.");
    auto* update = ui_build::AddButton("UpdateButton", popup.transform(), {0, -200}, {600, 140}, "UPDATE");
    // The store link is read once, while the pop-up is being built, and not again at the tap.
    update->onClick.Add(remote, std::function<void()>([store = config.Get(keys::kStoreLink)] {
                            GameServices().Web().OpenLink(store);
                        }));
    // Hidden as a whole once its children are in place; the start-up component gets the reference
    // through which it can show it.
    popup.SetActive(false);
    remote->versionCheckObj = popup;
}

// One question comes first, then one of two follow-ups: `liked` with the rating button or
// `disliked` with the contact button. The numbers in the panel names are their positions in the
// list at the end, 0, 2 and 3, so a panel that moves in the list needs its name changed too.
void AddRateUs(const engine::ServiceConfig& config) {
    auto& root = ui_build::CanvasObject("RateUsManager", kRateUsOrder);
    auto* rateUs = root.AddComponent<RateUsManager>();
    rateUs->storeLink = config.Get(keys::kStoreLink);
    rateUs->supportMail = config.Get(keys::kSupportMail);

    auto& ask = Panel("RateUsPanel0", root.transform(), "Do you enjoy playing the game?");
    auto* yes = ui_build::AddButton("RateUsYesButton", ask.transform(), {-350, -150}, {500, 140}, "YES");
    auto* no = ui_build::AddButton("RateUsNoButton", ask.transform(), {350, -150}, {500, 140}, "NO");
    // Both answers share one handler that differs only in `like`. The answer has to be recorded
    // first, because the call that opens the next panel takes no argument to tell it which one was
    // given.
    for (auto [button, like] : {std::pair{yes, true}, std::pair{no, false}}) {
        button->onClick.Add(rateUs, std::function<void()>([rateUs = engine::Ref<RateUsManager>(rateUs), like] {
                                // The handler keeps a checked reference instead of the raw
                                // pointer, so a tap that comes after the manager is gone does
                                // nothing.
                                if (!rateUs) return;
                                rateUs->LikeGame(like);
                                rateUs->CheckIfLikeGameAndOpenPanel();
                            }));
    }

    auto& liked = Panel("RateUsPanel2", root.transform(), "Thank you! Would you rate us on the store?");
    ui_build::AddButton("RateUsRateButton", liked.transform(), {-350, -150}, {500, 140}, "RATE")
        ->onClick.Add(rateUs, &RateUsManager::RateUsButton);
    ui_build::AddButton("RateUsCloseButton2", liked.transform(), {350, -150}, {500, 140}, "CLOSE")
        ->onClick.Add(rateUs, &RateUsManager::ClearPanels);

    auto& disliked = Panel("RateUsPanel3", root.transform(), "Tell us how we can make the game better.");
    ui_build::AddButton("RateUsContactButton", disliked.transform(), {-350, -150}, {500, 140}, "CONTACT")
        ->onClick.Add(rateUs, &RateUsManager::ContactButton);
    ui_build::AddButton("RateUsCloseButton3", disliked.transform(), {350, -150}, {500, 140}, "CLOSE")
        ->onClick.Add(rateUs, &RateUsManager::ClearPanels);

    // Index 1 has no panel.
    rateUs->rateUsPanel = {ask, nullptr, liked, disliked};
}

}  // namespace

// Each service gets an object of its own, and its configuration values are set right after its
// component is added.
void AddStartSceneServices(engine::Scene&) {
    engine::Engine& e = engine::Engine::Current();
    const engine::ServiceConfig& config = GameServices().Config();

    AddConsentAndAds(config);
    AddRemoteConfiguration(config);
    AddRateUs(config);

    auto* attribution = e.CreateGameObject("AttributionStartup").AddComponent<AttributionStartup>();
    attribution->_androidAppToken = config.Get(keys::kAttributionAppToken);
    // The environment is configured as text. A word the parser does not know leaves the
    // component's default in place, and the launch goes on with a warning in the log.
    const std::string environment = config.Get(keys::kAttributionEnvironment);
    if (auto parsed = engine::ParseAttributionEnvironment(environment)) attribution->environment = *parsed;
    else engine::Log::Warning("Attribution environment '", environment, "' is not sandbox or production.");

    e.CreateGameObject("GamesServiceInit").AddComponent<GamesServiceInit>();

    // The reminders are scheduled from the main menu's reward panels, so the manager outlives this scene.
    auto& notifications = e.CreateGameObject("NotificationsManager");
    notifications.AddComponent<NotificationPermissionRequester>();
    notifications.AddComponent<NotificationsManager>();
    // Keeping the object keeps both of its components, the permission requester as well as the
    // manager.
    e.DontDestroyOnLoad(notifications);

    auto* tessara = e.CreateGameObject("TessaraController").AddComponent<TessaraController>();
    tessara->attributionId = config.Get(keys::kPublisherAttributionId);
    tessara->socialAppId = config.Get(keys::kPublisherSocialAppId);
    tessara->analyticsAppId = config.Get(keys::kPublisherAnalyticsAppId);
}

// The menu builder goes on to add its own components to the returned object, so the object itself
// stays active and only the two panels under it are switched off.
engine::GameObject& AddMainMenuServices(engine::Scene&) {
    engine::Engine& e = engine::Engine::Current();
    // The reward panels themselves come with the rewards; what a reminder tap opens is here.
    auto& rewards = e.CreateGameObject("MainMenuRewards");
    auto& freeRewardsPanel = e.CreateGameObject("FreeRewardsPanel", &rewards.transform());
    freeRewardsPanel.SetActive(false);
    auto& attendancePanel = e.CreateGameObject("AttendancePanel", &rewards.transform());
    attendancePanel.SetActive(false);
    // Each reward component gets its panel by reference, so the panels have to be created before
    // this point.
    rewards.AddComponent<FreeRewardsScript>()->FreeRewardsPanel = freeRewardsPanel;
    rewards.AddComponent<AttendanceRewards>()->AttendancePanel = attendancePanel;
    rewards.AddComponent<NotificationResponseHandler>();
    loot_scenes::AddExtraRewardCrates(rewards);
    return rewards;
}

// The exit's forward has to point out of the level, since the volume is placed against it: an exit
// at (0, 0, 50) facing +z gets its volume at (0, 0, 45). With the forward reversed it would land
// at (0, 0, 55), beyond the exit.
void AddInterstitialTrigger(engine::GameObject& besideNextLevelExit) {
    auto& volume = engine::Engine::Current().CreateGameObject("TriggerInterstitialAd");
    // Across the path a few metres before the exit, so the player walks through it on the way out.
    volume.transform().SetPosition(besideNextLevelExit.transform().position() - besideNextLevelExit.transform().forward() * 5.f);
    // Sharing the exit's rotation lays the box's 8 m side across the path and its 1 m side along
    // it. Left aligned to the world, it would show its narrow side at an exit that faces along x.
    volume.transform().SetRotation(besideNextLevelExit.transform().rotation());
    auto* box = volume.AddComponent<engine::BoxCollider>();
    // A solid box would bar the way out; a trigger only notices who passes.
    box->isTrigger = true;
    box->size = {8, 4, 1};
    volume.AddComponent<TriggerInterstitialAd>();
}
