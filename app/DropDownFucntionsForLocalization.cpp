/*
 * Ties a dropdown to the current language and keeps the chosen index in the store. Start restores
 * the index, applies that option's text as the language and only then listens for changes. Later
 * changes take the same path through ApplySelected and SetLanguage.
 */
#include "app/DropDownFucntionsForLocalization.h"

#include "platform/localization/Localization.h"
#include "platform/store/Prefs.h"

using engine::Prefs;

void DropDownFucntionsForLocalization::Awake() {
    if (!dropdown) dropdown = GetComponent<engine::Dropdown>();
}

void DropDownFucntionsForLocalization::Start() {
    if (!dropdown) {
        engine::Log::Warning("DropDownFucntionsForLocalization: Dropdown is missing on ", name(), ".");
        return;
    }
    const int options = int(dropdown->options().size());
    if (options == 0) {
        engine::Log::Warning("DropDownFucntionsForLocalization: the dropdown on ", name(), " has no languages.");
        return;
    }
    int index = Prefs::GetInt(kCurrentLanguageIndex);
    // With 5 options the valid indexes are 0 to 4, so a stored 5 falls back to 0; ApplySelected
    // then writes the 0 back to the store.
    if (index < 0 || index >= options) {
        engine::Log::Warning("DropDownFucntionsForLocalization: stored \"", kCurrentLanguageIndex, "\" ", index,
                             " names no option; the first one is used");
        index = 0;
    }
    // Set without notifying, as the language is applied by the direct call below.
    dropdown->SetValueWithoutNotify(index);
    dropdown->RefreshShownValue();
    ApplySelected();
    dropdown->onValueChanged.Add(this, [this](int) { ApplySelected(); });
}

void DropDownFucntionsForLocalization::ApplySelected() {
    const auto& options = dropdown->options();
    const int index = dropdown->value();
    // Guards the lookup when the dropdown's value has no option behind it, as with an emptied
    // list.
    if (index < 0 || index >= int(options.size())) return;
    SetLanguage(options[std::size_t(index)].text);
}

void DropDownFucntionsForLocalization::SetLanguage(std::string languageName) {
    engine::Localization::SetCurrentLanguage(languageName);
    if (dropdown) Prefs::SetInt(kCurrentLanguageIndex, dropdown->value());
}
