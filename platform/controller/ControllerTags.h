#pragma once

#include <string_view>

namespace engine {

class Animator;

// The animator tags and parameters the template reads and writes itself. The animator controllers (scene data)
// carry the same spellings.
namespace ControllerTags {
inline constexpr std::string_view IsRolling = "IsRolling";
inline constexpr std::string_view IsRollingCustom = "IsRollingCustom";
inline constexpr std::string_view CustomAction = "CustomAction";
inline constexpr std::string_view LockMovement = "LockMovement";
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view StrongAttack = "StrongAttack";
inline constexpr std::string_view IgnoreHitReaction = "IgnoreHitReaction";
}  // namespace ControllerTags

namespace ControllerParameters {
inline constexpr std::string_view WeakAttack = "WeakAttack";      // trigger
inline constexpr std::string_view StrongAttack = "StrongAttack";  // trigger
inline constexpr std::string_view ReactionID = "ReactionID";      // int
inline constexpr std::string_view HitDirection = "HitDirection";  // float, the quantised hit angle
inline constexpr std::string_view TriggerReaction = "TriggerReaction";  // trigger
inline constexpr std::string_view InputHorizontal = "InputHorizontal";  // float
inline constexpr std::string_view InputVertical = "InputVertical";      // float
inline constexpr std::string_view IsGrounded = "IsGrounded";            // bool
inline constexpr std::string_view IsStrafing = "IsStrafing";            // bool
inline constexpr std::string_view IsSprinting = "IsSprinting";          // bool
inline constexpr std::string_view IsCrouching = "IsCrouching";          // bool
inline constexpr std::string_view IsDead = "isDead";                    // bool
}  // namespace ControllerParameters

// "In a state tagged X": the current or the next state of any layer carries the tag.
bool InTaggedState(const Animator* animator, std::string_view tag);

// Whether the animator's controller has a parameter of that name. The template writes its parameters only to
// controllers that declare them, so an animator made for other uses (an enemy's, a test's) is not flooded with
// warnings about names it never asked for.
bool HasParameter(const Animator* animator, std::string_view name);

}  // namespace engine
