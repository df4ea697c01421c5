#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/AdMediationService.h"
#include "platform/services/ConsentService.h"
#include "platform/services/RemoteConfigService.h"

namespace engine {

// How the outside services answer a run. The defaults are what a phone without network sees.
struct ServiceOptions {
    bool network = false;                                   // --network on|off
    ConsentAnswer consent = ConsentAnswer::Fail;            // --consent ok|fail|form|denied
    MediationStart mediation = MediationStart::Fail;        // --mediation ok|fail|silent
    bool adsReady = false;                                  // --ads ready|none
    bool rewardGranted = true;                              // --reward granted|closed
    std::string remoteFile;                                 // --remote FILE
    std::vector<std::pair<std::string, std::string>> remoteValues;  // read from it
    RemoteFetch remoteFetch = RemoteFetch::Fail;            // --remote-fetch ok|fail|hang
    bool notificationsGranted = false;                      // --notifications granted|denied
    std::optional<std::string> openedBy;                    // --opened-by TEXT
};

// Whether `name` ("--network", ...) is one of the service options; each takes one value.
bool IsServiceOption(std::string_view name);

// Applies one option; returns an error text for an unknown option or a bad value, and then leaves `options`
// unchanged. `--remote` reads its file here, so a file that cannot be read is an error of the option.
std::optional<std::string> ApplyServiceOption(ServiceOptions& options, std::string_view name, std::string_view value);

// `key value` lines: the key is the first word, the value the rest of the line, trimmed (a lone key has an empty
// value). Blank lines and lines starting with '#' are skipped.
std::vector<std::pair<std::string, std::string>> ParseRemoteValues(std::string_view text);

// The runner's --help text of these options.
extern const std::string_view kServiceOptionsHelp;

}  // namespace engine
