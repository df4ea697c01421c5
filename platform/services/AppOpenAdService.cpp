/*
 * Plays an app-open ad SDK from a script: Load answers with an ad or a no-fill error, and the ad's
 * Show then runs the presentation through further answers. An ad carries its own copies of the
 * script's timing, frame count and paid value, and watches its service through a weak token. Its
 * handlers are read when an answer is delivered, so they can be attached after the load.
 */
#include "platform/services/AppOpenAdService.h"

#include "platform/core/Log.h"

namespace engine {

namespace {

// Has to be owned by a shared_ptr, because Show calls shared_from_this, which throws
// std::bad_weak_ptr otherwise.
class ScriptedAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<ScriptedAppOpenAd> {
public:
    ScriptedAppOpenAd(const ServiceCore& core, std::string unitId, DateTime loadedAt, const AppOpenScript& script)
        : m_context(core.Context()), m_service(core.Token()), m_unitId(std::move(unitId)), m_loadedAt(loadedAt),
          m_timing(script.timing), m_adFrames(script.adFrames), m_paid(script.paid) {}

    void Show() override {
        // The locked token is held until Show returns, and the check comes before the first use of
        // m_context.
        const auto service = m_service.lock();
        if (!service) {
            Log::Warning("App-open ad shown after its service has gone; ignored.");
            return;
        }
        m_context.Recorder().Record("appopen", Str("show (unit=", m_unitId, ")"));
        std::optional<ServiceError> refusal;
        // The used check wins over expiry: an ad refused as expired with code 4 is refused with
        // code 3 the next time, since the refused try counts as its one show.
        if (m_used) refusal = ServiceError{3, "The ad has already been shown."};
        else if (IsExpired()) refusal = ServiceError{4, "The ad has expired."};
        m_used = true;
        // A shown ad is held by the SDK until it is dismissed, even if the game lets go of it meanwhile: the
        // resume after it must come.
        auto self = shared_from_this();
        if (refusal) {
            m_context.Answer(m_timing, m_service,
                             [self, error = *refusal] { RaiseCallback(self->onFailedToPresent, error); });
            return;
        }
        m_context.Answer(m_timing, m_service, [self] {
            RaiseCallback(self->onPresented);
            RaiseCallback(self->onImpression);
            RaiseCallback(self->onPaid, self->m_paid);
            self->m_context.ApplicationPause(true);
            // Scheduled from inside the first answer, so the frames count from the presentation
            // and pause(false) cannot come before pause(true).
            self->m_context.Answer(AnswerTiming{self->m_adFrames, 0, false}, self->m_service, [self] {
                self->m_context.ApplicationPause(false);
                RaiseCallback(self->onDismissed);
            });
        });
    }

    const std::string& UnitId() const override { return m_unitId; }
    DateTime LoadedAtUtc() const override { return m_loadedAt; }
    // Exactly four hours already counts as expired: at 14399 s the ad can still be shown, at 14400
    // s it cannot.
    bool IsExpired() const override { return m_context.UtcNow().SecondsSince(m_loadedAt) >= kLifetimeSeconds; }

private:
    ServiceContext& m_context;
    std::weak_ptr<const void> m_service;
    std::string m_unitId;
    DateTime m_loadedAt;
    AnswerTiming m_timing;
    int m_adFrames;
    AdValue m_paid;
    bool m_used = false;
};

}  // namespace

ScriptedAppOpenAdService::ScriptedAppOpenAdService(ServiceContext& context, AppOpenScript script)
    : m_core(context, "appopen"), m_script(std::move(script)) {}

void ScriptedAppOpenAdService::SetRaiseEventsOnMainThread(bool onMainThread) {
    m_core.Record(Str("raise events on main thread (", onMainThread ? 1 : 0, ")"));
}

void ScriptedAppOpenAdService::Initialize(std::function<void()> onInitialized) {
    m_core.Record("initialize");
    m_core.Answer(m_script.timing, [onInitialized = std::move(onInitialized)] { RaiseCallback(onInitialized); });
}

void ScriptedAppOpenAdService::Load(const std::string& unitId, AppOpenLoadCallback onLoaded) {
    m_core.Record(Str("load (unit=", unitId, ")"));
    // A copy, so later changes through Script() leave a load already under way alone.
    const AppOpenScript script = m_script;
    m_core.Answer(script.timing, [this, script, unitId, onLoaded = std::move(onLoaded)] {
        if (!script.fill) {
            RaiseCallback(onLoaded, std::shared_ptr<AppOpenAd>(),
                          std::optional<ServiceError>(ServiceError{3, "No fill."}));
            return;
        }
        // The load time is taken when the answer is delivered, so the wait for the load does not
        // use up the ad's lifetime.
        auto ad = std::make_shared<ScriptedAppOpenAd>(m_core, unitId, m_core.Context().UtcNow(), script);
        RaiseCallback(onLoaded, std::shared_ptr<AppOpenAd>(std::move(ad)), std::optional<ServiceError>());
    });
}

}  // namespace engine
