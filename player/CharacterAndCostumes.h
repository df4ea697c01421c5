#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/effects/Effects.h"

class PlayerEvents;

// The player's look: which of three bodies and which of five costumes is worn, the clan accessories that go
// with a costume, the emission colour of the fifth costume, and the costume prices the smithy uses.
class CharacterAndCostumes : public engine::Component {
    KIRUE_ENTRY_POINTS(CharacterAndCostumes, engine::Component)
public:
    enum class AllCharacters { Outsider = 0, EliteHunter = 1, WildHunter = 2 };
    enum class AllCostumes { Default = 0, WhiteLotus = 1, Matsunaga = 2, Fujiwara = 3, RisingDragon = 4 };
    static constexpr int kCharacterCount = 3;
    static constexpr int kCostumeCount = 5;
    static constexpr int kAccessoriesPerKind = 4;

    static constexpr std::string_view kCurrentCharacterIndex = "CurrentCharacterIndex";
    static constexpr std::string_view kCurrentCostumeIndex = "CurrentCostumeIndex";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";

    // Owned flags are stored under the bare member name (1 = owned).
    static std::string_view NameOf(AllCharacters character);
    static std::string_view NameOf(AllCostumes costume);

    // The scene values are the starting values of the stored keys.
    int CurrentCharacterIndex = 0;
    int CurrentCostumeIndex = 0;
    engine::Ref<engine::SkinnedMeshRenderer> BodyRenderer;
    std::vector<engine::MeshRef> AllCharacterMeshes;
    std::vector<engine::MaterialRef> AllOutsiderCostumesMaterial;
    std::vector<engine::MaterialRef> AllEliteHunterCostumesMaterial;
    std::vector<engine::MaterialRef> AllWildHunterCostumesMaterial;
    // Entry i belongs to costume i + 1.
    std::vector<engine::Ref<engine::GameObject>> AllClanHeadAccessories;
    std::vector<engine::Ref<engine::GameObject>> AllClanLeftArmAccessories;
    std::vector<engine::Ref<engine::GameObject>> AllClanRightArmAccessories;
    engine::Ref<PlayerEvents> playerEvents;

    // By costume; made at the first frame of every player.
    static inline std::vector<int> CostumesPrices;

    void EquipCharacter(int character);
    void EquipCostume(int costume);
    void SetClan4CostumeColor();

    void Start() override;

private:
    void ApplyCharacter();
    void ApplyCostume();
    const std::vector<engine::MaterialRef>& MaterialsOf(int character) const;
    void PlayEquipSound();
};

KIRUE_ENTRIES(CharacterAndCostumes, KIRUE_ENTRY(CharacterAndCostumes, EquipCharacter),
              KIRUE_ENTRY(CharacterAndCostumes, EquipCostume), KIRUE_ENTRY(CharacterAndCostumes, SetClan4CostumeColor))
