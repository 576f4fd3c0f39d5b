/*
 * Both arrays are indexed by the replication index itself, so slot 0 is never handed out and can
 * stand for none.
 */
#include "devserver/game/replication_indexes.h"

namespace Tarvex::Server {

uint8_t ReplicationIndexes::Take(int64_t now) {
    int best = 0;
    for (int index = 1; index <= kCount; ++index) {
        if (taken_[index] || freeFrom_[index] > now) continue;
        // The strict comparison gives a tie to the lowest index.
        if (best == 0 || freeFrom_[index] < freeFrom_[best]) best = index;
    }
    if (best != 0) taken_[best] = true;
    return static_cast<uint8_t>(best);
}

void ReplicationIndexes::Release(uint8_t index, int64_t now, int64_t rest) {
    if (!IsTaken(index)) return;
    taken_[index] = false;
    freeFrom_[index] = now + rest;
}

}  // namespace Tarvex::Server
