/*
 * Builds curves from keys and reads values off them. Read parses content and notes which keys came
 * with slopes, Through works out the slopes of the others, and the constructor puts the keys in
 * time order. Both Evaluate overloads rely on that order to find the two keys around a time, then
 * blend them in Between.
 */
#include "engine/tween/curve.h"

#include <algorithm>

namespace Tarvex::Engine {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Sorted by time; keys at one time keep their order (a step).
    std::vector<std::pair<float, size_t>> order;
    // The index breaks ties, so a sort that is not stable still keeps equal times in the given
    // order: times 1, 0, 1 come out as indices 1, 0, 2.
    for (size_t i = 0; i < keys_.size(); ++i) order.emplace_back(keys_[i].time, i);
    std::ranges::sort(order);
    std::vector<Key> sorted;
    for (const auto& entry : order) sorted.push_back(keys_[entry.second]);
    keys_ = std::move(sorted);
}

Curve Curve::Line(float from, float to) {
    return Curve({{0, from, to - from, to - from}, {1, to, to - from, to - from}});
}

Curve Curve::Read(const ContentNode& node) {
    struct Written {
        Key key;
        bool slopes = false;
    };
    std::vector<Written> written;
    for (const ContentNode& item : node.Items()) {
        Written entry;
        if (item.IsMap()) {
            item.AllowKeys({"time", "value", "in", "out"});
            entry.key.time = item["time"].AsFloat();
            entry.key.value = item["value"].AsFloat();
            const ContentNode* in = item.Find("in");
            const ContentNode* out = item.Find("out");
            if (in || out) {
                entry.slopes = true;
                // One slope given alone serves both sides: `in: 2` without `out` makes both 2.
                entry.key.inSlope = in ? in->AsFloat() : out->AsFloat();
                entry.key.outSlope = out ? out->AsFloat() : entry.key.inSlope;
            }
        } else {
            const auto& numbers = item.Items();
            if (numbers.size() < 2 || numbers.size() > 4)
                item.Fail("a curve key is [time, value], with one or two slopes");
            entry.key.time = numbers[0].AsFloat();
            entry.key.value = numbers[1].AsFloat();
            if (numbers.size() >= 3) {
                entry.slopes = true;
                entry.key.inSlope = numbers[2].AsFloat();
                entry.key.outSlope = numbers.size() == 4 ? numbers[3].AsFloat() : entry.key.inSlope;
            }
        }
        // Equal times pass, as they make a step. Going back must be refused here, because the
        // constructor would quietly sort such keys.
        if (!written.empty() && entry.key.time < written.back().key.time)
            item.Fail("curve keys must not go back in time");
        written.push_back(entry);
    }
    std::vector<Key> keys;
    std::vector<bool> sloped;
    for (const Written& entry : written) {
        keys.push_back(entry.key);
        sloped.push_back(entry.slopes);
    }
    return Through(std::move(keys), sloped);
}

// Works out slopes for each key not marked in `sloped`; keys beyond the end of that list count as
// unmarked. An inner key takes the mean of the lines to its two neighbours: for (0, 0), (1, 2),
// (3, 2) the middle one gets (2 + 0) / 2 = 1. With three or more keys, an end key has slope 0 on
// its outer side and the line to its neighbour on the inner one.
Curve Curve::Through(std::vector<Key> keys, const std::vector<bool>& sloped) {
    const size_t count = keys.size();
    std::vector<Key> done = keys;
    for (size_t i = 0; i < count; ++i) {
        if (i < sloped.size() && sloped[i]) continue;
        const Key& key = keys[i];
        const auto slopeTo = [&](size_t other) {
            return Ratio(keys[other].value - key.value, keys[other].time - key.time);
        };
        float in = i > 0 ? slopeTo(i - 1) : 0.f;
        float out = i + 1 < count ? slopeTo(i + 1) : 0.f;
        // Two keys get the slope of the line between them on every side, which makes the curve
        // straight.
        if (count == 2) {
            in = out = slopeTo(i == 0 ? 1 : 0);
        } else if (i > 0 && i + 1 < count) {
            in = out = (in + out) / 2;
        }
        done[i].inSlope = in;
        done[i].outSlope = out;
    }
    return Curve(std::move(done));
}

namespace {

/// The Hermite curve from key `a` to key `b` at `time`, which lies between them.
float Between(const Curve::Key& a, const Curve::Key& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Slopes are per unit of time while `t` runs from 0 to 1, hence the factor `span`. From (0, 0)
    // to (2, 4) with slopes of 2, time 1 gives 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * span * a.outSlope + h01 * b.value + h11 * span * b.inSlope;
}

}  // namespace

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key later than `time`, so on a step inside the curve the later key wins: with (0,
    // 0), (1, 0), (1, 5), (2, 5), time 1 reads 5.
    const auto right = std::ranges::upper_bound(keys_, time, {}, &Key::time);
    return Between(*(right - 1), *right, time);
}

float Curve::Evaluate(float time, size_t& cursor) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // From here front < time < back, so a key at or before the time and one after it exist.
    if (cursor + 1 >= keys_.size() || keys_[cursor].time > time) {
        // Reached when the cursor has no key after it, as when it was left by a longer curve, or
        // when time has moved back.
        const auto right = std::ranges::upper_bound(keys_, time, {}, &Key::time);
        cursor = static_cast<size_t>(right - keys_.begin()) - 1;
    }
    while (keys_[cursor + 1].time <= time) ++cursor;
    // The walk above needs no bounds check: the last key is later than `time` and stops it.
    return Between(keys_[cursor], keys_[cursor + 1], time);
}

}  // namespace Tarvex::Engine
