#pragma once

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

/// The first target whose path ends with one of `endings`, in the order of `endings`.
std::optional<TouchTarget> FindTarget(const std::vector<TouchTarget>& targets, std::span<const std::string_view> endings);

}  // namespace Tarvex::Harness
