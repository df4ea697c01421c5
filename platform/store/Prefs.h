#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/SettingsBackend.h"

namespace engine {

// What a write did, for whoever watches the store (the runner's timeline). Valid during the call only.
struct PrefChange {
    enum class Kind { Set, Delete, DeleteAll };
    Kind kind;
    std::string_view key;            // empty for DeleteAll
    const PrefValue* value = nullptr;  // the new value, for Set only
};

// The game's settings: a static facade over the one current store. Main thread only.
// A read after a write sees the write at once; each write goes to disk at once (see SqliteStore).
class Prefs {
public:
    // A key that is missing, or stored as another type, gives the fallback.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    // The stored value whatever its type.
    static std::optional<PrefValue> Get(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void Set(std::string_view key, PrefValue value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // A flush point: retries any write that failed to reach the disk. True when everything is saved.
    // Inside a batch it waits for the batch and returns false.
    static bool Save();

    // Every key with its value, in key order.
    static PrefEntries Entries();

    // Installs the store every call goes to; null goes back to a fresh in-memory store.
    static void Use(std::shared_ptr<SettingsBackend> store);
    static std::shared_ptr<SettingsBackend> Current();

    // Called after every set, delete of an existing key and delete-all. Returns an id for RemoveListener.
    using Listener = std::function<void(const PrefChange&)>;
    static int OnWrite(Listener listener);
    static void RemoveListener(int id);

    // Every write while the outermost batch lives reaches the disk as one transaction, committed when it ends.
    // A batch inside another joins it. The batch stays with the store that was current when it began.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::shared_ptr<SettingsBackend> m_store;
    };
};

}  // namespace engine
