#include "player/CharacterAndCostumes.h"

#include "app/StoredValues.h"
#include "platform/store/Prefs.h"
#include "player/PlayerEvents.h"
#include "player/WeaponManager.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "CharacterAndCostumes";
constexpr int kRisingDragon = int(CharacterAndCostumes::AllCostumes::RisingDragon);
constexpr float kEquipSoundVolume = 0.5f;

}  // namespace

std::string_view CharacterAndCostumes::NameOf(AllCharacters character) {
    switch (character) {
        case AllCharacters::Outsider: return "Outsider";
        case AllCharacters::EliteHunter: return "EliteHunter";
        case AllCharacters::WildHunter: return "WildHunter";
    }
    return "Outsider";
}

std::string_view CharacterAndCostumes::NameOf(AllCostumes costume) {
    switch (costume) {
        case AllCostumes::Default: return "Default";
        case AllCostumes::WhiteLotus: return "WhiteLotus";
        case AllCostumes::Matsunaga: return "Matsunaga";
        case AllCostumes::Fujiwara: return "Fujiwara";
        case AllCostumes::RisingDragon: return "RisingDragon";
    }
    return "Default";
}


void CharacterAndCostumes::Start() {
    playerEvents = GetComponent<PlayerEvents>();
    if (!Prefs::HasKey(kCurrentCostumeIndex)) Prefs::SetInt(kCurrentCostumeIndex, CurrentCostumeIndex);
    if (!Prefs::HasKey(kCurrentCharacterIndex)) Prefs::SetInt(kCurrentCharacterIndex, CurrentCharacterIndex);
    // The first body and the default costume are always owned.
    Prefs::SetInt(NameOf(AllCharacters::Outsider), 1);
    Prefs::SetInt(NameOf(AllCostumes::Default), 1);
    ApplyCharacter();
    ApplyCostume();
    CostumesPrices = {0, 400, 850, 1950, 12};
}

const std::vector<engine::MaterialRef>& CharacterAndCostumes::MaterialsOf(int character) const {
    switch (AllCharacters(character)) {
        case AllCharacters::WildHunter: return AllWildHunterCostumesMaterial;
        case AllCharacters::EliteHunter: return AllEliteHunterCostumesMaterial;
        default: return AllOutsiderCostumesMaterial;
    }
}

void CharacterAndCostumes::ApplyCharacter() {
    const int fallback = CurrentCharacterIndex >= 0 && CurrentCharacterIndex < kCharacterCount ? CurrentCharacterIndex : 0;
    CurrentCharacterIndex = stored_values::IntInRange(kOwner, kCurrentCharacterIndex, fallback, 0, kCharacterCount - 1);
    engine::SkinnedMeshRenderer* body = BodyRenderer.get();
    if (!body) {
        engine::Log::Warning(kOwner, ": BodyRenderer is missing.");
        return;
    }
    if (CurrentCharacterIndex < int(AllCharacterMeshes.size()))
        body->sharedMesh = AllCharacterMeshes[std::size_t(CurrentCharacterIndex)];
    else
        engine::Log::Warning(kOwner, ": no mesh for character ", CurrentCharacterIndex);
}

void CharacterAndCostumes::ApplyCostume() {
    const int fallback = CurrentCostumeIndex >= 0 && CurrentCostumeIndex < kCostumeCount ? CurrentCostumeIndex : 0;
    CurrentCostumeIndex = stored_values::IntInRange(kOwner, kCurrentCostumeIndex, fallback, 0, kCostumeCount - 1);
    if (engine::SkinnedMeshRenderer* body = BodyRenderer.get()) {
        const auto& materials = MaterialsOf(CurrentCharacterIndex);
        if (CurrentCostumeIndex < int(materials.size())) {
            body->materials = {materials[std::size_t(CurrentCostumeIndex)]};
        } else {
            engine::Log::Warning(kOwner, ": no material for costume ", CurrentCostumeIndex, " of ",
                                 NameOf(AllCharacters(CurrentCharacterIndex)));
        }
    }
    // Accessory i belongs to costume i + 1; the default costume shows none.
    for (const auto* accessories : {&AllClanHeadAccessories, &AllClanLeftArmAccessories, &AllClanRightArmAccessories})
        for (std::size_t i = 0; i < accessories->size(); ++i)
            if (engine::GameObject* accessory = (*accessories)[i].get())
                accessory->SetActive(int(i) + 1 == CurrentCostumeIndex);
}

void CharacterAndCostumes::PlayEquipSound() {
    if (PlayerEvents* events = playerEvents.get()) events->PlayAudio2D(events->OnEquipSound, kEquipSoundVolume);
    else engine::Log::Warning("PlayerEvents component is missing.");
}

void CharacterAndCostumes::EquipCharacter(int character) {
    if (character < 0 || character >= kCharacterCount) {
        engine::Log::Warning(kOwner, ": there is no character ", character);
        return;
    }
    Prefs::SetInt(kCurrentCharacterIndex, character);
    ApplyCharacter();
    ApplyCostume();
    PlayEquipSound();
}

void CharacterAndCostumes::EquipCostume(int costume) {
    if (costume < 0 || costume >= kCostumeCount) {
        engine::Log::Warning(kOwner, ": there is no costume ", costume);
        return;
    }
    Prefs::SetInt(kCurrentCostumeIndex, costume);
    ApplyCharacter();
    ApplyCostume();
    PlayEquipSound();
    SetClan4CostumeColor();
}

void CharacterAndCostumes::SetClan4CostumeColor() {
    if (CurrentCostumeIndex != kRisingDragon) return;
    engine::Color colour(1, 1, 1, 1);
    const engine::GameObject* weapon = WeaponManager::CurrentWeapon.get();
    if (weapon && weapon->name().find('4') != std::string::npos) {
        switch (WeaponManager::weaponType) {
            case WeaponManager::WeaponType::Sword: colour = engine::Color(2, 1.8431373f, 0.03137255f, 2); break;
            case WeaponManager::WeaponType::GreatSword: colour = engine::Color(0, 2, 2, 2); break;
            case WeaponManager::WeaponType::TwinSwords: colour = engine::Color(2, 0, 0, 2); break;
            case WeaponManager::WeaponType::None: break;
        }
    }
    for (const auto* materials :
         {&AllOutsiderCostumesMaterial, &AllEliteHunterCostumesMaterial, &AllWildHunterCostumesMaterial})
        if (kRisingDragon < int(materials->size()))
            if (const engine::MaterialRef& material = (*materials)[std::size_t(kRisingDragon)])
                material->SetColor(kEmissionColor, colour);
}
