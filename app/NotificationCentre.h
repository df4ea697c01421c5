#pragma once

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// Toasts: short messages on a panel, one at a time, each for 3.5 s of real time, in the order they were asked
// for. A message that repeats the one on screen is counted on it instead of queued. Every subsystem reaches it
// through ShowMessage.
class NotificationCentre : public engine::Component {
public:
    static constexpr double kToastSeconds = 3.5;  // real time: toasts run on while the game is paused

    engine::Ref<engine::Text> Message;
    engine::Ref<engine::GameObject> Panel;
    engine::AudioClipRef messageCounterSFX;
    engine::Template AudioSourcePrefab;
    int sameMessageCount = 1;

    // The centre of the current scene, and its panel: a toast is up exactly while that panel is active.
    static inline engine::Ref<NotificationCentre> instance;
    static inline engine::Ref<engine::GameObject> staticPanel;
    // Texts waiting to be shown; kept across scene changes.
    static inline std::vector<std::string> MessagesRecieved;

    // The one toast entry of the game. In a scene without a centre (the start, loading and menu scenes) the call
    // is dropped: nothing is shown, then or later.
    static void ShowMessage(const std::string& text);

    void Awake() override;
    void OnDisable() override;

    void CheckForAnyMessagesInQueue();
    // The clip on a fresh AudioSourcePrefab object at the centre, heard the same everywhere.
    void PlayAudio2D(const engine::AudioClipRef& clip);

private:
    static bool ToastIsUp();
    engine::Routine DisplayMessage();
};
