#pragma once

#include <algorithm>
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

/// The pair around `interp` in snapshots sorted newest first; none when no snapshot but the newest is older than
/// `interp`, or when the pair's times are equal.
template <class Snapshot>
std::optional<SnapshotPair> FindSnapshotPair(const std::vector<Snapshot>& newestFirst, int64_t interp) {
    for (size_t i = 1; i < newestFirst.size(); ++i) {
        if (newestFirst[i].time >= interp) continue;
        const int64_t span = newestFirst[i - 1].time - newestFirst[i].time;
        if (span == 0) return std::nullopt;
        const float alpha = static_cast<float>(interp - newestFirst[i].time) / static_cast<float>(span);
        return SnapshotPair{i, i - 1, alpha};
    }
    return std::nullopt;
}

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
