#pragma once

#include <string>
#include <string_view>

// The attribution token events. Each is sent with one partner parameter (its name, the message) and mirrored at
// once by an analytics event of the same name.
class AttributionEventsManager {
public:
    enum class Milestone { FinishedTutorial, ReachLevel15, ReachLevel20, ReachLevel30 };

    // Event tokens of the configuration; read on first use.
    static std::string eventFinishedTutorial;
    static std::string eventReachLv15;
    static std::string eventReachLv20;
    static std::string eventReachLv30;

    static void CallCustomEvent(const std::string& token, const std::string& eventName, const std::string& text);
    // "User  " (two blanks) and the text: the partner value of every event.
    static std::string message(std::string_view text);

    // The attribution event of a milestone with its message, then its analytics mirror.
    static void SendMilestone(Milestone milestone);

private:
    static void LoadTokens();
};
