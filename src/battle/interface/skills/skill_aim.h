#pragma once

#include <cstdint>
#include <string>

#include "data/battle/battle_records.h"
#include "engine/core/math.h"

// The arithmetic of aiming a hero skill from its button: how the dragged icon moves and shrinks towards the field,
// when a button takes input, and what its view shows of the cooldown.
namespace Tarvex::Client::SkillAim {

/// Height in pixels of the band below the field's near border in which the dragged icon shrinks.
inline constexpr float kMaxDelta = 80;
/// How far a selected button rises, in local units.
inline constexpr float kSelectedUp = 30;

/// The icon's scale factor for a pointer at screen height `pointerY`, the near border at `border`: 1 below the
/// band, shrinking linearly over it, 0 from the border on.
float DragScale(float pointerY, float border);
/// The icon's local position while dragged: it follows the pointer sideways and upwards, never below where it was
/// when the drag began.
Vec2 DragPosition(Vec2 startDrag, Vec2 touchStart, Vec2 pointer);
/// Whether a button takes input in this status: only Playing and Pause, or every status before Result in a battle
/// that was joined while it ran.
bool TakesInput(Database::BattleInstanceStatus status, bool reloaded);
/// The delay before a used button comes back: the skill's duration in whole seconds.
float ReturnDelay(uint16_t durationMs);
/// The share of the cooldown still to run, 0 to 1; 0 for no cooldown.
float Fader(int32_t timeMs, int32_t cooldownMs);
/// The seconds left as the timer shows them: whole seconds, as one byte.
std::string TimerText(int32_t timeMs);

}  // namespace Tarvex::Client::SkillAim
