/*
 * Reports player milestones twice: first as an attribution event under a configured token, then as
 * an analytics event of the same name. SendMilestone has LoadTokens fill the static token strings
 * that are still empty, then takes the milestone's row from EventOf and sends it. EventOf is the
 * one table that ties a milestone to its name, text and token, so loading and sending cannot
 * disagree about them.
 */
#include "app/services/AttributionEventsManager.h"

#include "app/GameServices.h"
#include "platform/core/Log.h"

using engine::Log;

std::string AttributionEventsManager::eventFinishedTutorial;
std::string AttributionEventsManager::eventReachLv15;
std::string AttributionEventsManager::eventReachLv20;
std::string AttributionEventsManager::eventReachLv30;

namespace {

struct MilestoneEvent {
    const char* name;
    const char* text;
    // Points at the static string itself, so what LoadTokens writes through one row is seen by the
    // next EventOf call.
    std::string* token;
};

MilestoneEvent EventOf(AttributionEventsManager::Milestone milestone) {
    using M = AttributionEventsManager::Milestone;
    switch (milestone) {
        case M::FinishedTutorial:
            return {"finish_tutorial", "finishes the tutorial.", &AttributionEventsManager::eventFinishedTutorial};
        case M::ReachLevel15: return {"reach_level15", "gets to level 15", &AttributionEventsManager::eventReachLv15};
        case M::ReachLevel20: return {"reach_level20", "gets to level 20", &AttributionEventsManager::eventReachLv20};
        case M::ReachLevel30: return {"reach_level30", "gets to level 30", &AttributionEventsManager::eventReachLv30};
    }
    // Reached only by a value outside the enumerators, which is then treated as the finished
    // tutorial.
    return {"finish_tutorial", "finishes the tutorial.", &AttributionEventsManager::eventFinishedTutorial};
}

}  // namespace

std::string AttributionEventsManager::message(std::string_view text) { return engine::Str("User  ", text); }

void AttributionEventsManager::CallCustomEvent(const std::string& token, const std::string& eventName,
                                               const std::string& text) {
    GameServices().Attribution().TrackEvent({token, eventName, text});
    Log::Info("Attribution event ", token, " ", eventName, ": ", text);
}

void AttributionEventsManager::LoadTokens() {
    const engine::ServiceConfig& config = GameServices().Config();
    // A new milestone has to be listed here as well as in EventOf, or its token is not loaded.
    for (auto milestone : {Milestone::FinishedTutorial, Milestone::ReachLevel15, Milestone::ReachLevel20,
                           Milestone::ReachLevel30}) {
        const MilestoneEvent event = EventOf(milestone);
        // A filled token is kept; one that came back empty is asked for again at the next
        // milestone.
        if (event.token->empty()) *event.token = config.Get(engine::service_keys::AttributionEvent(event.name));
    }
}

void AttributionEventsManager::SendMilestone(Milestone milestone) {
    LoadTokens();
    const MilestoneEvent event = EventOf(milestone);
    CallCustomEvent(*event.token, event.name, message(event.text));
    GameServices().Analytics().LogEvent(event.name);
}
