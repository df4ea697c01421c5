#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameServices.h"
#include "app/MainMenuScript.h"
#include "app/services/NotificationsManager.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/Timeline.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Tap.h"
#include "support/RecordingStore.h"
#include "tests/app/GameFixture.h"
#include "tests/app/services/LaunchFixture.h"
#include "world/AttendanceRewards.h"
#include "world/DailyRewardsScript.h"
#include "world/FreeRewardsScript.h"
#include "world/RewardCratesManager.h"
#include "world/StoredEndTime.h"

namespace menu_rewards_testing {

using engine::Prefs;
using loot::LootItems;

// The main menu on the test's store, with the services a launch leaves behind (the ads object and the
// notifications manager, outliving the menu), scripted online with ads that fill unless a test says not.
class MenuRewardsTest : public game_testing::GameTest {
protected:
    // The engine's clock, which the services hold on to, moved by hand: it follows the frames and the
    // background from wherever it was set.
    class MovableClock final : public engine::Clock {
    public:
        explicit MovableClock(const engine::Engine& e) : m_engine(e) {}
        engine::DateTime UtcNow() const override {
            return *m_start.AddSeconds(m_engine.clocks().realtime + m_shift);
        }
        int LocalOffsetMinutes() const override { return m_offset; }
        void Set(engine::DateTime utc, int localOffsetMinutes) {
            m_shift = utc.SecondsSince(m_start) - m_engine.clocks().realtime;
            m_offset = localOffsetMinutes;
        }

    private:
        const engine::Engine& m_engine;
        engine::DateTime m_start = engine::EngineSettings{}.clockStartUtc;
        double m_shift = 0;
        int m_offset = 0;
    };

    MenuRewardsTest() {
        auto clock = std::make_unique<MovableClock>(*engine);
        m_clock = clock.get();
        engine->SetClock(std::move(clock));
    }
    ~MenuRewardsTest() override {
        engine::Timeline::RemoveListener(m_timeline);
        if (services) services->JoinWorkers();
        engine.reset();
        UninstallGameServices();
    }

    void StartServices(bool adsFill = true) {
        engine::ServiceOptions options;
        options.network = true;
        options.consent = engine::ConsentAnswer::Ok;
        options.mediation = engine::MediationStart::Ok;
        options.adsReady = adsFill;
        services = std::make_unique<engine::Services>(engine->mainThread(), engine->clock(), engine::ScriptsFor(options));
        engine::Engine* e = engine.get();
        services->SetApplicationPause([e](bool paused) { e->SetApplicationPaused(paused); });
        InstallGameServices(*services);
        m_timeline = engine::Timeline::AddListener([this](std::string_view category, std::string_view text) {
            notes.push_back({engine->clocks().realtime, std::string(category) + " " + std::string(text)});
        });
        MakeLaunchObjects();
        Frames(2);
    }

    // As a player who has seen the calendar: no day is due.
    static void CalendarDone() { Prefs::SetInt("CurrentAttendanceForRewards", 15); }

    // The main menu on the stored save, past its first frame. A second call reopens it, as a later launch does.
    void EnterMenu() {
        if (!services) StartServices();
        Load("MainMenu");
        Frames(1);
        rewards = engine->Find("MainMenuRewards");
        ASSERT_NE(rewards, nullptr);
        menu = rewards->GetComponent<MainMenuScript>();
        crates = rewards->GetComponent<RewardCratesManager>();
        attendance = rewards->GetComponent<AttendanceRewards>();
        free = rewards->GetComponent<FreeRewardsScript>();
        daily = rewards->GetComponent<DailyRewardsScript>();
    }

    // From now on the clock reads `utc`, and runs on with the frames.
    void SetClockTo(engine::DateTime utc, int localOffsetMinutes = 0) { m_clock->Set(utc, localOffsetMinutes); }
    engine::DateTime Now() const { return engine->clock().UtcNow(); }
    engine::DateTime In(double seconds) const { return *Now().AddSeconds(seconds); }
    // The clock moved by `seconds` (back when negative), as a later launch with another clock sees it.
    void MoveClock(double seconds) { SetClockTo(In(seconds)); }

    // The seconds from now to the instant stored under the key.
    double StoredSecondsAhead(std::string_view key) const { return stored_end_time::Read(key).SecondsSince(Now()); }

    // Whether a toast of that text was shown (alone or counted, "text x 2") or waits in the queue.
    bool Toasted(std::string_view text) const {
        const std::string shown = "toast " + std::string(text);
        for (const auto& [time, note] : notes)
            if (note == shown || note.starts_with(shown + " x ")) return true;
        for (const auto& queued : NotificationCentre::MessagesRecieved)
            if (queued == text) return true;
        return false;
    }
    // The toasts shown so far, in order, as the toast centre showed them.
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> texts;
        for (const auto& [time, note] : notes)
            if (note.starts_with("toast ")) texts.push_back(note.substr(6));
        return texts;
    }
    static int Plays(std::string_view clip) {
        int count = 0;
        for (const auto& play : engine::AudioSystem::Get().plays()) count += play.clip == clip;
        return count;
    }
    static int ErrorSounds() { return Plays("ErrorSFX"); }

    // The scheduled reminder of that intent ("attendance_reward", "daily_reward"), if any.
    std::optional<engine::ScheduledNotification> Reminder(std::string_view intent) const {
        for (const auto& s : services->Notifications().Schedule())
            if (s.notification.intentData == intent) return s;
        return std::nullopt;
    }

    // A tap near the screen's bottom left corner, beside every panel; true when a button took it.
    bool TapBesideThePanels() {
        auto outcome = engine::QueueTap({40, 40});
        engine->Step();
        return outcome->done && outcome->clicked;
    }

    // Inactive objects too.
    std::string TextOf(std::string_view name) {
        engine::Text* text = nullptr;
        engine->ForEachObject([&](engine::GameObject& o) {
            if (!text && o.name() == name) text = o.GetComponent<engine::Text>();
        });
        return text ? text->text : "(no such text)";
    }
    bool Shown(std::string_view name) {
        bool shown = false;
        engine->ForEachObject([&](engine::GameObject& o) {
            if (o.name() == name) shown = shown || o.activeInHierarchy();
        });
        return shown;
    }
    bool Usable(std::string_view name) {
        engine::GameObject* object = engine->Find(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->IsInteractable();
    }

    // The writes from now on go to a recording store holding what the test's store holds.
    testing_support::RecordingStore& Record() {
        recording = std::make_shared<testing_support::RecordingStore>();
        for (const auto& [key, value] : Prefs::Entries()) recording->Set(key, value);
        Prefs::Use(recording);
        return *recording;
    }
    // The writes since `from` came in one transaction of their own.
    void OneTransaction(std::size_t from) {
        const std::vector<int> seen = recording->Since(from);
        ASSERT_EQ(seen.size(), 1u) << "writes came in " << seen.size() << " runs";
        EXPECT_NE(seen[0], 0) << "outside any transaction";
    }

    std::unique_ptr<engine::Services> services;
    std::shared_ptr<testing_support::RecordingStore> recording = std::make_shared<testing_support::RecordingStore>();
    std::vector<std::pair<double, std::string>> notes;
    engine::GameObject* rewards = nullptr;
    MainMenuScript* menu = nullptr;
    RewardCratesManager* crates = nullptr;
    AttendanceRewards* attendance = nullptr;
    FreeRewardsScript* free = nullptr;
    DailyRewardsScript* daily = nullptr;

private:
    void MakeLaunchObjects() {
        engine->DontDestroyOnLoad(*launch_testing::MakeAds().object);
        engine::GameObject& notifications = Object("NotificationsManager");
        notifications.AddComponent<NotificationsManager>();
        engine->DontDestroyOnLoad(notifications);
    }

    MovableClock* m_clock = nullptr;
    int m_timeline = -1;
};

}  // namespace menu_rewards_testing
