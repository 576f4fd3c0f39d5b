/*
 * Registers three animation types with the caller's registry by type alone, passing no names or
 * options.
 */
#include "engine/animation/register_animation.h"

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/timeline.h"

namespace Tarvex::Engine {

void RegisterAnimation(Registry& registry) {
    registry.Add<Animator>();
    registry.Add<SkeletonAnimation>();
    registry.Add<TimelinePlayer>();
}

}  // namespace Tarvex::Engine
