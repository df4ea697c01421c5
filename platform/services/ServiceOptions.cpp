/*
 * Turns option names and values into fields of ServiceOptions. Options with fixed words use small
 * tables that both match the value and list the choices for the error text; free text and file
 * options refuse an empty value first. No value returned means success, and otherwise the result
 * is the error message, with the options left as they were.
 */
#include "platform/services/ServiceOptions.h"

#include <array>

#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace engine {

// This text is written by hand, not built from the tables below, so a changed name or choice has
// to be edited here too.
const std::string_view kServiceOptionsHelp =
    "Outside services (the defaults are what a phone without network sees):\n"
    "  --network on|off               network reachability and the connectivity probe (off)\n"
    "  --consent ok|fail|form|denied  consent update: succeeds with no form | fails | form shown and accepted |\n"
    "                                 form shown and refused (fail)\n"
    "  --mediation ok|fail|silent     ad mediation start completes | fails | never answers (fail)\n"
    "  --ads ready|none               rewarded, interstitial and app-open ads fill or not (none)\n"
    "  --reward granted|closed        a shown rewarded ad rewards, or closes without reward (granted)\n"
    "  --remote FILE                  remote configuration values, one 'key value' a line\n"
    "  --remote-fetch ok|fail|hang    remote fetch completes | fails with reason \"error\" | never answers (fail)\n"
    "  --notifications granted|denied the user's answer to the notification permission request (denied)\n"
    "  --opened-by TEXT               intent data of the notification that opened the app (none)\n";

namespace {

// Keep this list in step with the branches of ApplyServiceOption: a name with a branch but no
// entry here is denied by IsServiceOption.
constexpr std::array kNames{"--network", "--consent", "--mediation", "--ads", "--reward",
                            "--remote", "--remote-fetch", "--notifications", "--opened-by"};

// The match is exact and case-sensitive, so "ON" finds nothing. The optional keeps "no match"
// apart from a matched choice that is itself false.
template <class T, std::size_t N>
std::optional<T> Pick(std::string_view value, const std::array<std::pair<std::string_view, T>, N>& table) {
    for (const auto& [text, choice] : table)
        if (value == text) return choice;
    return std::nullopt;
}

// Joins the words in table order for error texts: the network table gives "on|off".
template <class T, std::size_t N>
std::string Choices(const std::array<std::pair<std::string_view, T>, N>& table) {
    std::string list;
    for (const auto& entry : table) list += Str(list.empty() ? "" : "|", entry.first);
    return list;
}

}  // namespace

bool IsServiceOption(std::string_view name) {
    for (const char* known : kNames)
        if (name == known) return true;
    return false;
}

// Keeps file order and repeated keys. When such a list is fetched by the scripted remote service,
// the last value of a repeated key holds.
std::vector<std::pair<std::string, std::string>> ParseRemoteValues(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> values;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Trimmed before the separator is sought, so indentation does not produce an empty key.
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const auto space = line.find_first_of(" \t");
        // Only the first gap separates: "title  Hello world" gives "title" and "Hello world". A
        // key alone gets an empty text and still counts as a value.
        if (space == std::string_view::npos) values.emplace_back(std::string(line), std::string());
        else values.emplace_back(std::string(line.substr(0, space)), std::string(Trim(line.substr(space))));
    }
    return values;
}

std::optional<std::string> ApplyServiceOption(ServiceOptions& options, std::string_view name, std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, bool>, 2> onOff{{{"on", true}, {"off", false}}};
    static constexpr std::array<std::pair<std::string_view, ConsentAnswer>, 4> consent{
        {{"ok", ConsentAnswer::Ok}, {"fail", ConsentAnswer::Fail}, {"form", ConsentAnswer::Form},
         {"denied", ConsentAnswer::Denied}}};
    static constexpr std::array<std::pair<std::string_view, MediationStart>, 3> mediation{
        {{"ok", MediationStart::Ok}, {"fail", MediationStart::Fail}, {"silent", MediationStart::Silent}}};
    static constexpr std::array<std::pair<std::string_view, bool>, 2> ads{{{"ready", true}, {"none", false}}};
    static constexpr std::array<std::pair<std::string_view, bool>, 2> reward{{{"granted", true}, {"closed", false}}};
    static constexpr std::array<std::pair<std::string_view, RemoteFetch>, 3> fetch{
        {{"ok", RemoteFetch::Ok}, {"fail", RemoteFetch::Fail}, {"hang", RemoteFetch::Hang}}};
    static constexpr std::array<std::pair<std::string_view, bool>, 2> permission{
        {{"granted", true}, {"denied", false}}};

    // Shared by every option with fixed words. The table's choice type must be assignable to the
    // field, which is written only on a match; "--ads" with "yes" gives "--ads: 'yes' is not one
    // of ready|none".
    auto choose = [&](auto& field, const auto& table) -> std::optional<std::string> {
        // This tests whether a word matched, not the choice itself, so "off" still enters the
        // branch and stores false.
        if (auto choice = Pick(value, table)) {
            field = *choice;
            return std::nullopt;
        }
        return Str(name, ": '", value, "' is not one of ", Choices(table));
    };

    if (name == "--network") return choose(options.network, onOff);
    if (name == "--consent") return choose(options.consent, consent);
    if (name == "--mediation") return choose(options.mediation, mediation);
    if (name == "--ads") return choose(options.adsReady, ads);
    if (name == "--reward") return choose(options.rewardGranted, reward);
    if (name == "--remote-fetch") return choose(options.remoteFetch, fetch);
    if (name == "--notifications") return choose(options.notificationsGranted, permission);
    if (name == "--opened-by") {
        // Any other text is taken as it stands, without trimming.
        if (value.empty()) return Str(name, ": needs the intent text");
        options.openedBy = std::string(value);
        return std::nullopt;
    }
    if (name == "--remote") {
        if (value.empty()) return Str(name, ": needs a file of 'key value' lines");
        const FileText file = ReadFileText(std::string(value));
        // Returns before either field is touched, so a failed read keeps the file name and values
        // of an earlier "--remote" together.
        if (!file.ok()) return Str(name, ": cannot read '", value, "' (", file.error, ")");
        options.remoteFile = std::string(value);
        // Replaces the list, so a second "--remote" drops the values of the first. The file is
        // read here once, and remoteFetch keeps its own setting: giving a file does not by itself
        // make the fetch succeed.
        options.remoteValues = ParseRemoteValues(file.text);
        return std::nullopt;
    }
    // Reached only by a name without a branch above; callers can ask IsServiceOption first.
    return Str("unknown service option '", name, "'");
}

}  // namespace engine
