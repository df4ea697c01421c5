#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/LoadLevel.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "player/PlayerEvents.h"
#include "progression/PlayerLevelUpgradeSystem.h"
#include "progression/Shrine.h"
#include "tests/world/LootFixture.h"

namespace shrine_testing {

using engine::Prefs;
using Direction = LoadLevel::LoadLevelType;

// A level entered at once with its first shrine, on a save past every tutorial unless the test says otherwise,
// with rewarded ads that fill. The shrine's stored checkpoint puts the player beside it, in its trigger and facing
// it, so that its prompt shows.
class ShrineTest : public loot_testing::LootTest {
protected:
    Shrine* shrine = nullptr;

    ShrineTest() {
        for (std::string_view key : {"TutorialShowed", "TutorialDone", "ShrineTutorial", "TutorialDoneCustom"})
            Prefs::SetInt(key, 1);
        Prefs::SetInt("CurrentAttendanceForRewards", 15);
    }

    // Enters the level by the direction; the checkpoint key is stored first unless the test deleted it.
    void Enter(std::string_view level = "CreekGarden", Direction direction = Direction::None) {
        LoadLevel::loadLevelType = direction;
        StartLevel(level);
        shrine = ShrineOf("Shrine1");
        ASSERT_NE(shrine, nullptr);
    }
    void EnterAtCheckpoint(std::string_view level = "CreekGarden") {
        Prefs::SetInt(std::string(level) + "CurrentShrineIndex", 1);
        Enter(level);
    }
    // The main menu with its shrine, its wallet and the rewarded ads.
    void EnterMainMenu() {
        engine::ServiceOptions options;
        options.network = true;
        options.consent = engine::ConsentAnswer::Ok;
        options.mediation = engine::MediationStart::Ok;
        options.adsReady = true;
        services = std::make_unique<engine::Services>(engine->mainThread(), engine->clock(), engine::ScriptsFor(options));
        InstallGameServices(*services);
        Load("MainMenu");
        MakeAds();
        Frames(5);
        shrine = ShrineOf("MainMenuShrine");
        ASSERT_NE(shrine, nullptr);
    }
    Shrine* ShrineOf(std::string_view name) {
        engine::GameObject* object = Anywhere(name);
        return object ? object->GetComponent<Shrine>() : nullptr;
    }
    // Inactive objects included; the first of that name.
    engine::GameObject* Anywhere(std::string_view name) {
        engine::GameObject* found = nullptr;
        engine->ForEachObject([&](engine::GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        return found;
    }
    bool Shown(std::string_view name) {
        engine::GameObject* object = Anywhere(name);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(std::string_view name) {
        engine::GameObject* object = Anywhere(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    engine::Color ColourOf(std::string_view name) { return Anywhere(name)->GetComponent<engine::Text>()->color; }
    engine::Button& ButtonOf(std::string_view name) { return *Anywhere(name)->GetComponent<engine::Button>(); }
    static int Plays(std::string_view clip) {
        int n = 0;
        for (const auto& play : engine::AudioSystem::Get().plays()) n += play.clip == clip;
        return n;
    }
    // Analytics events of that name sent to the analytics service.
    int Analytics(std::string_view name) const {
        int n = 0;
        for (const auto& event : services->Analytics().Events()) n += event.name == name;
        return n;
    }
    engine::Vector3 PlayerAt() const { return player->transform().position(); }

    // Past the shrine's delayed start, taps its prompt and waits out the bow and the menu's fade.
    void OpenMenu() {
        RunSeconds(1.1);
        ASSERT_TRUE(Tap("ShrineButton"));
        RunSeconds(Shrine::kBowSeconds + 0.6);
        ASSERT_TRUE(Shown("ShrineMenu"));
    }
    void OpenTab(std::string_view tab) { ASSERT_TRUE(Tap(tab)) << tab; }
    // The level-up page reloads 0.5 s after its first showing.
    PlayerLevelUpgradeSystem& OpenLevelUpPage() {
        OpenTab("LevelUpgradeButton");
        RunSeconds(0.6);
        return *Anywhere("LevelUpgradePanel")->GetComponent<PlayerLevelUpgradeSystem>();
    }

    // The centre of an object's rectangle on the screen.
    engine::Vector2 CentreOf(std::string_view name) {
        auto rect = engine::RectOnScreen(*Anywhere(name));
        return rect ? engine::Vector2{rect->x + rect->width / 2, rect->y + rect->height / 2} : engine::Vector2{-1, -1};
    }
    // The tutorial hand is shown and points at the button: 80 units above its centre.
    bool HandOn(std::string_view button) {
        if (!Shown("ShrineTutorialHand")) return false;
        const engine::Vector2 hand = CentreOf("ShrineTutorialHand");
        const engine::Vector2 target = CentreOf(button);
        return std::abs(hand.x - target.x) < 0.5f && std::abs(hand.y - (target.y + 80)) < 0.5f;
    }
    void Hit(float damage = 5) { motor->TakeDamage(engine::DamageRecord(damage)); }
};

}  // namespace shrine_testing
