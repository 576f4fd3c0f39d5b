/*
 * Pure arithmetic on field points, mana and canvas heights: results depend on the arguments and
 * the header's constants alone.
 */
#include "battle/interface/placement/squad_rules.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Tarvex::Client::SquadRules {

bool IsNotOnField(float x) { return x <= kNotOnField; }

std::optional<Vec3> GroundPoint(Vec3 camera, Vec3 farPoint) {
    const float drop = camera.y - farPoint.y;
    if (std::abs(drop) < std::numeric_limits<float>::epsilon()) return std::nullopt;
    // With the camera at height 20 and the far point at 10, along is 2: the ground lies twice as
    // far as the sample.
    const float along = camera.y / drop;
    return Vec3(camera.x + (farPoint.x - camera.x) * along, 0, camera.z + (farPoint.z - camera.z) * along);
}

Vec3 Push(Vec3 own, Vec3 other, float spacing) {
    const Vec3 apart = other - own;
    const float distance2 = glm::dot(apart, apart);
    if (distance2 > 0) {
        const float distance = std::sqrt(distance2);
        // A displacement, not a position: at distance 5 and spacing 10 the factor is 1, so (3, 0,
        // 4) is added to other.
        return apart * ((spacing - distance) / distance);
    }
    const Vec3 towards = kCoincidentGoal - other;
    if (glm::dot(towards, towards) <= 0) return Vec3(kCoincidentPush, 0, 0);
    return glm::normalize(towards) * kCoincidentPush;
}

bool WithinSwapReach(Vec3 own, Vec3 other, float spacing) {
    const Vec3 apart = other - own;
    const float reach = kSwapReachShare * spacing;
    return glm::dot(apart, apart) <= reach * reach;
}

bool EnoughManaForChange(int maxMana, int usedMana, int manaForChange, int manaBack) {
    return maxMana >= manaForChange + usedMana - manaBack;
}

float CardScale(float border, float finger, float cardHeight) {
    if (!(cardHeight > 0)) return 0;
    // A 200 high card 50 below the border scales to 50 / 100 = 0.5.
    return std::clamp((border - finger) / (cardHeight / 2), 0.f, 1.f);
}

}  // namespace Tarvex::Client::SquadRules
