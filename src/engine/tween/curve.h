#pragma once

#include <vector>

#include "engine/core/content_node.h"
#include "engine/scene/field_codec.h"

namespace Tarvex::Engine {

/// A curve drawn by an artist: keys of time and value, joined smoothly. Used as a tween's easing, as a clip's
/// track and wherever a behaviour wants a shape over time.
///
/// Between two keys the value follows a cubic Hermite curve through their values with the keys' slopes
/// (`outSlope` of the left key, `inSlope` of the right one). Before the first key and after the last the curve
/// holds the end values. A curve without keys reads 0 everywhere.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
        bool operator==(const Key&) const = default;
    };

    Curve() = default;
    /// Keys in any order; they are sorted by time. Two keys at one time make a step.
    explicit Curve(std::vector<Key> keys);
    /// A straight line from (0, from) to (1, to).
    static Curve Line(float from = 0, float to = 1);

    /// Content: a list of keys, each `[time, value]`, `[time, value, slope]`, `[time, value, inSlope, outSlope]`
    /// or `{time, value, in, out}`. Keys without slopes get the slope of the straight line to their neighbours
    /// (flat at the ends). Times must not go backwards.
    static Curve Read(const ContentNode& node);
    /// Keys in time order, those not `sloped` given the slopes that Read gives them.
    static Curve Through(std::vector<Key> keys, const std::vector<bool>& sloped);

    float Evaluate(float time) const;
    /// The same value, found from `cursor`: the key at which the last evaluation started (kept by the caller, 0
    /// at first). Times that move forward from one call to the next find their keys in a step or two instead of a
    /// search.
    float Evaluate(float time, size_t& cursor) const;
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    /// The time of the last key (0 without keys).
    float duration() const { return keys_.empty() ? 0.f : keys_.back().time; }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Key> keys_;
};

template <>
struct FieldCodec<Curve> : PlainFieldCodec<Curve> {
    static void Read(Curve& value, const ContentNode& node, LoadContext&) { value = Curve::Read(node); }
};

}  // namespace Tarvex::Engine
