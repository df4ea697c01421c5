/*
 * Forwards each settings call to the current store and tells listeners about writes. The typed
 * setters all pass through Set, which stores the value before notifying, so a listener that reads
 * the key finds the new value. The store and the listeners sit in one shared state without a lock.
 * Listeners belong to that state and not to the store, so they stay registered when Use swaps it.
 */
#include "platform/store/Prefs.h"

#include <utility>
#include <vector>

#include "platform/store/MemoryStore.h"

namespace engine {

namespace {

struct PrefsState {
    std::shared_ptr<SettingsBackend> store;
    std::vector<std::pair<int, Prefs::Listener>> listeners;
    int nextListener = 1;
};

// Built on first use, so a call made during static initialisation still finds it ready.
PrefsState& State() {
    static PrefsState state;
    return state;
}

// Creates the in-memory store on demand, which is why Use can simply store a null pointer: the
// next call that needs a store makes an empty one.
SettingsBackend& Store() {
    PrefsState& state = State();
    if (!state.store) state.store = std::make_shared<MemoryStore>();
    return *state.store;
}

void Notify(const PrefChange& change) {
    PrefsState& state = State();
    if (state.listeners.empty()) return;
    // A listener may add or remove listeners: the change reaches the ones present when it was made.
    std::vector<Prefs::Listener> listeners;
    listeners.reserve(state.listeners.size());
    // Because the functions are copied, a listener removed by an earlier one still hears this
    // change, and one just added hears only later changes.
    for (const auto& entry : state.listeners) listeners.push_back(entry.second);
    for (const auto& listener : listeners) listener(change);
}

}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) { return Store().GetInt(key, fallback); }
float Prefs::GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
std::string Prefs::GetString(std::string_view key, std::string_view fallback) { return Store().GetString(key, fallback); }

std::optional<PrefValue> Prefs::Get(std::string_view key) {
    const PrefValue* value = Store().Find(key);
    if (!value) return std::nullopt;
    return *value;
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, PrefValue(value)); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, PrefValue(value)); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, PrefValue(std::string(value))); }

void Prefs::Set(std::string_view key, PrefValue value) {
    SettingsBackend& store = Store();
    store.Set(key, std::move(value));
    // Skips copying the value when nobody would see it.
    if (State().listeners.empty()) return;
    // Copied: a listener that writes again must not see the stored value change under it.
    PrefValue written = *store.Find(key);
    Notify(PrefChange{PrefChange::Kind::Set, key, &written});
}

bool Prefs::HasKey(std::string_view key) { return Store().Has(key); }

void Prefs::DeleteKey(std::string_view key) {
    if (Store().Delete(key)) Notify(PrefChange{PrefChange::Kind::Delete, key, nullptr});
}

// Notifies even if the store was already empty, unlike DeleteKey, which stays silent for a missing
// key.
void Prefs::DeleteAll() {
    Store().DeleteAll();
    Notify(PrefChange{PrefChange::Kind::DeleteAll, {}, nullptr});
}

bool Prefs::Save() { return Store().Flush(); }

PrefEntries Prefs::Entries() { return Store().Entries(); }

void Prefs::Use(std::shared_ptr<SettingsBackend> store) { State().store = std::move(store); }

std::shared_ptr<SettingsBackend> Prefs::Current() {
    // Called for its side effect: it fills in the fallback store, so the pointer returned below is
    // not null.
    Store();
    return State().store;
}

int Prefs::OnWrite(Listener listener) {
    PrefsState& state = State();
    // Ids count up from 1 and are not handed out again after a removal, so removing the same id
    // twice does not hit another listener.
    int id = state.nextListener++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Prefs::RemoveListener(int id) {
    std::erase_if(State().listeners, [id](const auto& entry) { return entry.first == id; });
}

// Holding the shared pointer keeps this store alive until the destructor commits, even if Use
// installs another one in between.
Prefs::Batch::Batch() : m_store(Current()) { m_store->BeginBatch(); }

Prefs::Batch::~Batch() { m_store->CommitBatch(); }

}  // namespace engine
