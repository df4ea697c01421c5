#include "player/PlayerDetectSystem.h"

#include <algorithm>

void PlayerDetectSystem::PlayerDetected(engine::GameObject& enemy, bool Detected) {
    std::erase_if(m_detectedBy, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    const auto listed = std::find(m_detectedBy.begin(), m_detectedBy.end(), engine::Ref<engine::GameObject>(enemy));
    if (Detected) {
        if (listed == m_detectedBy.end()) m_detectedBy.emplace_back(enemy);
        isDetected = true;
        OnDetected.Raise();
        return;
    }
    if (listed != m_detectedBy.end()) m_detectedBy.erase(listed);
    if (m_detectedBy.empty() && isDetected) {
        isDetected = false;
        OnUndetected.Raise();
    }
}
