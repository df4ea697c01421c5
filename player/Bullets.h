#pragma once

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "player/ItemKindNames.h"

// The gun's three bullet kinds.
class Bullets : public engine::Component {
public:
    enum class AllBullets { None = 0, CommonBullet = 1, SilverBullet = 2, BeastBullet = 3 };
    static constexpr std::array<std::string_view, 4> kNames{"None", "CommonBullet", "SilverBullet", "BeastBullet"};
    static constexpr std::string_view Name(AllBullets kind) { return item_kinds::NameOf(kNames, kind); }
};
