/*
 * Computes a whole battle as a function of script time: nothing is stored between calls, so any
 * `time` can be asked for in any order and the same one gives the same units and shots. Units and
 * Effects both place a unit through PositionOf and pair it through FoeOf, which keeps a shot's
 * ends on the units that are listed for that moment. Units below half of the count, rounded up,
 * are the left side and the rest the right. `serverTime` is only stamped on the snapshots and
 * moves nothing.
 */
#include "bench/scripted_battle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tarvex::Bench {

using Database::BattlePlayerSide;
using Database::EffectState;
using Database::MinionState;
using Engine::Vec2;

namespace {

constexpr int kLanes = 16;
constexpr float kStartX = 18.f;  ///< distance of the rear rank from the middle
constexpr float kMeetX = 1.5f;   ///< where the front of a side stops to strike
constexpr float kRankGap = 1.2f;
constexpr float kLaneGap = 1.1f;
constexpr float kSpeed = 3.f;  ///< field units a second
constexpr float kMaxHealth = 400.f;
constexpr float kDamagePerSecond = 25.f;
constexpr int64_t kDeathTime = 1500;
constexpr int64_t kFlight = 600;  ///< a projectile's time in the air, milliseconds
constexpr int64_t kShotPeriod = 2000;
/// A shot's life as the game server sends it: one step of Create, its flight, one step of Complete, then Expire
/// for a while; then its index rests before it is used again.
constexpr int64_t kServerStep = 50;
constexpr int64_t kCompleteTime = kServerStep;
constexpr int64_t kExpireTime = 500;
constexpr int64_t kIndexRest = 4000;
/// Indexes each shooter takes in turn, enough for a shot's whole life and rest.
constexpr int kSlotsPerShooter =
    static_cast<int>((kFlight + kCompleteTime + kExpireTime + kIndexRest + kShotPeriod - 1) / kShotPeriod);

}  // namespace

// At least 2 units, so that each side has one. At most 255, so that IndexOf yields 1 to 255 and 0
// stays free to mean no target in `atarget`.
ScriptedBattle::ScriptedBattle(int units, std::vector<uint16_t> unitKinds, std::vector<uint16_t> projectileKinds)
    : count_(std::clamp(units, 2, 255)),
      unitKinds_(std::move(unitKinds)),
      projectileKinds_(std::move(projectileKinds)) {
    // Units takes a kind by the remainder of this list's size, which an empty list would turn into
    // a division by zero. Projectile kinds may be empty: Effects then returns nothing.
    if (unitKinds_.empty()) throw std::runtime_error("the design data holds no ground unit to fight with");
}

// With an odd count the left side has one unit more, and its last one shares a foe. Of 255 units,
// half is 128: unit 127 would face 255, which does not exist, and gets 254, the foe of unit 126
// too.
int ScriptedBattle::FoeOf(int unit) const {
    const int half = (count_ + 1) / 2;
    const int foe = unit < half ? unit + half : unit - half;
    return std::min(foe, count_ - 1);
}

Vec2 ScriptedBattle::PositionOf(int unit, int64_t time, bool& arrived) const {
    const int half = (count_ + 1) / 2;
    const bool left = unit < half;
    const int rank = (left ? unit : unit - half) / kLanes;
    const int lane = (left ? unit : unit - half) % kLanes;
    // Centres the lanes on z = 0: lane 0 lies at -8.25 and lane 15 at 8.25.
    const float z = (static_cast<float>(lane) - (kLanes - 1) / 2.f) * kLaneGap;
    const float stop = kMeetX + static_cast<float>(rank) * kRankGap;
    const float walked = kSpeed * static_cast<float>(time) / 1000.f;
    const float distance = std::max(stop, kStartX + static_cast<float>(rank) * kRankGap - walked);
    // Once the walk is over, max returned `stop` itself, so the comparison of floats is exact.
    arrived = distance <= stop;
    return {left ? -distance : distance, z};
}

std::vector<Database::MinionSnapshot> ScriptedBattle::Units(int64_t time, int64_t serverTime) const {
    std::vector<Database::MinionSnapshot> list;
    list.reserve(static_cast<size_t>(count_));
    const int half = (count_ + 1) / 2;
    for (int unit = 0; unit < count_; ++unit) {
        bool arrived = false;
        const Vec2 position = PositionOf(unit, time, arrived);
        const bool left = unit < half;
        // Each unit has a life that starts when it arrives: it loses health, dies, and starts over.
        const float lifeSeconds = kMaxHealth / kDamagePerSecond * (1.f + static_cast<float>(unit % 5) * 0.2f);
        // Fighting time plus the time spent dead, in milliseconds. Unit 0 fights 16 s and its
        // cycle lasts 17500 ms; unit 4 fights about 28.8 s. The different lengths keep deaths from
        // falling together.
        const int64_t life = static_cast<int64_t>(lifeSeconds * 1000.f) + kDeathTime;
        // The 97 ms a unit shifts each one within its cycle: unit 10 is 970 ms ahead of unit 0.
        const int64_t since = arrived ? (time + unit * 97) % life : 0;
        const bool dying = arrived && since >= life - kDeathTime;

        Database::MinionSnapshot snapshot;
        snapshot.repl = {.index = IndexOf(unit),
                         .db = unitKinds_[static_cast<size_t>(unit) % unitKinds_.size()],
                         .replicated = true};
        snapshot.time = serverTime;
        Database::MinionData& data = snapshot.minion;
        data.side = left ? BattlePlayerSide::Left : BattlePlayerSide::Right;
        data.layer = Database::MinionLayerType::Ground;
        data.level = 1;
        data.card_index = static_cast<uint16_t>(1 + unit % 8);
        // A living unit keeps at least 1 health, so that 0 appears only with the Death state. Unit
        // 4 is down to 1 after about 16 s and stays there until its longer fight ends.
        data.health = dying ? 0.f : std::max(1.f, kMaxHealth - kDamagePerSecond * static_cast<float>(since) / 1000.f);
        data.state = dying ? MinionState::Death : arrived ? MinionState::Attack : MinionState::Move;
        data.aspeed = 100;
        data.mspeed = 100;
        data.adamage = 25;
        data.atarget = arrived ? IndexOf(FoeOf(unit)) : 0;
        data.mposition = position;
        data.mrotation = left ? 90 : -90;
        list.push_back(snapshot);
    }
    return list;
}

std::vector<Database::EffectSnapshot> ScriptedBattle::Effects(int64_t time, int64_t serverTime) const {
    std::vector<Database::EffectSnapshot> list;
    // Without this return the choice of a kind below would divide by zero.
    if (projectileKinds_.empty()) return list;
    const int half = (count_ + 1) / 2;
    for (int unit = 0; unit < count_; unit += 4) {
        bool arrived = false;
        const Vec2 from = PositionOf(unit, time, arrived);
        if (!arrived) continue;
        // Shifts the shooters against each other, so that they do not all fire in one frame: unit
        // 4 is 524 ms ahead of unit 0.
        const int64_t phase = time + unit * 131;
        const int64_t since = phase % kShotPeriod;
        // A shot exists for the first 1150 ms of its 2000 ms period; for the remainder the shooter
        // has no effect listed.
        if (since >= kFlight + kCompleteTime + kExpireTime) continue;
        bool foeArrived = false;
        const Vec2 to = PositionOf(FoeOf(unit), time, foeArrived);
        // Held at 1 after the flight, so that the shot stays on its target while it completes and
        // expires.
        const float along = std::min(1.f, static_cast<float>(since) / static_cast<float>(kFlight));
        const EffectState state = since < kServerStep               ? EffectState::Create
                                  : since < kFlight                 ? EffectState::Active
                                  : since < kFlight + kCompleteTime ? EffectState::Complete
                                                                    : EffectState::Expire;
        const int shooter = unit / 4;
        // Three slots follow from the times above, so an index returns after 6000 ms, of which
        // 1150 are the shot's life and 4850 its rest. The last possible shooter, 63, uses indexes
        // up to 1 + 63 * 3 + 2 = 192, which fits the byte.
        const int slot = static_cast<int>((phase / kShotPeriod) % kSlotsPerShooter);

        Database::EffectSnapshot snapshot;
        snapshot.database = {.index = static_cast<uint8_t>(1 + shooter * kSlotsPerShooter + slot),
                             .db = projectileKinds_[static_cast<size_t>(shooter) % projectileKinds_.size()],
                             .replicated = true};
        snapshot.time = serverTime;
        snapshot.effect = {.state = state,
                           .level = 1,
                           .target = IndexOf(FoeOf(unit)),
                           .source = IndexOf(unit),
                           .side = unit < half ? BattlePlayerSide::Left : BattlePlayerSide::Right,
                           .position = from + (to - from) * along,
                           .isMinionSource = true};
        list.push_back(snapshot);
    }
    return list;
}

}  // namespace Tarvex::Bench
