/*
 * Keeps each crate list as a count key plus one numbered key per entry, so both loading and saving
 * have to keep the two in step.
 */
#include "world/CrateLists.h"

#include "app/StoredValues.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

using engine::Prefs;

namespace crate_lists {

namespace {

std::string EntryKey(const List& list, int index) { return engine::Str(list.entryPrefix, index); }

}  // namespace

std::optional<int> KindIndex(std::string_view crateName) {
    if (crateName == kCommonRewardCrate) return 0;
    if (crateName == kSpecialRewardCrate) return 1;
    if (crateName == kPremiumRewardCrate) return 2;
    return std::nullopt;
}

// Reading stops at the first gap: with a count of 3 and only entries 0 and 2 stored, just entry 0
// is loaded and the mismatch is logged.
std::optional<std::vector<std::string>> Load(const List& list, std::string_view owner) {
    if (!Prefs::HasKey(list.count)) return std::nullopt;
    const int count = stored_values::Int(owner, list.count, 0);
    std::vector<std::string> entries;
    // Entries are read from 0 while they are stored; a count beyond them would make up empty crates.
    for (int i = 0; (count < 0 || i < count) && Prefs::HasKey(EntryKey(list, i)); ++i)
        entries.push_back(Prefs::GetString(EntryKey(list, i)));
    if (count < 0 || int(entries.size()) < count)
        engine::Log::Warning(owner, ": stored \"", list.count, "\" ", count, " does not match the ", entries.size(),
                             " entries stored; those are loaded");
    return entries;
}

// Entries past the new length are not deleted. After shrinking from 3 to 2, entry 2 stays stored,
// but the count of 2 keeps Load from reaching it.
void Save(const List& list, const std::vector<std::string>& entries) {
    Prefs::SetInt(list.count, int(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) Prefs::SetString(EntryKey(list, int(i)), entries[i]);
}

std::string EndTimeKey(int index) { return engine::Str(kExtraCrateEndTime, index); }

}  // namespace crate_lists
