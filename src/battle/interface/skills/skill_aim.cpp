/*
 * Stateless calculations for the skill buttons: each result depends on the arguments and the
 * header's constants alone.
 */
#include "battle/interface/skills/skill_aim.h"

#include <algorithm>

namespace Tarvex::Client::SkillAim {

// With the border at 400, a pointer at 320 gives 1, at 360 gives 0.5, and from 400 up the clamp
// holds it at 0.
float DragScale(float pointerY, float border) {
    if (pointerY <= border - kMaxDelta) return 1;
    return Clamp01((border - pointerY) / kMaxDelta);
}

Vec2 DragPosition(Vec2 startDrag, Vec2 touchStart, Vec2 pointer) {
    return {startDrag.x + (pointer.x - touchStart.x), startDrag.y + std::max(0.f, pointer.y - touchStart.y)};
}

bool TakesInput(Database::BattleInstanceStatus status, bool reloaded) {
    using Database::BattleInstanceStatus;
    // Relies on the order of the enum's values.
    if (reloaded) return status < BattleInstanceStatus::Result;
    return status == BattleInstanceStatus::Playing || status == BattleInstanceStatus::Pause;
}

// The integer division drops the fraction before the cast: 1999 ms gives 1.
float ReturnDelay(uint16_t durationMs) { return static_cast<float>(durationMs / 1000); }

float Fader(int32_t timeMs, int32_t cooldownMs) {
    if (cooldownMs == 0) return 0;
    return Clamp01(static_cast<float>(timeMs) / static_cast<float>(cooldownMs));
}

std::string TimerText(int32_t timeMs) {
    return std::to_string(static_cast<uint8_t>(static_cast<uint32_t>(timeMs / 1000) & 0xFF));
}

}  // namespace Tarvex::Client::SkillAim
