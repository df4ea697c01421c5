#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "player/LevelHudFixture.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"
#include "progression/SmithyShop.h"
#include "progression/SmithyShopTradeMenu.h"

namespace smithy_testing {

using Name = WeaponManager::AllWeaponNames;
using Type = WeaponManager::WeaponType;

// "CreekGarden" entered after the first level, its smith set up (1 s after his creation) and at hand.
class SmithyTest : public hud_testing::LevelHudTest {
protected:
    SmithyShop* smith = nullptr;
    SwordStorageSystem* swords = nullptr;

    // With the tutorial done unless the test asks for it.
    void EnterSmithy(bool tutorialDone = true) {
        if (tutorialDone) engine::Prefs::SetInt(SmithyShop::kSmithyTutorial, 1);
        Enter("CreekGarden");
        smith = engine->Find("Smithy")->GetComponent<SmithyShop>();
        ASSERT_NE(smith, nullptr);
        swords = SwordStorageSystem::instance.get();
        ASSERT_NE(swords, nullptr);
        RunSeconds(1.05);
    }
    // The inventory as a save holds it, all at full durability unless given.
    static void StoreInventory(const std::vector<Name>& names, const std::vector<int>& durabilities = {}) {
        engine::Prefs::SetInt(SwordStorageSystem::kInventorySwordsCount, int(names.size()));
        engine::Prefs::SetInt(SwordStorageSystem::kWeaponsDurabilityCount, int(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i) {
            engine::Prefs::SetInt(SwordStorageSystem::InventorySwordKey(int(i)), int(names[i]));
            const int full = SwordStorageSystem::kMaximumDurabilityTable[std::size_t(names[i])];
            engine::Prefs::SetInt(SwordStorageSystem::WeaponDurabilityKey(int(i)),
                                  i < durabilities.size() ? durabilities[i] : full);
        }
    }
    void Open() {
        smith->OnInteractButtonClick();
        RunSeconds(0.6);
    }
    // The player against the smith's front, turned `away` degrees from facing him.
    void PlaceAtSmith(float away = 0) {
        engine::Transform& s = smith->transform();
        const engine::Vector3 front = s.forward();
        const engine::Vector3 at = s.position() + front * 0.79f;
        const float facing = engine::Quaternion::LookRotation(front * -1.f).ToEulerAngles().y + away;
        player->transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, facing, 0));
        engine::Physics::SyncTransforms();
    }
    bool PromptShown() const { return smith->Canvas->activeSelf(); }
    float MenuAlpha() const { return smith->SmithyShopMenu->alpha(); }
    bool MenuShown() const { return smith->SmithyShopMenu->gameObject().activeSelf(); }
    int Plays(std::string_view clip) const {
        int n = 0;
        for (const engine::AudioPlay& play : engine->System<engine::AudioSystem>().plays()) n += play.clip == clip;
        return n;
    }
    engine::Button& ButtonOf(std::string_view name) { return *Find(name).GetComponent<engine::Button>(); }
    bool Interactable(std::string_view name) { return ButtonOf(name).interactable; }
    std::string SpriteOf(const engine::Ref<engine::Image>& image) const {
        return image && image->sprite ? image->sprite->name : "<none>";
    }
    // The children's names of a list, after its first (the message line or separator).
    std::vector<std::string> Rows(const engine::Ref<engine::GameObject>& list) const {
        std::vector<std::string> rows;
        for (int i = 1; i < list->transform().childCount(); ++i) rows.push_back(list->transform().GetChild(i)->gameObject().name());
        return rows;
    }
};

}  // namespace smithy_testing
