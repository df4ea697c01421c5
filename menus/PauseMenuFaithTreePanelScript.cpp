#include "menus/PauseMenuFaithTreePanelScript.h"

#include "app/StoredValues.h"

void PauseMenuFaithTreePanelScript::OnEnable() {
    // Each boss's defeat key, as the boss code stores it: the boss object's name followed by "One".
    const struct {
        const std::vector<engine::Ref<engine::GameObject>>& phases;
        std::string_view defeated;
    } branches[] = {
        {SurdoiMiPhases, "Surdoi Mi Lv. 1One"},
        {KotaroOyajiPhases, "Kotaro OyajiOne"},
        {KuroHadanPhases, "Kuro HadanOne"},
        {SakamotoRoninPhases, "Sakamoto R\u014DninOne"},
        {YasukeMasashigePhases, "Yasuke MasashigeOne"},
        {YasunaTadayukiPhases, "Yasuna TadayukiOne"},
    };
    for (const auto& branch : branches) {
        for (const auto& phase : branch.phases)
            if (engine::GameObject* p = phase.get()) p->SetActive(false);
        // Only the first phase is ever shown here.
        if (!branch.phases.empty() && stored_values::Int("PauseMenuFaithTreePanelScript", branch.defeated, 0) == 1)
            if (engine::GameObject* first = branch.phases.front().get()) first->SetActive(true);
    }
}
