/*
 * Turns slash-separated paths into objects of the loaded scenes and measures what it finds.
 * FindEvery is the base: it splits the path, has ScreenReader look up the root and walks down the
 * children. CountShown and PositionMark start from its result and keep what ScreenReader reports
 * as visible. A PositionMark copies positions and rotations when it is built, so build it before
 * the movement that it is to measure.
 */
#include "tests/harness/scene_checks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "tests/harness/screen.h"

namespace Tarvex::Harness {

using namespace Engine;

namespace {

/// A segment of a path that matches every child.
constexpr std::string_view kAnyName = "*";

/// Below this many pixels a side of a rectangle shows nothing.
constexpr float kNoSize = 0.5f;

// Empty segments are dropped: "/Pool//Archer/" gives the same two as "Pool/Archer". The views
// point into the characters of `path`, which must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        if (slash != 0) segments.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return segments;
}

// Goes one level down per segment and adds an object only when no segment is left, so a branch
// that ends early adds nothing.
void Collect(const Object& at, std::span<const std::string_view> rest, std::vector<Ref<Object>>& found) {
    if (rest.empty()) {
        found.emplace_back(const_cast<Object*>(&at));
        return;
    }
    for (const auto& child : at.children()) {
        if (rest.front() == kAnyName || child->name() == rest.front()) Collect(*child, rest.subspan(1), found);
    }
}

}  // namespace

bool CountBound::Holds(int found) const {
    switch (bound) {
        case Bound::Exactly: return found == count;
        case Bound::AtLeast: return found >= count;
        case Bound::AtMost: return found <= count;
    }
    return false;
}

std::string CountBound::Describe() const {
    switch (bound) {
        case Bound::Exactly: return fmt::format("{}", count);
        case Bound::AtLeast: return fmt::format("at least {}", count);
        case Bound::AtMost: return fmt::format("at most {}", count);
    }
    return {};
}

std::vector<Ref<Object>> FindEvery(const ScreenReader& screen, std::string_view path) {
    const std::vector<std::string_view> segments = Segments(path);
    std::vector<Ref<Object>> found;
    if (segments.empty()) return found;
    // The newest scene first, as ScreenReader::Find searches; the first scene that holds the root answers.
    const Ref<Object> root = screen.Find(segments.front());
    if (root) Collect(*root, std::span(segments).subspan(1), found);
    return found;
}

int CountShown(const ScreenReader& screen, std::string_view path) {
    int shown = 0;
    for (const Ref<Object>& object : FindEvery(screen, path)) {
        const std::optional<Rect> area = screen.VisibleRect(*object);
        if (!area) continue;
        // An object in the world without a rectangle has a single point as its area, 0 by 0
        // pixels, so the size test is limited to objects that have one.
        const bool flat = object->transform().rect() && (area->Size().x < kNoSize || area->Size().y < kNoSize);
        if (!flat) ++shown;
    }
    return shown;
}

// An object that is hidden now is left out for good, even if it appears before the comparison.
PositionMark::PositionMark(const ScreenReader& screen, std::string_view path) {
    for (const Ref<Object>& object : FindEvery(screen, path)) {
        if (screen.IsVisible(*object)) {
            marked_.push_back({object, object->transform().position(), object->transform().rotation()});
        }
    }
}

std::optional<float> PositionMark::Largest(float (*measure)(const Marked&)) const {
    std::optional<float> largest;
    for (const Marked& each : marked_) {
        if (!each.object || !each.object->activeInHierarchy()) continue;
        // Starting from 0 loses nothing, because neither measure is ever negative.
        largest = std::max(largest.value_or(0.f), measure(each));
    }
    return largest;
}

std::optional<float> PositionMark::LargestMove() const {
    return Largest(
        [](const Marked& each) { return glm::distance(each.object->transform().position(), each.position); });
}

std::optional<float> PositionMark::LargestTurn() const {
    return Largest([](const Marked& each) {
        // A quaternion and its negation are the same rotation, hence the absolute value. Rounding
        // can lift the product just above 1, where acos gives NaN, hence the cap. The product is
        // the cosine of half the angle: 0.7071 gives 45 degrees, doubled to a turn of 90.
        const float cosine = std::min(1.f, std::abs(glm::dot(each.object->transform().rotation(), each.rotation)));
        return glm::degrees(2 * std::acos(cosine));
    });
}

std::optional<std::string> AnimatorState(const Object& object) {
    Ref<Animator> animator = object.Get<Animator>();
    if (!animator) animator = object.GetInChildren<Animator>();
    if (!animator) return std::nullopt;
    return std::string(animator->currentStateName());
}

}  // namespace Tarvex::Harness
