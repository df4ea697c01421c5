#pragma once

#include "platform/core/Scene.h"

// The build list the runner boots, from index 0.
engine::BuildList GameBuildList();
