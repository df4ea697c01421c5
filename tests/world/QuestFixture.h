#pragma once

#include <functional>
#include <string>

#include "platform/controller/MeleeInput.h"
#include "platform/physics/Rigidbody.h"
#include "player/HUDController.h"
#include "scenes/world/QuestScenes.h"
#include "tests/world/LootFixture.h"
#include "world/GateOpenQuest.h"
#include "world/GateOpenSystem.h"
#include "world/NPC.h"
#include "world/StoryScrolll.h"
#include "world/SystemTimeBasedInteraction.h"
#include "world/TaguchiSenseiDialogues.h"

namespace quest_testing {

using engine::Prefs;
using engine::Vector3;

// A level with its player, HUD, toasts and filling ads, bare of its own interactables; the tests build theirs as
// the scenes do. The player stands still at the origin facing +z, unmoved by physics unless a test says so.
class QuestTest : public loot_testing::LootTest {
protected:
    void SetUp() override {
        StartLevel(Level());
        // The level's first shrine stands just ahead and answers the interact input too.
        if (engine::GameObject* shrine = engine->Find("Shrine1")) engine::Destroy(shrine);
        player->GetComponent<engine::Rigidbody>()->isKinematic = true;
        PutPlayer({0, 0, 0});
        Face({0, 0, 1});
        hud = HUDController::instance.get();
        input = player->GetComponent<engine::MeleeInput>();
    }

    virtual std::string Level() const { return "LegacyDungeon"; }

    // Builds objects as a scene would, so that their creation sees their fields, and lets them start.
    template <class T>
    T& Built(const std::function<T&()>& build) {
        T* made = nullptr;
        engine->Build([&] { made = &build(); });
        Frames(1);
        return *made;
    }
    GateOpenSystem& Gate(quest_scenes::GateLayout layout) {
        return Built<GateOpenSystem>([&]() -> GateOpenSystem& { return quest_scenes::BuildGate(layout); });
    }
    // A gate 2 m ahead across the way, crossed along +z.
    static quest_scenes::GateLayout AheadLayout(const std::string& name = "TestGate") {
        quest_scenes::GateLayout layout;
        layout.name = name;
        layout.position = {0, 0, 2};
        return layout;
    }
    // The remote switch of the interstitials.
    void InterstitialsOn() {
        services->RemoteConfig().SetDefaults({{"RQT527_interstitial", true}}, [] {});
    }
    // The interstitials asked for: each ask finds out whether one is ready.
    int Interstitials() const {
        int asks = 0;
        for (const std::string& line : services->Recorder().Lines()) asks += line.find("interstitial ready") != std::string::npos;
        return asks;
    }

    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    std::string TextOf(const engine::Ref<engine::Text>& text) const { return text ? text->text : "<none>"; }
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        auto outcome = engine::QueueTapOn(button->gameObject());
        engine->Step();
        ASSERT_TRUE(outcome->clicked) << outcome->reason;
    }
    using LootTest::Tap;

    HUDController* hud = nullptr;
    engine::MeleeInput* input = nullptr;
};

}  // namespace quest_testing
