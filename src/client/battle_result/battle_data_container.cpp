/*
 * Holds one battle's outcome together with the ratings and arena from before it, for the screens
 * that follow. SetBattleData must run while the profile still shows the old rating; it derives the
 * result, stars and new-arena flags and reports an opened arena. Later readers use up the stars
 * and flags, and Clear resets part of the record.
 */
#include "client/battle_result/battle_data_container.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/database/settings.h"
#include "data/database/shop_tables.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Client {

namespace {

/// The tutorial stage after which a won tutorial battle counts as opening the first real arena.
constexpr uint16_t kArenaOpenTutorialState = 3;

}  // namespace

void BattleDataContainer::Awake() {
    if (instance_ && instance_.Get() != this) {
        // The kept container stays the only one.
        DestroyNow(object());
        // The object is already destroyed here, so nothing of it may be touched any more.
        return;
    }
    instance_ = Engine::Ref<BattleDataContainer>(this);
    // Only a root object that is not yet in the persistent scene is moved there.
    if (!object().parent() && &object().scene() != &runtime().persistent()) runtime().MakePersistent(object());
}

void BattleDataContainer::OnDestroy() {
    // A surplus copy also gets here when it is destroyed, and must not reset the reference to the
    // kept container.
    if (instance_.Get() == this) instance_ = {};
}

void BattleDataContainer::SetBattleData(const Database::BattleRatingResultReward& record) {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) throw std::logic_error("battle data without a client world");
    SetBattleData(record, world->Profile());
}

void BattleDataContainer::SetBattleData(const Database::BattleRatingResultReward& record,
                                        const ProfileInstance& profile) {
    battleRatingResultReward = record;
    PreviousRating = profile.Rating().current();
    PreviousMaxRating = profile.Rating().max();

    const auto arenas = Database::Settings::Get<Database::ArenaSettings>();
    // The old arena comes from the best rating, not the current one, so winning back lost rating
    // opens nothing: with a best of 1200, a climb from 1050 to 1150 compares the arenas of 1200
    // and 1150. The clamp keeps 70000 at 65535 instead of wrapping to 4464.
    const Database::EventArenaData oldArena =
        arenas.GetArenaData(static_cast<uint16_t>(std::min<uint32_t>(PreviousMaxRating, UINT16_MAX)));
    const Database::EventArenaData newArena =
        arenas.GetArenaData(static_cast<uint16_t>(std::min<uint32_t>(record.rating, UINT16_MAX)));

    starsWeGotInBattle = record.StarsInBattle;
    battleResult = record.isWinner ? BattleResult::Victory : BattleResult::Defeat;
    // Without a current battle pass no stars are due for the particle show, while
    // starsWeGotInBattle keeps the count.
    starsWeGot = Database::Shop::Instance().BattlePass().GetCurrent() ? starsWeGotInBattle : 0;
    PreviousArena = oldArena;
    // Two flags with one value, because two readers each clear their own.
    isNewArena = isNewArenaForChanged = oldArena.number < newArena.number;

    if (isNewArena) {
        ArenaOpenReported.Invoke(newArena.number);
    } else if (profile.HardTutorialState() == kArenaOpenTutorialState && oldArena.IsTutorial && record.isWinner) {
        ArenaOpenReported.Invoke(newArena.number + 1);
    }
    Engine::Log::Info("Set battle data current {} current arena {} new rating {} new arena {} is new {}",
                      PreviousMaxRating, oldArena.number, record.rating, newArena.number, isNewArena);
}

// One slot for soft and one for a changed rating: 40 soft with an unchanged rating gives 1.
uint8_t BattleDataContainer::GetRewardResourcesSlotsCount() const {
    return static_cast<uint8_t>((battleRatingResultReward.soft != 0 ? 1 : 0) +
                                (battleRatingResultReward.rating != PreviousRating ? 1 : 0));
}

void BattleDataContainer::CheckRewardParticles(Vec3 position) {
    if (starsWeGot == 0) return;
    const uint8_t stars = starsWeGot;
    // Zeroed before the event, so a listener that calls back in finds nothing left to show.
    starsWeGot = 0;
    StarParticlesDue.Invoke(position, stars);
}

void BattleDataContainer::Clear() {
    battleRatingResultReward = {};
    starsWeGotInBattle = 0;
    // Cleared together with the record so that RatingDelta gives 0; a leftover 1200 would read as
    // -1200.
    PreviousRating = 0;
}

}  // namespace Tarvex::Client
