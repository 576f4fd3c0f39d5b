#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {
class Object;
}

namespace Tarvex::Harness {

class ScreenReader;

/// A number of objects checked against a bound.
struct CountBound {
    enum class Bound { Exactly, AtLeast, AtMost };
    Bound bound = Bound::Exactly;
    int count = 0;

    bool Holds(int found) const;
    /// "3", "at least 3", "at most 3".
    std::string Describe() const;
};

/// Every object at "Root/Child/..." in the loaded scenes, where a name that several siblings share matches each
/// of them: "Pool/Archer" names every archer of the pool, and "*" matches every child: "Pool/*" is the whole pool.
std::vector<Engine::Ref<Engine::Object>> FindEvery(const ScreenReader& screen, std::string_view path);

/// How many of them the player sees: visible, and on a canvas not of zero width or height (a bar drawn empty).
int CountShown(const ScreenReader& screen, std::string_view path);

/// Where the shown objects of a path stand in the world at one moment, to compare with a later one.
class PositionMark {
public:
    PositionMark(const ScreenReader& screen, std::string_view path);

    /// The largest distance any marked object that is still active has moved since the mark; none when none of
    /// them is active any more.
    std::optional<float> LargestMove() const;
    /// The largest angle in degrees that any of them still active has turned since the mark; none as above.
    std::optional<float> LargestTurn() const;
    size_t size() const { return marked_.size(); }

private:
    struct Marked {
        Engine::Ref<Engine::Object> object;
        Engine::Vec3 position;
        Engine::Quat rotation;
    };
    /// The largest of `measure` over the marked objects that are still active.
    std::optional<float> Largest(float (*measure)(const Marked&)) const;

    std::vector<Marked> marked_;
};

/// The current state of the object's animator, or of the first one below it; none without one.
std::optional<std::string> AnimatorState(const Engine::Object& object);

}  // namespace Tarvex::Harness
