#include "player/SwordSpecialAttacks.h"

#include "platform/store/Prefs.h"

using Type = WeaponManager::WeaponType;

namespace {

constexpr std::array<std::string_view, SwordSpecialAttacks::kChoiceCount> kSwordNames{"None", "ThrustAttack",
                                                                                     "DragonWrath", "DimensionSlash"};
constexpr std::array<std::string_view, SwordSpecialAttacks::kChoiceCount> kGreatSwordNames{"None", "ThrustAttack",
                                                                                          "DragonBreath", "FierySlices"};
constexpr std::array<std::string_view, SwordSpecialAttacks::kChoiceCount> kDualSwordNames{
    "None", "ThrustAttack", "DragonClaws", "PiercingDragon"};

std::string_view NameIn(const std::array<std::string_view, SwordSpecialAttacks::kChoiceCount>& names, int value) {
    return value >= 0 && value < SwordSpecialAttacks::kChoiceCount ? names[std::size_t(value)] : std::string_view();
}

}  // namespace

std::string_view SwordSpecialAttacks::NameOf(SwordSpecialAttack choice) { return NameIn(kSwordNames, int(choice)); }
std::string_view SwordSpecialAttacks::NameOf(GreatSwordSpecialAttack choice) {
    return NameIn(kGreatSwordNames, int(choice));
}
std::string_view SwordSpecialAttacks::NameOf(DualSwordSpecialAttack choice) {
    return NameIn(kDualSwordNames, int(choice));
}

// The least of the equip until combat applies the choice to the strong attack and its button.
void SwordSpecialAttacks::EquipAbility(Type weaponType, SwordSpecialAttack sword, DualSwordSpecialAttack dual,
                                       GreatSwordSpecialAttack great) {
    switch (weaponType) {
        case Type::Sword:
            swordSpecialAttack = sword;
            engine::Prefs::SetInt(kSwordSpecialAttackIndex, int(sword));
            break;
        case Type::GreatSword:
            greatSwordSpecialAttack = great;
            engine::Prefs::SetInt(kGreatSwordSpecialAttackIndex, int(great));
            break;
        case Type::TwinSwords:
            dualSwordSpecialAttack = dual;
            engine::Prefs::SetInt(kTwinSwordsSpecialAttackIndex, int(dual));
            break;
        default: break;
    }
    engine::Log::Info("SwordSpecialAttacks.EquipAbility");
}

void SwordSpecialAttacks::SetSpecialAttack() { engine::Log::Info("SwordSpecialAttacks.SetSpecialAttack"); }

engine::Routine SwordSpecialAttacks::UpdateCurrentAbilityImage() {
    engine::Log::Info("SwordSpecialAttacks.UpdateCurrentAbilityImage");
    co_return;
}

engine::Routine SwordSpecialAttacks::EnableAbilityBarGreenGlow() {
    engine::Log::Info("SwordSpecialAttacks.EnableAbilityBarGreenGlow");
    co_return;
}
