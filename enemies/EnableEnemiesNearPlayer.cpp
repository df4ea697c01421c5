/*
 * Streams a level's enemies from an additive scene and switches them on or off by distance to the
 * object this component sits on. Begin starts the load and schedules one collection and a
 * repeating distance check, which works on the shared list that the collection fills. A reset
 * stops those calls, waits for the old scene to unload and then goes through Begin again.
 */
#include "enemies/EnableEnemiesNearPlayer.h"

#include "app/GameDifficulty.h"
#include "app/SceneNames.h"
#include "app/StoredValues.h"
#include "platform/controller/Motor.h"
#include "platform/physics/Layers.h"

std::string EnableEnemiesNearPlayer::EnemySceneName(std::string_view level) {
    const bool hard = GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Hard;
    return std::string(level) + std::string(hard ? scene_names::kEnemiesHardModeSuffix : scene_names::kEnemiesSuffix);
}

void EnableEnemiesNearPlayer::Start() { Begin(); }

void EnableEnemiesNearPlayer::Begin() {
    const std::string level = engine::SceneManager::GetActiveScene().name();
    if (level == scene_names::kLegacyDungeon) {
        engine::Destroy(this);
        return;
    }
    tpController = GetComponent<engine::Motor>();
    // In this level the streaming stays off until the stored tutorial value is 1; ResetEnemies
    // looks at that value again and can turn it on later.
    if (level == scene_names::kBlackEyeFortress && stored_values::Int("Enemy streaming", kTutorialDone, 0) != 1)
        SpawnEnemies = false;
    if (SpawnEnemies) {
        // The name is kept because the difficulty may change before the reload: the unload must
        // name the scene that was loaded, while Begin picks the new one.
        m_loadedScene = EnemySceneName(level);
        m_load = engine::SceneManager::LoadSceneAsync(m_loadedScene, true);
    }
    Invoke("SearchForAllEnemies", kSearchDelay);
    InvokeRepeating("CheckEnemiesDistance", kFirstDistanceCheck, kDistanceCheckPeriod);
}

void EnableEnemiesNearPlayer::ResetEnemies() {
    if (!SpawnEnemies) {
        const bool firstLevel = engine::SceneManager::GetActiveScene().name() == scene_names::kBlackEyeFortress;
        if (firstLevel && stored_values::Int("Enemy streaming", kTutorialDone, 0) == 1) {
            SpawnEnemies = true;
            // Begin schedules its calls anew, so the old ones must go first or the distance check
            // would run twice per period.
            CancelInvoke();
            Begin();
        }
        return;
    }
    CancelInvoke();
    // A reset during an earlier one's wait starts that wait over: one copy is loaded in the end.
    StopRoutine(m_reload);
    m_reload = StartRoutine(ReloadEnemyScene());
}

// The fresh copy is loaded once the old one is gone, so that the collection never meets the old enemies.
engine::Routine EnableEnemiesNearPlayer::ReloadEnemyScene() {
    co_await engine::Until([this] { return !m_load || m_load->isDone; });
    // An unload begun by a reload that was stopped is still held in m_unload, so this run waits
    // for it and does not request a second one.
    if (!m_unload && !m_loadedScene.empty()) m_unload = engine::SceneManager::UnloadSceneAsync(m_loadedScene);
    co_await engine::Until([this] { return !m_unload || m_unload->isDone; });
    m_unload.reset();
    Begin();
}

void EnableEnemiesNearPlayer::SearchForAllEnemies() {
    AllEnemies.clear();
    for (engine::GameObject* object : engine::Engine::Current().FindGameObjectsWithTag("Enemy"))
        if (object->layer() == engine::Layers::Enemy || object->layer() == engine::Layers::Breakable)
            AllEnemies.emplace_back(object);
}

void EnableEnemiesNearPlayer::CheckEnemiesDistance() {
    // No enemy comes or goes in the middle of a fight.
    if (tpController && tpController->isStrafing) return;
    const engine::Vector3 player = transform().position();
    // The comparison is strict, so a Radius of 0 switches off every collected enemy. Destroyed
    // enemies stay in the list as empty references and are skipped.
    for (const auto& enemy : AllEnemies)
        if (enemy) enemy->SetActive(engine::Vector3::Distance(enemy->transform().position(), player) < Radius);
}

void EnableEnemiesNearPlayer::DisableAllEnemies() {
    for (const auto& enemy : AllEnemies)
        if (enemy) enemy->SetActive(false);
}
