#pragma once

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/Selectable.h"

// The language choice: a dropdown whose option texts are language names.
class DropDownFucntionsForLocalization : public engine::Component {
    KIRUE_ENTRY_POINTS(DropDownFucntionsForLocalization, engine::Component)
public:
    static constexpr std::string_view kCurrentLanguageIndex = "CurrentLanguageIndex";

    engine::Ref<engine::Dropdown> dropdown;  // its own dropdown

    void Awake() override;
    void Start() override;

    void SetLanguage(std::string languageName);

private:
    void ApplySelected();
};

KIRUE_ENTRIES(DropDownFucntionsForLocalization, KIRUE_ENTRY(DropDownFucntionsForLocalization, SetLanguage))
