#include "world/LootSystem.h"

void LootSystem::Start() {
    const engine::Vector3 at = transform().position();
    engine::Log::Info("Loot dropped at ", at.x, ", ", at.y, ", ", at.z);
    if (DestroyAfterMinute) Invoke("DestroyMe", kLifetime);
}

void LootSystem::DestroyMe() { engine::Destroy(&gameObject()); }
