// The player's template, "PlayerCharacter" (its clone "PlayerCharacter(Clone)"). Each subsystem that gives the
// player a part adds it through its own builder here, in the order the parts depend on each other.
#include "player/PlayerDetectSystem.h"
#include "scenes/Templates.h"

namespace templates {

engine::Template PlayerCharacter() {
    return {"PlayerCharacter", [](engine::GameObject& root) {
                root.SetTag("Player");
                root.AddComponent<PlayerDetectSystem>();
            }};
}

}  // namespace templates
