#pragma once

#include "bench/report.h"

namespace Tarvex::Bench {

class BenchRun;

/// The main menu's Fight button: where the menu scenarios start and end.
inline constexpr const char* kMainMenu = "ProfileInterface/Windows/Main/Fight";
/// Frames on a screen before measuring, for its opening animations to settle.
inline constexpr int kWarmUpFrames = 180;

/// From the main menu, opens each of the menu's screens in turn, measures `frames` frames there as the player
/// works it (`menu_decks`: the deck editor with the whole collection, swiped through; `menu_shop`: the shop, its
/// tabs tapped through every panel; `menu_loot`: a ready box opened, its cards revealed into the grid; `menu_arena`:
/// the arena path swiped to and fro, gliding between; `menu_pass`: the battle pass's strip likewise), and goes back
/// to the main menu. A screen that does not open, or from which the menu cannot be reached again, has no figures,
/// and the rest are not played.
void MeasureMenuScreens(BenchRun& run, Report& report, int frames);

}  // namespace Tarvex::Bench
