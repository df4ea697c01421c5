// The carried items on the player: the pictures of the elixir and special-attack buttons and of the bullets, the
// gun model in the right hand, the items' introduction panels, and what the item clips' events spawn: the bomb,
// the befriender, the two clouds, the shuriken and the elixirs' effects.
#include <string>

#include "platform/effects/Effects.h"
#include "platform/ui/Sprite.h"
#include "player/Abilities.h"
#include "player/AnimationEvents.h"
#include "player/Bullets.h"
#include "player/Elixirs.h"
#include "scenes/CombatTemplates.h"
#include "scenes/ItemTemplates.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

namespace {

using templates::Effect;

// The array's length is deduced from the argument, so each class can pass its own kNames whatever
// its size. The sprites keep the order of the names: the sprite at index 2 belongs to the name at
// index 2.
template <std::size_t N>
std::vector<engine::SpriteRef> Sprites(const std::array<std::string_view, N>& names) {
    std::vector<engine::SpriteRef> sprites;
    for (std::string_view name : names) sprites.push_back(engine::MakeSprite(std::string(name)));
    return sprites;
}

// Sets one introduction panel for each item that has one. It takes a reference, so the caller must
// have found the component first. Each panel's name repeats its field's name.
void AddIntroductions(Abilities& abilities) {
    using templates::IntroductionPanel;
    abilities.GunIntroductionPanel =
        IntroductionPanel("GunIntroductionPanel", "The gun fires the loaded bullets: choose them in the pause menu.");
    abilities.FlyingBombShurikenIntroductionPanel =
        IntroductionPanel("FlyingBombShurikenIntroductionPanel", "The flying bomb floats to an enemy and explodes.");
    abilities.FlyingBefrienderIntroductionPanel = IntroductionPanel(
        "FlyingBefrienderIntroductionPanel", "The befriender floats to an enemy and makes it fight by your side.");
    abilities.SmokeBombIntroductionPanel =
        IntroductionPanel("SmokeBombIntroductionPanel", "The smoke bomb hides you from the enemies around you.");
    abilities.ParalyticBombIntroductionPanel =
        IntroductionPanel("ParalyticBombIntroductionPanel", "The paralytic bomb stops the enemies around you.");
    abilities.ShurikenIntroductionPanel =
        IntroductionPanel("ShurikenIntroductionPanel", "The shuriken flies at the enemy ahead of you.");
    abilities.LeapingShurikenIntroductionPanel = IntroductionPanel(
        "LeapingShurikenIntroductionPanel", "The leaping shuriken takes you to the enemy it strikes.");
}

}  // namespace

// Looks up its components and adds none, so the elixirs, bullets, abilities and animation events
// must already be on the root. Each of the first three is optional: a missing one only leaves its
// own pictures or panels unset.
void AddItemParts(engine::GameObject& root) {
    if (auto* elixirs = root.GetComponent<Elixirs>()) elixirs->GameplayUIElixirSprites = Sprites(Elixirs::kNames);
    if (auto* bullets = root.GetComponent<Bullets>()) bullets->GameplayUIBulletSprites = Sprites(Bullets::kNames);
    if (auto* abilities = root.GetComponent<Abilities>()) {
        abilities->GameplayUIAbilitiesSprites = Sprites(Abilities::kNames);
        // Bone returns the same right hand that AddControllerParts placed, or creates it, so the
        // gun moves with that hand.
        auto& gun = engine::Engine::Current().CreateGameObject("Gun", &Bone(root, "Hips/Spine/Chest/RightHand"));
        gun.AddComponent<engine::Renderer>();
        gun.SetActive(false);
        // The gun starts hidden, and this pointer gives the abilities direct access to it without
        // a search by name.
        abilities->Gun = &gun;
        AddIntroductions(*abilities);
    }
    auto* events = root.GetComponent<AnimationEvents>();
    // By now the sprites, the gun and the panels are set, so leaving here loses only what the clip
    // events spawn. The warning makes that visible, where the lookups above fail silently.
    if (!events) {
        engine::Log::Warning("Player: the animation events are missing; the items spawn nothing.");
        return;
    }
    // These templates complete the component that AddAnimationEvents has filled with the combat
    // effects; both functions write to the same object.
    events->FlyingBomb = templates::FlyingBomb();
    events->FlyingBefriender = templates::FlyingBefriender();
    events->SmokeBomb = templates::SmokeBomb();
    events->ParalyticExplosion = templates::ParalyticExplosion();
    events->Shuriken = templates::Shuriken();
    events->LifeElixirVFX = Effect("LifeElixirVFX", 2);
    events->KiElixirVFX = Effect("KiElixirVFX", 2);
    events->ManaElixirVFX = Effect("ManaElixirVFX", 2);
    // The timed elixirs' effects are removed by the drink itself.
    events->AnaesthesiaElixirVFX = Effect("AnaesthesiaElixirVFX", 600);
    events->CursedPowerElixirVFX = Effect("CursedPowerElixirVFX", 600);
    // This one gets 2 like the life, ki and mana effects, and not the 600 of the timed elixirs
    // around it.
    events->BlackPoisonElixirVFX = Effect("BlackPoisonElixirVFX", 2);
    events->InvisibleElixirVFX = Effect("InvisibleElixirVFX", 600);
    events->WaterElixirVFX = Effect("WaterElixirVFX", 600);
    // Overwrites the panel with the empty builder that AddAnimationEvents sets under the same
    // name. In the opposite order the empty one would win and the player would see no text.
    events->DivineElixirNotWorkingPanel = templates::IntroductionPanel(
        "DivineElixirNotWorkingPanel", "The divine elixir does not work in Hard mode: it hurts whoever drinks it.");
}

}  // namespace player_parts
