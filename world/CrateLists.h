#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The two stored lists of reward crates that the levels and the main menu share: the main list (the main
// menu's three crate slots) and the extra list (crates that did not fit, each discarded 30 minutes after it was
// added). Each list is a count and one text per entry; each extra entry has its discard instant beside it.
namespace crate_lists {

inline constexpr std::string_view kCommonRewardCrate = "CommonRewardCrate";
inline constexpr std::string_view kSpecialRewardCrate = "SpecialRewardCrate";
inline constexpr std::string_view kPremiumRewardCrate = "PremiumRewardCrate";

inline constexpr std::string_view kExtraCrateEndTime = "ExtraCrateEndTime";  // + the entry's index
inline constexpr int kMainListSlots = 3;
// Fixed: the main menu's sliders may show another span, an extra crate lasts this long.
inline constexpr double kExtraCrateSeconds = 30 * 60;

struct List {
    std::string_view count;        // the stored length
    std::string_view entryPrefix;  // + the entry's index: the stored kind
};
inline constexpr List kMainList{"RewardCratesListCount", "RewardCratesList_"};
inline constexpr List kExtraList{"ExtraRewardCratesListCount", "ExtraRewardCratesList_"};

// The picture index of a kind (0 common, 1 special, 2 premium); none for any other text.
std::optional<int> KindIndex(std::string_view crateName);

// The stored entries, or none when the count is missing. A count that is negative or above the entries stored
// loads the entries stored from 0 on, with a warning; a count below them ignores the rest.
std::optional<std::vector<std::string>> Load(const List& list, std::string_view owner);
// The count, then every entry.
void Save(const List& list, const std::vector<std::string>& entries);

std::string EndTimeKey(int index);

}  // namespace crate_lists
