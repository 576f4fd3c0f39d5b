#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Tarvex::App {
class GameHost;
}

namespace Tarvex::Harness {

/// A control that a player could touch now: its path, the point a touch would land on, and whether it takes a drag.
struct TouchTarget {
    std::string path;
    Engine::Vec2 point{0};
    bool drags = false;
};

/// Every visible object with a receiver of clicks, presses or drags that a touch at the centre of its visible part
/// reaches, in the order of the scenes and their hierarchies.
std::vector<TouchTarget> TouchTargets(App::GameHost& host);

/// The endings of the controls that lead towards the main menu from wherever the game stands: the result window's
/// Menu and Collect, a pop-up's Close, Cancel or Stay, Resume (a paused battle never ends), and the download that a
/// rating past the first arenas asks for, which then goes on to the menu; and the top panel's Home and Back, which
/// leave the windows that keep the back key to themselves (the hero window).
inline constexpr std::array<std::string_view, 9> kHomewardControls{"/FinishWindow/Buttons/Menu/Button",
                                                                   "/FinishWindow/Buttons/Collect/Button",
                                                                   "/Close",
                                                                   "/Cancel",
                                                                   "/Stay",
                                                                   "/TopPanel/Resume",
                                                                   "/NeedDownload/Panel/Download",
                                                                   "/UpPanel/Right/Home",
                                                                   "/UpPanel/Back"};
/// The ending of the main menu's Fight: where a way home ends.
inline constexpr std::array<std::string_view, 1> kMenuFight{"/Windows/Main/Fight"};

/// The first target whose path ends with one of `endings`, in the order of `endings`.
std::optional<TouchTarget> FindTarget(const std::vector<TouchTarget>& targets,
                                      std::span<const std::string_view> endings);

}  // namespace Tarvex::Harness
