/*
 * Feeds short texts through a static queue to one panel. ShowMessage counts a repeat on the toast
 * that is up or queues the text, and starts the queue itself only when no toast is up.
 * DisplayMessage shows the front text, waits, hides the panel and then checks the queue again, so
 * one toast leads to the next until none waits. Awake has to run first, since it sets the instance
 * and panel that the static code reads.
 */
#include "app/NotificationCentre.h"

#include "platform/core/Timeline.h"

using engine::Str;

bool NotificationCentre::ToastIsUp() { return staticPanel && staticPanel->activeSelf(); }

void NotificationCentre::ShowMessage(const std::string& text) {
    NotificationCentre* centre = instance.get();
    if (!centre) {
        // Kept, the text would be taken for a repeat of itself by the next scene's first toast and dropped.
        engine::Log::Info("No toast centre in this scene: \"", text, "\" is not shown.");
        return;
    }
    if (ToastIsUp() && centre->Message && centre->Message->text.find(text) != std::string::npos) {
        ++centre->sameMessageCount;
        // The count starts at 1 and is raised first, so the first repeat of "Saved" reads "Saved x
        // 2". The original text stays inside the new one, so the next repeat is still found.
        centre->Message->text = Str(text, " x ", centre->sameMessageCount);
        engine::Timeline::Emit("toast", centre->Message->text);
        centre->PlayAudio2D(centre->messageCounterSFX);
        return;  // the toast keeps its own end time
    }
    // Only the newest waiting text is compared, so A, B, A queues all three.
    if (!MessagesRecieved.empty() && MessagesRecieved.back().find(text) != std::string::npos) return;
    MessagesRecieved.push_back(text);
    // With a toast up nothing is started here: DisplayMessage picks the text up when that toast
    // ends.
    if (!ToastIsUp()) centre->CheckForAnyMessagesInQueue();
}

void NotificationCentre::Awake() {
    if (Panel) Panel->SetActive(false);
    instance = this;
    staticPanel = Panel;
}

void NotificationCentre::OnDisable() {
    if (Panel) Panel->SetActive(false);
}

void NotificationCentre::CheckForAnyMessagesInQueue() {
    if (!MessagesRecieved.empty()) StartRoutine(DisplayMessage());
}

engine::Routine NotificationCentre::DisplayMessage() {
    if (MessagesRecieved.empty()) co_return;
    if (!Message || !Panel) {
        engine::Log::Warning(!Message ? "Message is missing." : "Panel is missing.");
        co_return;
    }
    Message->text = MessagesRecieved.front();
    MessagesRecieved.erase(MessagesRecieved.begin());
    Panel->SetActive(true);
    engine::Timeline::Emit("toast", Message->text);
    co_await engine::RealSeconds(kToastSeconds);
    if (Panel) Panel->SetActive(false);
    if (Message) Message->text.clear();
    // Back to 1 for the next toast, whose first repeat must read "x 2" again.
    sameMessageCount = 1;
    CheckForAnyMessagesInQueue();
}

void NotificationCentre::PlayAudio2D(const engine::AudioClipRef& clip) {
    if (!clip) {
        engine::Log::Warning("messageCounterSFX is missing.");
        return;
    }
    if (!AudioSourcePrefab) {
        engine::Log::Warning("AudioSourcePrefab is missing.");
        return;
    }
    // The object is left to remove itself once its sound is over.
    engine::GameObject* made =
        engine::Instantiate(AudioSourcePrefab, transform().position(), engine::Quaternion::Identity());
    auto* source = made ? made->GetComponentInChildren<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::Log::Warning("AudioSource is missing on AudioSourcePrefab.");
        return;
    }
    source->SetSpatialBlend(0);
    source->clip = clip;
    source->Play();
}
