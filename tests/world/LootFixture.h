#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ChingsAndDivineChings.h"
#include "app/GameServices.h"
#include "app/SDKInitialization.h"
#include "app/services/AppOpenAdManager.h"
#include "app/services/InterstitialAdsManagerScript.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/core/Timeline.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/Elixirs.h"
#include "scenes/world/LootScenes.h"
#include "tests/app/GameFixture.h"
#include "world/LootSystem.h"
#include "world/RewardCrates.h"

namespace loot_testing {

using loot::LootItems;

// The value that makes Random::Range(min, maxExclusive) give k when scripted.
inline float IntDraw(int k, int min, int maxExclusive) { return (float(k - min) + 0.5f) / float(maxExclusive - min); }

// A level with its player, HUD and toasts, built at once (no loading screen), with a scripted services hub and
// the ads object the start scene would have made: the rewarded ads fill when asked to.
class LootTest : public game_testing::GameTest {
protected:
    ~LootTest() override {
        engine::Timeline::RemoveListener(m_timeline);
        if (services) services->JoinWorkers();
        engine.reset();
        UninstallGameServices();
    }

    // "LegacyDungeon" has no loot of its own nor a table: a chest made there gives what it is given.
    void StartLevel(std::string_view level = "LegacyDungeon", bool adsFill = true) {
        engine::ServiceOptions options;
        options.network = true;
        options.consent = engine::ConsentAnswer::Ok;
        options.mediation = engine::MediationStart::Ok;
        options.adsReady = adsFill;
        services = std::make_unique<engine::Services>(engine->mainThread(), engine->clock(), engine::ScriptsFor(options));
        InstallGameServices(*services);
        // A level started again keeps one listener.
        engine::Timeline::RemoveListener(m_timeline);
        m_timeline = engine::Timeline::AddListener([this](std::string_view category, std::string_view text) {
            notes.push_back({engine->clocks().time, std::string(category) + " " + std::string(text)});
        });
        Load(level);
        // The level's scroll and time-gated objects stand by the start, where the tests place their loot.
        for (const char* example : {"StoryScroll1", "HeavyStone1", "StrongDoor1"})
            if (engine::GameObject* object = engine->Find(example)) engine::Destroy(object);
        MakeAds();
        Frames(5);
        player = PlayerEvents::Player.get();
        ASSERT_NE(player, nullptr);
        motor = player->GetComponent<engine::Motor>();
        wallet = player->GetComponent<ChingsAndDivineChings>();
        RunSeconds(0.2);
    }

    // A chest as the scenes make it, not started yet: the caller sets its fields as a creator would.
    LootSystem& Chest(engine::Vector3 at = {0, 0, 1.5f}, std::string name = "Chest") {
        engine::GameObject& object = Object(name);
        object.transform().SetPosition(at);
        loot_scenes::BuildLootChest(object);
        return *object.GetComponent<LootSystem>();
    }
    static void Preset(LootSystem& chest, std::array<LootItems, 3> items, std::array<int, 3> quantities) {
        chest.Item1 = items[0];
        chest.Item2 = items[1];
        chest.Item3 = items[2];
        chest.ItemsQuantity = quantities;
    }

    static std::string PanelText(LootSystem& chest, int slot) {
        auto* text = chest.ItemPanel(slot)->GetComponentInChildren<engine::Text>(true);
        return text ? text->text : "<none>";
    }
    static engine::GameObject& PanelChild(LootSystem& chest, int slot, int child) {
        return chest.ItemPanel(slot)->transform().GetChild(child)->gameObject();
    }
    static bool EquipShown(LootSystem& chest, int slot) { return PanelChild(chest, slot, 2).activeSelf(); }
    static bool DoubleShown(LootSystem& chest, int slot) { return PanelChild(chest, slot, 3).activeSelf(); }
    static engine::Button& EquipButton(LootSystem& chest, int slot) {
        return *PanelChild(chest, slot, 2).GetComponent<engine::Button>();
    }
    static engine::Button& DoubleButton(LootSystem& chest, int slot) {
        return *PanelChild(chest, slot, 3).GetComponent<engine::Button>();
    }

    // The times the timeline saw a note that holds the text.
    std::vector<double> NoteTimes(std::string_view text) const {
        std::vector<double> times;
        for (const auto& [time, note] : notes)
            if (note.find(text) != std::string::npos) times.push_back(time);
        return times;
    }
    int Toasts(std::string_view text) const { return int(NoteTimes(std::string("toast ") + std::string(text)).size()); }

    void Face(engine::Vector3 direction) {
        player->transform().SetRotation(engine::Quaternion::LookRotation(direction));
    }
    void PutPlayer(engine::Vector3 at) { player->transform().SetPosition(at); }

    std::unique_ptr<engine::Services> services;
    engine::GameObject* player = nullptr;
    engine::Motor* motor = nullptr;
    ChingsAndDivineChings* wallet = nullptr;
    std::vector<std::pair<double, std::string>> notes;

    // The ads object the start scene would have made.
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

private:
    int m_timeline = -1;
};

}  // namespace loot_testing
