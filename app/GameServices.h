#pragma once

#include "platform/services/Services.h"

// The one road from game code to the outside services. The host installs the hub of its run (the runner one
// built from its options, a test a scripted one); without one, the first use creates an offline hub on the
// current engine's main-thread queue and clock, so the game behaves as a phone without network would.
// Whatever is installed belongs to the current engine: a new engine starts with none.
engine::Services& GameServices();

// The hub must outlive every frame of the engine it is installed on, or be uninstalled first.
void InstallGameServices(engine::Services& hub);
void UninstallGameServices();
