#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/app/app_init_settings.h"

// The pair rule that every snapshot stream of the battle view shares.
//
// Snapshots are sorted newest first. Walking from position 1 (the newest is never the older partner), the first
// snapshot strictly older than the interpolation time is the older partner and the one before it the newer.
// alpha = (interp - older) / (newer - older), each difference turned into a float first, and never clamped: it
// passes 1 when even the newest snapshot is older than interp, so the view extrapolates.
//
// Two partners with the same time give no interval to blend over: that frame changes nothing.
namespace Tarvex::Client {

struct SnapshotPair {
    size_t older = 0;
    size_t newer = 0;
    float alpha = 0;
};

/// Sorts newest first; snapshots of one time come in no defined order, which matters not, since a pair of them
/// is never blended.
template <class Snapshot>
void SortNewestFirst(std::vector<Snapshot>& snapshots) {
    std::sort(snapshots.begin(), snapshots.end(),
              [](const Snapshot& a, const Snapshot& b) { return a.CompareTo(b) < 0; });
}
template <class Snapshot>
void SortNewestFirst(std::vector<const Snapshot*>& snapshots) {
    std::sort(snapshots.begin(), snapshots.end(),
              [](const Snapshot* a, const Snapshot* b) { return a->CompareTo(*b) < 0; });
}

namespace Detail {
template <class Snapshot>
const Snapshot& Deref(const Snapshot& snapshot) {
    return snapshot;
}
template <class Snapshot>
const Snapshot& Deref(const Snapshot* snapshot) {
    return *snapshot;
}
}  // namespace Detail

/// The pair around `interp` in snapshots (or pointers to them) sorted newest first; none when no snapshot but the
/// newest is older than `interp`, or when the pair's times are equal.
template <class Entry>
std::optional<SnapshotPair> FindSnapshotPair(const std::vector<Entry>& newestFirst, int64_t interp) {
    for (size_t i = 1; i < newestFirst.size(); ++i) {
        const int64_t older = Detail::Deref(newestFirst[i]).time;
        if (older >= interp) continue;
        const int64_t span = Detail::Deref(newestFirst[i - 1]).time - older;
        if (span == 0) return std::nullopt;
        const float alpha = static_cast<float>(interp - older) / static_cast<float>(span);
        return SnapshotPair{i, i - 1, alpha};
    }
    return std::nullopt;
}

/// The snapshots of one stream by replication index, as a frame gathers them. The buckets keep their room from
/// frame to frame, so that gathering allocates nothing once the stream has run a while. The pointers are good for
/// as long as the snapshots' components are (the frame's own update: destructions wait for a command buffer).
template <class Snapshot>
class SnapshotBuckets {
public:
    /// Empties the buckets filled since the last call, keeping their room.
    void Clear() {
        for (const uint8_t index : used_) buckets_[index].clear();
        used_.clear();
    }
    void Add(uint8_t index, const Snapshot& snapshot) {
        std::vector<const Snapshot*>& bucket = buckets_[index];
        if (bucket.empty()) used_.push_back(index);
        bucket.push_back(&snapshot);
    }
    std::vector<const Snapshot*>& Of(uint8_t index) { return buckets_[index]; }

private:
    std::array<std::vector<const Snapshot*>, 256> buckets_;
    /// The indexes whose buckets are not empty.
    std::vector<uint8_t> used_;
};

/// The two delays of the start-up settings, read afresh each frame.
struct SnapshotDelays {
    int64_t expireTime = 300;  ///< how far behind the clock minions and the battle are drawn
    int64_t diffTime = 150;    ///< how far behind effects are drawn, and the extra age a snapshot may reach

    static SnapshotDelays Read() {
        const AppInitSettings& settings = AppInitSettings::Instance();
        return {settings.snapshotExpireTime, settings.snapshotDiffTime};
    }
};

}  // namespace Tarvex::Client
