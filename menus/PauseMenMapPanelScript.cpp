/*
 * Refreshes the map page whenever it is enabled: the picture is chosen once, the marker is worked
 * out anew from two stored quest values.
 */
#include "menus/PauseMenMapPanelScript.h"

#include "app/StoredValues.h"

void PauseMenMapPanelScript::OnEnable() {
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    if (!m_mapChosen) {
        m_mapChosen = true;
        // Without a picture of the level's name the image keeps the scene's.
        if (engine::Image* map = MapImageComponent.get()) map->SetSpriteByName(mapSprites, scene);
    }
    constexpr std::string_view kOwner = "PauseMenMapPanelScript";
    // Open means started and not completed; with nothing stored both read 0 and the marker stays
    // hidden.
    const bool questOpen = stored_values::Int(kOwner, "GundanGhidQuestOneStartDialogueDone", 0) == 1 &&
                           stored_values::Int(kOwner, "GundanGhidQuestOneQuestCompleted", 0) == 0;
    if (engine::GameObject* marker = MangleWoodsSilentBlade.get()) marker->SetActive(scene == kMangleWoods && questOpen);
}
