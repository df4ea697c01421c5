#pragma once

#include <string_view>

#include "platform/core/Engine.h"

// The remote-configuration start-up on its long-lived object. Scene changes wait until it is checked. The
// service calls come with the launch services; what exists here is the instance, the checked flag, the update
// pop-up it keeps up while an update is demanded, and the bound on a service that never answers.
class RemoteConfigInitial : public engine::Component {
public:
    static constexpr double kAnswerBoundSeconds = 10;

    static inline engine::Ref<RemoteConfigInitial> instance;

    // The update pop-up: while it is up an app update is demanded and scene changes stay blocked.
    engine::Ref<engine::GameObject> versionCheckObj;
    // The start-up has ended without demanding an update.
    bool ischecked = false;

    void Awake() override;
    void Start() override;

    // Past the bound without an answer the defaults hold and scene changes go on; never while an update is
    // demanded.
    void AnswerBoundReached();

private:
    bool UpdateDemanded() const { return versionCheckObj && versionCheckObj->activeInHierarchy(); }
    bool m_boundArmed = false;
};
