#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/battle/squad_formation.h"
#include "data/database/levels.h"
#include "data/database/records.h"
#include "data/database/shop_tables.h"
#include "data/profile/database_containers.h"
#include "data/profile/menu_state.h"
#include "data/profile/profile_wire.h"
#include "data/wire/message_types.h"
#include "engine/core/clock.h"

// The records of the player profile as the observer server sends it. Times are tick times in UTC; UtcTime{} is the
// minimum date, standing for never. Setters report under the keys that the server's change tracking uses; "on change"
// setters do nothing when the value is unchanged.
namespace Tarvex::Database {

class PlayerProfileSettings : public SimpleUpdate {
public:
    Language language() const { return _language; }
    void language(Language value) { AssignOnChange("language", _language, value); }

    template <class Io>
    static void Fields(Io& io, PlayerProfileSettings& record) {
        io(record._language);
    }

private:
    Language _language = Language::en;
};

class PlayerProfileConfig : public SimpleUpdate {
public:
    uint8_t sort() const { return _sort; }
    void sort(uint8_t value) { AssignOnChange("sort", _sort, value); }
    uint8_t deck() const { return _deck; }
    void deck(uint8_t value) { AssignOnChange("deck", _deck, value); }
    uint8_t next_box() const { return _next_box; }
    void next_box(uint8_t value) { AssignOnChange("next_box", _next_box, value); }
    std::string ToString() const;

    /// The loot box of the next win, from the win queue; moves the queue on, back to its start after its last
    /// entry. A position past the queue starts it over; an empty queue gives 0.
    uint16_t GetNextBox(const LootSettings& loot);

    template <class Io>
    static void Fields(Io& io, PlayerProfileConfig& record) {
        io(record._sort);
        io(record._deck);
        io(record._next_box);
    }

private:
    uint8_t _sort = 0;  ///< the collection's CardSortType
    uint8_t _deck = 0;  ///< the selected deck, a position in `sets`
    uint8_t _next_box = 0;
};

class PlayerProfileAdvertising : public SimpleUpdate {
public:
    int32_t AdShopBoxSecondsLeft = 0;
    int32_t SoftExchangeSecondsLeft = 0;
    int32_t BoxTimeSkipSecondsLeft = 0;

    bool free_offer() const { return _free_offer; }
    void free_offer(bool value) { AssignOnChange("free_offer", _free_offer, value); }
    uint8_t soft_count() const { return _soft_exchange_count; }
    void soft_count(uint8_t value) { AssignOnChange("soft_count", _soft_exchange_count, value); }
    uint8_t loot_count() const { return _box_skip_count; }
    void loot_count(uint8_t value) { AssignOnChange("loot_count", _box_skip_count, value); }
    UtcTime soft_timer() const { return _soft_exchange_timer; }
    /// On change also recomputes SoftExchangeSecondsLeft from `now`.
    void soft_timer(UtcTime value, UtcTime now);
    UtcTime loot_time() const { return _box_skip_timer; }
    /// On change also recomputes BoxTimeSkipSecondsLeft from `now`.
    void loot_time(UtcTime value, UtcTime now);

    /// Whole seconds from `now` to `finish`, cut towards zero; negative when past.
    static int32_t GetSecondsLeft(UtcTime finish, UtcTime now);
    /// The cool-down left of an advert kind; 0 for a kind without one.
    int32_t GetSecondsLeft(AdvertisingType type) const;
    /// Once the period has run out, the exchanges start again and a new period begins.
    void TryUpdateTimer(const SoftExchangeSettings& settings, UtcTime now);
    void TryUpdateTimer(const BoxSkipTimeSettings& settings, UtcTime now);
    /// The client passes `isClient` true and so takes the counts as the server sent them.
    bool CanSoftExchange(bool isClient, const SoftExchangeSettings& settings, UtcTime now);
    bool CanBoxSkip(bool isClient, const BoxSkipTimeSettings& settings, UtcTime now);
    bool CanAdBox() const { return AdShopBoxSecondsLeft <= 0; }
    bool CanFreeDailyOffer() const { return !_free_offer; }
    /// The client's own bookkeeping once a rewarded advert was watched, ahead of the server's word.
    void SetOnClient(AdvertisingType advertType, const AdvertisingSettings& settings);

    template <class Io>
    static void Fields(Io& io, PlayerProfileAdvertising& record) {
        io(record._free_offer);
        io(record._box_skip_count);
        io(record._soft_exchange_count);
        io(record.AdShopBoxSecondsLeft);
        io(record.BoxTimeSkipSecondsLeft);
        io(record.SoftExchangeSecondsLeft);
    }

private:
    bool _free_offer = false;
    UtcTime _advert_box_timer;
    UtcTime _soft_exchange_timer;
    uint8_t _soft_exchange_count = 0;
    UtcTime _box_skip_timer;
    uint8_t _box_skip_count = 0;
};

class PlayerProfileRating : public SimpleUpdate {
public:
    uint32_t stars() const { return _stars; }
    void stars(uint32_t value) { AssignOnChange("stars", _stars, value); }
    uint32_t current() const { return _current; }
    void current(uint32_t value) { AssignOnChange("current", _current, value); }
    uint32_t max() const { return _max; }
    void max(uint32_t value) { AssignOnChange("max", _max, value); }
    /// Per arena (its battlefield index), a mask of the rewards taken: bit r for reward r.
    DatabaseDictionary<uint16_t>& rewards() { return Hand("rewards", _rewards); }
    const DatabaseDictionary<uint16_t>& rewards() const { return _rewards; }
    void rewards(DatabaseDictionary<uint16_t> value) { Assign("rewards", _rewards, value); }
    /// Per reward with a random card, the card that was given.
    DatabaseDictionary<uint16_t>& collectedRewards() { return Hand("collectedRewards", _collectedRewards); }
    /// Whether reward `reward` (counted modulo 32) of the arena was taken.
    bool HasReward(uint16_t arena, uint8_t reward) const;
    const DatabaseDictionary<uint16_t>& collectedRewards() const { return _collectedRewards; }
    void collectedRewards(DatabaseDictionary<uint16_t> value) { Assign("collectedRewards", _collectedRewards, value); }

    template <class Io>
    static void Fields(Io& io, PlayerProfileRating& record) {
        io(record._stars);
        io(record._current);
        io(record._max);
        if constexpr (Io::kReading) record._rewards = {};
        MapFields<uint8_t>(io, record._rewards, kUShortFields);
        if constexpr (Io::kReading) record._collectedRewards = {};
        MapFields<uint16_t>(io, record._collectedRewards, kUShortFields);
    }

private:
    uint32_t _stars = 0;
    uint32_t _current = 0;
    uint32_t _max = 0;
    DatabaseDictionary<uint16_t> _rewards;
    DatabaseDictionary<uint16_t> _collectedRewards;
};

class PlayerProfileCurrency : public SimpleUpdate {
public:
    uint32_t soft() const { return _soft; }
    void soft(uint32_t value) { AssignOnChange("soft", _soft, value); }
    uint32_t hard() const { return _hard; }
    void hard(uint32_t value) { AssignOnChange("hard", _hard, value); }
    uint32_t shard() const { return _shard; }
    std::string ToString() const;

    template <class Io>
    static void Fields(Io& io, PlayerProfileCurrency& record) {
        io(record._soft);
        io(record._hard);
    }

private:
    uint32_t _soft = 0;
    uint32_t _hard = 0;
    uint32_t _shard = 0;
};

class PlayerProfileLootBox : public SimpleUpdate {
public:
    uint32_t secondsToOpen = 0;  ///< untracked; the loot-box screens overwrite it

    uint16_t index() const { return _index; }
    void index(uint16_t value) { AssignOnChange("index", _index, value); }
    uint16_t battlefield() const { return _battlefield; }
    void battlefield(uint16_t value) { AssignOnChange("battlefield", _battlefield, value); }
    bool started() const { return _started; }
    void started(bool value) { AssignOnChange("started", _started, value); }
    bool arrived() const { return _arrived; }
    void arrived(bool value) { AssignOnChange("arrived", _arrived, value); }
    UtcTime timer() const { return _timer; }
    void timer(UtcTime value) { Assign("timer", _timer, value); }
    uint16_t secondsbooster() const { return _secondsbooster; }
    void secondsbooster(uint16_t value) { Assign("secondsbooster", _secondsbooster, value); }
    bool isOpenedForUI() const { return _started && secondsToOpen == 0; }
    bool isBoostered() const { return _secondsbooster != 0; }

    template <class Io>
    static void Fields(Io& io, PlayerProfileLootBox& record) {
        io(record._index);
        io(record._battlefield);
        io.Time(record._timer);
        io(record._started);
        io(record._arrived);
        io(record.secondsToOpen);
        io(record._secondsbooster);
    }

private:
    uint16_t _index = 0;
    uint16_t _battlefield = 0;
    bool _started = false;
    bool _arrived = false;
    UtcTime _timer;
    uint16_t _secondsbooster = 0;
};

class PlayerProfileLoots : public SimpleUpdate {
public:
    /// One entry per slot; slot number = position + 1.
    DatabaseList<PlayerProfileLootBox>& boxes() { return Hand("boxes", _boxes); }
    const DatabaseList<PlayerProfileLootBox>& boxes() const { return _boxes; }
    void boxes(DatabaseList<PlayerProfileLootBox> value) { Assign("boxes", _boxes, value); }
    /// Slot number of the box being opened; 0 when none.
    uint8_t index() const { return _index; }
    void index(uint8_t value) { AssignOnChange("index", _index, value); }
    /// Slot number of the box queued to open next; 0 when none.
    uint8_t nextIndex() const { return _nextIndex; }
    void nextIndex(uint8_t value) { AssignOnChange("nextIndex", _nextIndex, value); }
    bool CanOpenBox() const { return _index == 0; }
    bool CanOpenNextBox() const { return _nextIndex == 0; }

    template <class Io>
    static void Fields(Io& io, PlayerProfileLoots& record) {
        if constexpr (Io::kReading) record._boxes = {};
        ListFields<uint8_t>(io, record._boxes,
                            [](Io& io, PlayerProfileLootBox& box) { PlayerProfileLootBox::Fields(io, box); });
        io(record._index);
        io(record._nextIndex);
    }

private:
    DatabaseList<PlayerProfileLootBox> _boxes;
    uint8_t _index = 0;
    uint8_t _nextIndex = 0;
};

/// Not on the wire.
class PlayerProfileSession : public SimpleUpdate {
public:
    UtcTime time() const { return _time; }
    void time(UtcTime value) { Assign("time", _time, value); }
    const std::string& server() const { return _server; }
    uint16_t port() const { return _port; }

private:
    std::string _server;
    uint16_t _port = 0;
    UtcTime _time;
};

class PlayerProfileLevel : public SimpleUpdate {
public:
    uint8_t level() const { return _level; }
    void level(uint8_t value) { AssignOnChange("level", _level, value); }
    uint32_t exp() const { return _exp; }
    void exp(uint32_t value) { AssignOnChange("exp", _exp, value); }

    template <class Io>
    static void Fields(Io& io, PlayerProfileLevel& record) {
        io(record._level);
        io(record._exp);
    }

private:
    uint8_t _level = 0;
    uint32_t _exp = 0;
};

struct PlayerDaylic {
    uint16_t completed = 0;
    uint16_t db_index = 0;  ///< daily-quest design record

    /// False when the quest's design record is missing.
    bool isFinished(const Daylics& daylics) const;

    template <class Io>
    static void Fields(Io& io, PlayerDaylic& record) {
        io(record.completed);
        io(record.db_index);
    }
};

struct PlayerProfileDaylics {
    UtcTime NextUpdateTime;
    std::vector<PlayerDaylic> ActiveDaylics;
    PlayerDaylic HeroQuest;

    /// A new profile's quests: three daily ones and a hero quest, all unset, renewed a day after `now`.
    static PlayerProfileDaylics GenerateQuests(UtcTime now);

    template <class Io>
    static void Fields(Io& io, PlayerProfileDaylics& record) {
        io.Time(record.NextUpdateTime);
        if constexpr (Io::kReading) record.ActiveDaylics.clear();
        ListFields<uint8_t>(io, record.ActiveDaylics,
                            [](Io& io, PlayerDaylic& quest) { PlayerDaylic::Fields(io, quest); });
        if constexpr (Io::kReading) record.HeroQuest = {};
        PlayerDaylic::Fields(io, record.HeroQuest);
    }
};

enum class DailyDealsTreasureType : int32_t { Soft = 0, Hard = 1, LootBoX = 2, Cards = 3 };

struct PlayerDailyDealsTreasure {
    uint16_t tid = 0;  ///< the loot box or card, by the deal's type
    uint32_t count = 0;
};

struct PlayerDailyDealsItem {
    bool buyed = false;
    uint32_t hard = 0;
    uint32_t soft = 0;
    DailyDealsTreasureType type = DailyDealsTreasureType::Soft;
    PlayerDailyDealsTreasure treasure;

    template <class Io>
    static void Fields(Io& io, PlayerDailyDealsItem& record) {
        io(record.buyed);
        io(record.hard);
        io(record.soft);
        io(record.type);
        io(record.treasure.tid);
        io(record.treasure.count);
    }
};

class PlayerProfileDailyDeals : public SimpleUpdate {
public:
    UtcTime generated;
    UtcTime nextGeneration;
    std::vector<PlayerDailyDealsItem> offers;

    template <class Io>
    static void Fields(Io& io, PlayerProfileDailyDeals& record) {
        io.Time(record.generated);
        io.Time(record.nextGeneration);
        if constexpr (Io::kReading) record.offers.clear();
        ListFields<uint8_t>(io, record.offers,
                            [](Io& io, PlayerDailyDealsItem& offer) { PlayerDailyDealsItem::Fields(io, offer); });
    }
};

class PlayerBattlePassItem : public SimpleUpdate {
public:
    bool free() const { return _free; }
    void free(bool value) { AssignOnChange("free", _free, value); }
    bool premium() const { return _premium; }
    void premium(bool value) { AssignOnChange("premium", _premium, value); }

    template <class Io>
    static void Fields(Io& io, PlayerBattlePassItem& record) {
        io(record._free);
        io(record._premium);
    }

private:
    bool _free = false;
    bool _premium = false;
};

class PlayerProfileBattlePass : public SimpleUpdate {
public:
    /// Per battle-pass level, the rewards taken.
    DatabaseDictionary<PlayerBattlePassItem>& battlePasses() { return Hand("battlePasses", _battlePasses); }
    const DatabaseDictionary<PlayerBattlePassItem>& battlePasses() const { return _battlePasses; }
    void battlePasses(DatabaseDictionary<PlayerBattlePassItem> value) { Assign("battlePasses", _battlePasses, value); }
    bool isPremiumBought() const { return _isPremiumBought; }
    void isPremiumBought(bool value) { Assign("isPremiumBought", _isPremiumBought, value); }
    int32_t stars() const { return _stars; }
    void stars(int32_t value) { AssignOnChange("stars", _stars, value); }
    uint16_t currentBattlePass() const { return _currentBattlePass; }
    void currentBattlePass(uint16_t value) { AssignOnChange("currentBattlePass", _currentBattlePass, value); }

    static uint8_t StarsOnLevel(const BaseGameSettings& settings) { return settings.bp_stars_on_level; }
    /// Stars over stars per level, 0 without a level size; it stops at 255.
    uint8_t CurrentLevel(const BaseGameSettings& settings) const;
    uint8_t StarsInCurrentLevel(const BaseGameSettings& settings) const;
    /// The level's entry, or a new empty one; whether the level had one.
    bool GetBattlePass(uint16_t level, PlayerBattlePassItem& item);
    bool HasFreeReward(uint16_t level);
    bool HasPremiumReward(uint16_t level);

    /// A level sent twice keeps the later flags.
    template <class Io>
    static void Fields(Io& io, PlayerProfileBattlePass& record) {
        if constexpr (Io::kReading) record._battlePasses.Clear();
        MapFields<uint8_t>(
            io, record._battlePasses,
            [](Io& io, PlayerBattlePassItem& item) { PlayerBattlePassItem::Fields(io, item); }, RepeatedKey::Replaces);
        io(record._isPremiumBought);
        io(record._stars);
        io(record._currentBattlePass);
    }

private:
    DatabaseDictionary<PlayerBattlePassItem> _battlePasses;
    bool _isPremiumBought = false;
    int32_t _stars = 0;
    uint16_t _currentBattlePass = 0;
};

class PlayerProfileArenaBoosterTime : public SimpleUpdate {
public:
    UtcTime BoosterEndTime() const { return _boosterEndTime; }
    void BoosterEndTime(UtcTime value) { Assign("BoosterEndTime", _boosterEndTime, value); }

    static float BoosterMultiplier(const LootSettings& loot) { return loot.booster_multiplier; }
    /// Seconds from `now` to the booster's end; negative when past.
    double SecondsOnActive(UtcTime now) const;
    bool IsActive(UtcTime now) const { return SecondsOnActive(now) > 0; }
    /// How much faster loot boxes open: the multiplier while the booster runs, else 1.
    float TimerDivider(const LootSettings& loot, UtcTime now) const;
    uint32_t GetSecondsToOpen(uint32_t seconds, const LootSettings& loot, UtcTime now) const;

    template <class Io>
    static void Fields(Io& io, PlayerProfileArenaBoosterTime& record) {
        io.Time(record._boosterEndTime);
    }

private:
    UtcTime _boosterEndTime;
};

class PlayerProfileAnalyticEvents : public SimpleUpdate {
public:
    int64_t tutorial() const { return _tutorial; }
    void tutorial(int64_t value) { AssignOnChange("tutorial", _tutorial, value); }
    int64_t events() const { return _events; }
    void events(int64_t value) { AssignOnChange("events", _events, value); }
    bool HasTutorialStep(uint8_t step) const { return (_tutorial >> (step % 64)) & 1; }
    void AddTutorialStep(uint8_t step) { tutorial(_tutorial | int64_t{1} << (step % 64)); }
    bool HasEvent(uint8_t eventId) const { return (_events >> (eventId % 64)) & 1; }

    template <class Io>
    static void Fields(Io& io, PlayerProfileAnalyticEvents& record) {
        io(record._tutorial);
        io(record._events);
    }

private:
    int64_t _tutorial = 0;  ///< bit mask of the tutorial steps already reported
    int64_t _events = 0;    ///< bit mask of the analytics events already reported
};

class PlayerProfileActions : public SimpleUpdate {
public:
    /// Per special offer, the times it was bought.
    DatabaseDictionary<uint16_t>& actions() { return Hand("actions", _actions); }
    const DatabaseDictionary<uint16_t>& actions() const { return _actions; }
    void actions(DatabaseDictionary<uint16_t> value) { Assign("actions", _actions, value); }
    /// Times the special offer was bought; 0 when never.
    uint16_t GetCountBuy(uint16_t id) const;
    /// The special offers still on sale at `now`, in table order: not sold out, and ending an hour or more ahead.
    OrderedMap<uint16_t, BinaryAction> GetActualActionsList(const Actions& table, UtcTime now) const;

    template <class Io>
    static void Fields(Io& io, PlayerProfileActions& record) {
        if constexpr (Io::kReading) record._actions = {};
        MapFields<uint8_t>(io, record._actions, kUShortFields);
    }

private:
    DatabaseDictionary<uint16_t> _actions;
};

class PlayerProfileCustomRewardsInfo : public SimpleUpdate {
public:
    const std::string& ClientAppVersion() const { return _clientAppVersion; }
    void ClientAppVersion(const std::string& value) { AssignOnChange("ClientAppVersion", _clientAppVersion, value); }

    template <class Io>
    static void Fields(Io& io, PlayerProfileCustomRewardsInfo& record) {
        io.Text64(record._clientAppVersion);
    }

private:
    std::string _clientAppVersion;
};

class PlayerProfileBattleStatistic : public SimpleUpdate {
public:
    static constexpr int LootboxEveryWinNumber = 3;

    uint32_t battles() const { return _battles; }
    void battles(uint32_t value) { AssignOnChange("battles", _battles, value); }
    uint32_t wins() const { return _wins; }
    void wins(uint32_t value) { AssignOnChange("wins", _wins, value); }
    uint32_t defeats() const { return _defeats; }
    int32_t win_lose_rate() const { return _win_lose_rate; }
    uint8_t tutor_defeat_3() const { return _tutor_defeat_3; }
    void tutor_defeat_3(uint8_t value) { AssignOnChange("_tutor_defeat_3", _tutor_defeat_3, value); }
    bool rateUsWindowShown() const { return _rateUsWindowShown; }
    void rateUsWindowShown(bool value) { AssignOnChange("rateUsWindowShown", _rateUsWindowShown, value); }
    bool rateUsWindowRated() const { return _rateUsWindowRated; }
    void rateUsWindowRated(bool value) { AssignOnChange("rateUsWindowRated", _rateUsWindowRated, value); }

    template <class Io>
    static void Fields(Io& io, PlayerProfileBattleStatistic& record) {
        io(record._battles);
        io(record._wins);
        io(record._tutor_defeat_3);
        io(record._rateUsWindowShown);
        io(record._rateUsWindowRated);
    }

private:
    uint32_t _battles = 0;
    uint32_t _wins = 0;
    uint32_t _defeats = 0;
    int32_t _win_lose_rate = 0;
    uint8_t _tutor_defeat_3 = 0;
    bool _rateUsWindowShown = false;
    bool _rateUsWindowRated = false;
};

class PlayerProfileCard : public SimpleUpdate {
public:
    /// Cards held towards the next upgrade.
    uint16_t count() const { return _count; }
    void count(uint16_t value) { AssignOnChange("count", _count, value); }
    bool isNew() const { return _isNew; }
    void isNew(bool value) { AssignOnChange("isNew", _isNew, value); }
    uint8_t level() const { return _level; }
    void level(uint8_t value) { AssignOnChange("level", _level, value); }

    /// After the card index: level, count, the new flag.
    template <class Io>
    static void Fields(Io& io, PlayerProfileCard& record) {
        io(record._level);
        io(record._count);
        io(record._isNew);
    }

private:
    uint16_t _count = 0;
    bool _isNew = false;
    uint8_t _level = 0;
};

class PlayerProfileDeck : public SimpleUpdate {
public:
    uint16_t heroID() const { return _heroID; }
    void heroID(uint16_t value) { Assign("heroID", _heroID, value); }
    /// Card indexes of the deck's slots.
    DatabaseList<uint16_t>& list() { return Hand("list", _list); }
    const DatabaseList<uint16_t>& list() const { return _list; }
    void list(DatabaseList<uint16_t> value) { Assign("list", _list, value); }
    DatabaseList<StartPosition>& positions() { return Hand("positions", _positions); }
    const DatabaseList<StartPosition>& positions() const { return _positions; }
    void positions(DatabaseList<StartPosition> value) { Assign("positions", _positions, value); }

    template <class Io>
    static void Fields(Io& io, PlayerProfileDeck& record) {
        io(record._heroID);
        if constexpr (Io::kReading) {
            record._list = {};
            record._positions = {};
        }
        ListFields<uint8_t>(io, record._list, kUShortFields);
        ListFields<uint8_t>(io, record._positions,
                            [](Io& io, StartPosition& position) { StartPosition::Fields(io, position); });
    }

private:
    uint16_t _heroID = 1;
    DatabaseList<uint16_t> _list;
    DatabaseList<StartPosition> _positions;
};

/// Filled by the client at start for the authorisation request; never in the profile on the wire.
class PlayerProfileDevice : public SimpleUpdate {
public:
    const std::string& device_id() const { return _device_id; }
    void device_id(const std::string& value) { Assign("device_id", _device_id, value); }
    const std::string& device_model() const { return _device_model; }
    void device_model(const std::string& value) { Assign("device_model", _device_model, value); }
    const std::string& operating_system() const { return _operating_system; }
    void operating_system(const std::string& value) { Assign("operating_system", _operating_system, value); }
    int32_t memory_size() const { return _memory_size; }
    void memory_size(int32_t value) { Assign("memory_size", _memory_size, value); }

private:
    std::string _device_id;
    std::string _device_model;
    std::string _operating_system;
    int32_t _memory_size = 0;
};

class PlayerProfileHero : public SimpleUpdate {
public:
    uint8_t level() const { return _level; }
    void level(uint8_t value) { AssignOnChange("level", _level, value); }
    /// Soft currency and account experience to the next level (Levels::kUnaffordable when the table cannot tell).
    uint32_t UpdatePrice(Levels& levels) const { return levels.GetToUpgradeCount(_level, UpgradeCostType::HeroSoft); }
    uint32_t ExpForUpgrade(Levels& levels) const {
        return levels.GetToUpgradeCount(_level, UpgradeCostType::ExpAccountHero);
    }

    template <class Io>
    static void Fields(Io& io, PlayerProfileHero& record) {
        io(record._level);
    }

private:
    uint8_t _level = 1;
};

enum class CampainDifficulty : int32_t { None = 0, Easy = 1, Medium = 2, Hard = 3 };

/// Progress in one campaign. Untracked.
struct PlayerBattleCampaign {
    uint8_t attempts = 0;
    uint8_t max_progress = 0;
    CampainDifficulty difficulty = CampainDifficulty::None;
    std::vector<uint16_t> complete;  ///< the completed missions

    template <class Io>
    static void Fields(Io& io, PlayerBattleCampaign& record) {
        io(record.attempts);
        io(record.max_progress);
        io(record.difficulty);
        ListFields<uint16_t>(io, record.complete, kUShortFields);
    }
};

class PlayerProfileTutorialState : public SimpleUpdate {
public:
    uint16_t hard_tutorial_state() const { return _hard_tutorial_state; }
    void hard_tutorial_state(uint16_t value) { AssignOnChange("hard_tutorial_state", _hard_tutorial_state, value); }
    int32_t menu_tutorial_state() const { return _menu_tutorial_state; }
    void menu_tutorial_state(int32_t value) { AssignOnChange("menu_tutorial_state", _menu_tutorial_state, value); }
    uint16_t menu_tutorial_step() const { return _menu_tutorial_step; }
    /// Per tutorial, the step reached.
    DatabaseDictionary<uint16_t>& tutorials_steps() { return Hand("tutorials_steps", _tutorials_steps); }
    const DatabaseDictionary<uint16_t>& tutorials_steps() const { return _tutorials_steps; }
    void tutorials_steps(DatabaseDictionary<uint16_t> value) { Assign("tutorials_steps", _tutorials_steps, value); }

    template <class Io>
    static void Fields(Io& io, PlayerProfileTutorialState& record) {
        io(record._hard_tutorial_state);
        io(record._menu_tutorial_state);
        MapFields<uint8_t>(io, record._tutorials_steps, kUShortFields);
    }

private:
    uint16_t _hard_tutorial_state = 0;
    int32_t _menu_tutorial_state = 0;  ///< bit set of the finished menu-tutorial steps
    uint16_t _menu_tutorial_step = 0;
    DatabaseDictionary<uint16_t> _tutorials_steps;
};

}  // namespace Tarvex::Database
