#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/GameServices.h"
#include "app/NotificationCentre.h"
#include "app/SDKInitialization.h"
#include "app/services/AppOpenAdManager.h"
#include "app/services/InterstitialAdsManagerScript.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/audio/Audio.h"
#include "platform/core/Timeline.h"
#include "platform/physics/Physics.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "player/LevelHudFixture.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"
#include "progression/SmithyShop.h"
#include "progression/SmithyShopTradeMenu.h"

namespace smithy_testing {

using Name = WeaponManager::AllWeaponNames;
using Type = WeaponManager::WeaponType;

// "CreekGarden" entered after the first level, its smith set up (1 s after his creation) and at hand, with a
// scripted services hub whose rewarded ads fill and reward, and the ads object the start scene would have made.
class SmithyTest : public hud_testing::LevelHudTest {
protected:
    SmithyShop* smith = nullptr;
    SwordStorageSystem* swords = nullptr;
    std::unique_ptr<engine::Services> services;
    std::vector<std::string> toasts;

    SmithyTest() {
        engine::ServiceOptions options;
        options.network = true;
        options.consent = engine::ConsentAnswer::Ok;
        options.mediation = engine::MediationStart::Ok;
        options.adsReady = true;
        services = std::make_unique<engine::Services>(engine->mainThread(), engine->clock(), engine::ScriptsFor(options));
        InstallGameServices(*services);
        m_timeline = engine::Timeline::AddListener([this](std::string_view category, std::string_view text) {
            if (category == "toast") toasts.emplace_back(text);
        });
    }
    ~SmithyTest() override {
        engine::Timeline::RemoveListener(m_timeline);
        if (services) services->JoinWorkers();
        engine.reset();
        UninstallGameServices();
    }

    // With the tutorial done unless the test asks for it.
    void EnterSmithy(bool tutorialDone = true, bool setUp = true) {
        if (tutorialDone) engine::Prefs::SetInt(SmithyShop::kSmithyTutorial, 1);
        Enter("CreekGarden");
        smith = engine->Find("Smithy")->GetComponent<SmithyShop>();
        ASSERT_NE(smith, nullptr);
        swords = SwordStorageSystem::instance.get();
        ASSERT_NE(swords, nullptr);
        MakeAds();
        if (setUp) RunSeconds(1.05);
    }
    bool Analysed(std::string_view name) const {
        for (const engine::AnalyticsEvent& event : services->Analytics().Events())
            if (event.name == name) return true;
        return false;
    }
    // A toast with that text was shown or is waiting for its turn.
    bool Toasted(std::string_view text) const {
        for (const std::string& toast : toasts)
            if (toast == text) return true;
        for (const std::string& waiting : NotificationCentre::MessagesRecieved)
            if (waiting == text) return true;
        return false;
    }
    // The inventory as a save holds it, all at full durability unless given.
    static void StoreInventory(const std::vector<Name>& names, const std::vector<int>& durabilities = {}) {
        engine::Prefs::SetInt(SwordStorageSystem::kInventorySwordsCount, int(names.size()));
        engine::Prefs::SetInt(SwordStorageSystem::kWeaponsDurabilityCount, int(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i) {
            engine::Prefs::SetInt(SwordStorageSystem::InventorySwordKey(int(i)), int(names[i]));
            const int full = SwordStorageSystem::kMaximumDurabilityTable[std::size_t(names[i])];
            engine::Prefs::SetInt(SwordStorageSystem::WeaponDurabilityKey(int(i)),
                                  i < durabilities.size() ? durabilities[i] : full);
        }
    }
    void Open() {
        smith->OnInteractButtonClick();
        RunSeconds(0.6);
    }
    // The player against the smith's front, turned `away` degrees from facing him.
    void PlaceAtSmith(float away = 0) {
        engine::Transform& s = smith->transform();
        const engine::Vector3 front = s.forward();
        const engine::Vector3 at = s.position() + front * 0.79f;
        const float facing = engine::Quaternion::LookRotation(front * -1.f).ToEulerAngles().y + away;
        player->transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, facing, 0));
        engine::Physics::SyncTransforms();
    }
    bool PromptShown() const { return smith->Canvas->activeSelf(); }
    float MenuAlpha() const { return smith->SmithyShopMenu->alpha(); }
    bool MenuShown() const { return smith->SmithyShopMenu->gameObject().activeSelf(); }
    int Plays(std::string_view clip) const {
        int n = 0;
        for (const engine::AudioPlay& play : engine->System<engine::AudioSystem>().plays()) n += play.clip == clip;
        return n;
    }
    engine::Button& ButtonOf(std::string_view name) { return *Find(name).GetComponent<engine::Button>(); }
    bool Interactable(std::string_view name) { return ButtonOf(name).interactable; }
    std::string SpriteOf(const engine::Ref<engine::Image>& image) const {
        return image && image->sprite ? image->sprite->name : "<none>";
    }
    // The children's names of a list, after its first (the message line or separator).
    std::vector<std::string> Rows(const engine::Ref<engine::GameObject>& list) const {
        std::vector<std::string> rows;
        for (int i = 1; i < list->transform().childCount(); ++i) rows.push_back(list->transform().GetChild(i)->gameObject().name());
        return rows;
    }

private:
    void MakeAds() {
        engine::GameObject& ads = Object("AdsScript");
        ads.SetActive(false);
        auto* sdk = ads.AddComponent<SDKInitialization>();
        auto* rewarded = ads.AddComponent<RewardAdsManagerScript>();
        auto* interstitial = ads.AddComponent<InterstitialAdsManagerScript>();
        ads.AddComponent<AppOpenAdManager>();
        sdk->rewardsAdsManagerScript = rewarded;
        sdk->interstitialAdsManagerScript = interstitial;
        rewarded->sdkInitialization = sdk;
        interstitial->sdkInitialization = sdk;
        ads.SetActive(true);
    }
    int m_timeline = -1;
};

}  // namespace smithy_testing
