#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Layers.h"

namespace engine {

// How a level's navigation mesh is baked and how points are put onto it. The agent's size and reach are the
// ones every agent of the level shares; the voxel sizes trade bake time against how closely the mesh follows
// walls.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;     // the highest step an agent walks up
    float agentMaxSlope = 45;    // degrees
    float cellSize = 0.25f;      // horizontal voxel side
    float cellHeight = 0.1f;
    int tileCells = 64;          // voxels along a tile's side
    // How far the physics floor is taken beyond the static geometry: the floor has no edge, a mesh must.
    float floorMargin = 10;
    // Half extents of the box within which a point (an agent, a destination) is snapped onto the mesh.
    Vector3 searchExtents{3, 2, 3};
    // Layers whose static colliders an agent walks on or is blocked by; characters and volumes move or let
    // agents through.
    int layers = ~((1 << Layers::Player) | (1 << Layers::Enemy) | (1 << Layers::CompanionAI) |
                   (1 << Layers::TriggerVolume) | (1 << Layers::HeadTrack));
};

}  // namespace engine
