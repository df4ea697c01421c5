#include "app/RemoteConfigInitial.h"

void RemoteConfigInitial::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void RemoteConfigInitial::Start() {
    // Once per launch: the component lives for the whole run, so a later change never waits again.
    if (m_boundArmed) return;
    m_boundArmed = true;
    InvokeRealtime(kAnswerBoundSeconds, [this] { AnswerBoundReached(); });
}

void RemoteConfigInitial::AnswerBoundReached() {
    if (ischecked) return;
    if (UpdateDemanded()) {
        engine::Log::Warning("RemoteConfigInitial: no answer within ", kAnswerBoundSeconds,
                             " s while an app update is demanded; scene changes stay blocked");
        return;
    }
    engine::Log::Warning("RemoteConfigInitial: no answer within ", kAnswerBoundSeconds,
                         " s; going on with the default values");
    ischecked = true;
}
