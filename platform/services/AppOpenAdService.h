#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/ServiceCore.h"

namespace engine {

struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

// One loaded app-open ad. Its events come as jobs of the main-thread queue. Shown, it runs as on a phone:
//   the delivery after Show:   presented -> impression -> paid -> application pause(true)
//   the ad's frames later:     application pause(false) -> dismissed
// An ad is good for one show and for four hours after its load; past that, or a second time, Show ends in
// failed-to-present.
class AppOpenAd {
public:
    static constexpr double kLifetimeSeconds = 4 * 3600.0;

    virtual ~AppOpenAd() = default;

    std::function<void()> onDismissed;
    std::function<void(const ServiceError&)> onFailedToPresent;
    std::function<void()> onPresented;
    std::function<void()> onImpression;
    std::function<void(const AdValue&)> onPaid;

    virtual void Show() = 0;
    virtual const std::string& UnitId() const = 0;
    virtual DateTime LoadedAtUtc() const = 0;
    virtual bool IsExpired() const = 0;
};

using AppOpenLoadCallback =
    std::function<void(std::shared_ptr<AppOpenAd> ad, const std::optional<ServiceError>& error)>;

// The app-open ad SDK.
class AppOpenAdService {
public:
    virtual ~AppOpenAdService() = default;
    // Events of this SDK always arrive through the main-thread queue; the switch is kept for the record.
    virtual void SetRaiseEventsOnMainThread(bool onMainThread) = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Exactly one of ad and error is set.
    virtual void Load(const std::string& unitId, AppOpenLoadCallback onLoaded) = 0;
};

struct AppOpenScript {
    bool fill = false;
    int adFrames = 1;  // deliveries a shown ad stays up before it is dismissed
    AdValue paid{"USD", 4200};
    AnswerTiming timing;
};

class ScriptedAppOpenAdService : public AppOpenAdService {
public:
    explicit ScriptedAppOpenAdService(ServiceContext& context, AppOpenScript script = {});

    void SetRaiseEventsOnMainThread(bool onMainThread) override;
    void Initialize(std::function<void()> onInitialized) override;
    void Load(const std::string& unitId, AppOpenLoadCallback onLoaded) override;

    AppOpenScript& Script() { return m_script; }

private:
    ServiceCore m_core;
    AppOpenScript m_script;
};

// A phone without network: the SDK starts (it needs no network for that) and every load fails.
class OfflineAppOpenAdService final : public ScriptedAppOpenAdService {
public:
    explicit OfflineAppOpenAdService(ServiceContext& context) : ScriptedAppOpenAdService(context, AppOpenScript{}) {}
};

}  // namespace engine
