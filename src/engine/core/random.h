#pragma once

#include <cstdint>
#include <iterator>

#include "engine/core/math.h"

namespace Tarvex::Engine {

/// A small seeded generator that gives the same numbers on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 1) : state_(seed) {}

    uint64_t Next() {
        uint64_t mixed = state_ += 0x9E3779B97F4A7C15;
        mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
        return mixed ^ mixed >> 31;
    }

    /// In [0, 1).
    float Value() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }
    float Range(float min, float max) { return LerpUnclamped(min, max, Value()); }
    /// In [min, end); an empty range gives `min`.
    int Range(int min, int end) {
        return end <= min ? min : static_cast<int>(min + static_cast<int64_t>(Next() % (int64_t{end} - min)));
    }
    bool Chance(float probability) { return Value() < probability; }

    /// One element of a list that is not empty.
    template <class List>
    decltype(auto) Pick(List& list) {
        return list[Next() % std::size(list)];
    }

    template <class List>
    void Shuffle(List& list) {
        for (size_t i = std::size(list); i > 1; --i) std::swap(list[i - 1], list[Next() % i]);
    }

    Vec3 InsideUnitSphere() {
        for (;;) {
            const Vec3 point{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
            if (glm::dot(point, point) <= 1.f) return point;
        }
    }

private:
    uint64_t state_;
};

}  // namespace Tarvex::Engine
