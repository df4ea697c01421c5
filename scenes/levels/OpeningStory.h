#pragma once

// The first level's opening story, "BlackEyeFortressStoryCutscenes1": three pictures with their captions over
// the HUD, played until it has been seen once.
void AddBlackEyeFortressStory();
