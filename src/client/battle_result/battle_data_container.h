#pragma once

#include <cstdint>

#include "data/database/arena_tables.h"
#include "data/wire/observer_records.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

class ProfileInstance;

enum class BattleResult : uint8_t { None = 0, Draw = 1, Victory = 2, Defeat = 3 };

/// The outcome of the last battle, kept for the screens that come after it: the finish window, the stars and
/// flags, the menu's arena-change and reward shows, analytics and the tutorials.
///
/// The first container made is the instance; it survives scene loads, and a copy that a later scene brings along
/// removes itself at once. The flow fills it once a battle (SetBattleData); the readers clear what they consume.
class BattleDataContainer : public Engine::Behaviour {
public:
    static Engine::Ref<BattleDataContainer> Instance() { return instance_; }

    /// Stores the server's result beside what the mirror still holds from before the battle (`profile`'s rating
    /// is the old one: the updated profile is asked for afterwards).
    void SetBattleData(const Database::BattleRatingResultReward& record, const ProfileInstance& profile);
    /// The same with the client world's mirror.
    void SetBattleData(const Database::BattleRatingResultReward& record);

    int32_t RatingDelta() const {
        return static_cast<int32_t>(battleRatingResultReward.rating) - static_cast<int32_t>(PreviousRating);
    }
    uint16_t BattleLasting() const { return battleRatingResultReward.result.battleLasting; }
    const Database::BattleRatingResultRewardCards& Cards() const { return battleRatingResultReward.cards; }
    uint16_t Soft() const { return battleRatingResultReward.soft; }
    bool isVictory() const { return battleResult == BattleResult::Victory; }
    uint16_t GetLootIndex() const { return battleRatingResultReward.lootbox.index; }
    uint8_t GetRewardResourcesSlotsCount() const;

    bool CheckForNewArena() const { return isNewArena; }
    void NewArenaShown() { isNewArena = false; }
    bool CheckForNewArenaForChanged() const { return isNewArenaForChanged; }
    void NewArenaForChangedShown() { isNewArenaForChanged = false; }

    /// Asks for `starsWeGot` star particles from `position` once (StarParticlesDue), then forgets them.
    void CheckRewardParticles(Vec3 position);
    /// Zeroes the result record, the stars won in the battle and the previous rating; the rest stays.
    void Clear();

    Database::BattleRatingResultReward battleRatingResultReward;
    bool isNewArena = false;
    bool isNewArenaForChanged = false;
    uint8_t starsWeGot = 0;
    uint8_t starsWeGotInBattle = 0;
    uint32_t PreviousRating = 0;
    uint32_t PreviousMaxRating = 0;
    BattleResult battleResult = BattleResult::None;
    Database::EventArenaData PreviousArena;

    /// Raised by CheckRewardParticles with the position and the count; the reward particle registry queues them.
    static inline Engine::Event<Vec3, uint8_t> StarParticlesDue;
    /// A new arena's number to report (ArenaOpen); analytics listens.
    static inline Engine::Event<int32_t> ArenaOpenReported;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<BattleDataContainer> instance_;
};

}  // namespace Tarvex::Client
