#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/NotificationCentre.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"
#include "progression/SmithyShop.h"
#include "progression/SmithyShopTradeMenu.h"
#include "tests/world/LootFixture.h"

namespace smithy_testing {

using Name = WeaponManager::AllWeaponNames;
using Type = WeaponManager::WeaponType;

// "CreekGarden" entered after the first level, its smith set up (1 s after his creation) and at hand, with
// rewarded ads that fill and reward.
class SmithyTest : public loot_testing::LootTest {
protected:
    SmithyShop* smith = nullptr;
    SwordStorageSystem* swords = nullptr;
    HUDController* hud = nullptr;

    // With the tutorial done unless the test asks for it.
    void EnterSmithy(bool tutorialDone = true, bool setUp = true) {
        engine::Prefs::SetInt("TutorialShowed", 1);
        if (tutorialDone) engine::Prefs::SetInt(SmithyShop::kSmithyTutorial, 1);
        StartLevel("CreekGarden");
        hud = HUDController::instance.get();
        ASSERT_NE(hud, nullptr);
        smith = Find("Smithy").GetComponent<SmithyShop>();
        ASSERT_NE(smith, nullptr);
        swords = SwordStorageSystem::instance.get();
        ASSERT_NE(swords, nullptr);
        if (setUp) RunSeconds(0.85);
    }
    // A toast with that text was shown or is waiting for its turn.
    bool Toasted(std::string_view text) const {
        if (Toasts(text) > 0) return true;
        for (const std::string& waiting : NotificationCentre::MessagesRecieved)
            if (waiting == text) return true;
        return false;
    }
    bool Analysed(std::string_view name) const {
        for (const engine::AnalyticsEvent& event : services->Analytics().Events())
            if (event.name == name) return true;
        return false;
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
        const float facing = engine::Quaternion::LookRotation(front * -1.f).ToEulerAngles().y + away;
        player->transform().SetPositionAndRotation(s.position() + front * 0.79f, engine::Quaternion::Euler(0, facing, 0));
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
    static std::string SpriteOf(const engine::Ref<engine::Image>& image) {
        return image && image->sprite ? image->sprite->name : "<none>";
    }
    // The children's names of a list, after its first (the message line or separator).
    static std::vector<std::string> Rows(const engine::Ref<engine::GameObject>& list) {
        std::vector<std::string> rows;
        for (int i = 1; i < list->transform().childCount(); ++i) rows.push_back(list->transform().GetChild(i)->gameObject().name());
        return rows;
    }
};

}  // namespace smithy_testing
