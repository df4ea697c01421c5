#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/PrefValue.h"

namespace engine {

using PrefEntries = std::vector<std::pair<std::string, PrefValue>>;

// Where settings live. Every implementation answers reads from memory, so a read costs a map look-up; a write
// is visible to the next read at once, whatever happens to it on the way to disk. Main thread only.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    // The stored value, or null. The pointer is good until the next write.
    virtual const PrefValue* Find(std::string_view key) const = 0;
    virtual void Set(std::string_view key, PrefValue value) = 0;
    // False when there was no such key.
    virtual bool Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes between the outermost begin and its commit reach the disk together or not at all. Nested pairs
    // join the outer one.
    virtual void BeginBatch() = 0;
    virtual void CommitBatch() = 0;

    // Retries whatever did not reach the disk yet (a failed write, a failed batch). True when everything
    // written so far is saved. Inside a batch nothing is flushed: the batch decides.
    virtual bool Flush() = 0;

    // Every key with its value, in key order (byte order of the UTF-8 text).
    virtual PrefEntries Entries() const = 0;

    // Typed reads: a missing key, or one stored as another type, gives the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, PrefValue(value)); }
    void SetFloat(std::string_view key, float value) { Set(key, PrefValue(value)); }
    void SetString(std::string_view key, std::string_view value) { Set(key, PrefValue(std::string(value))); }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

protected:
    using Map = std::map<std::string, PrefValue, std::less<>>;
    static PrefEntries EntriesOf(const Map& map) { return PrefEntries(map.begin(), map.end()); }
};

}  // namespace engine
