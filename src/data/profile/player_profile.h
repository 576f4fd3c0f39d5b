#pragma once

#include <cstdint>
#include <string>

#include "data/profile/profile_records.h"

namespace Tarvex::Database {
struct DesignData;
}

namespace Tarvex::Database {

/// The root of the profile tree. The observer server owns it and sends it whole (messages 53 and 72); the client
/// decodes every copy into a new instance and never writes one. The stand-in does, with Serialize.
class PlayerProfileInstance : public SimpleUpdate {
public:
    PlayerProfileSettings playerSettings;
    PlayerProfileConfig config;
    PlayerProfileAdvertising advertising;
    PlayerProfileRating rating;
    PlayerProfileCurrency currency;
    PlayerProfileLoots loots;
    PlayerProfileSession session;
    PlayerProfileLevel level;
    PlayerProfileDaylics daylics;
    PlayerProfileDailyDeals dailyDeals;
    PlayerProfileBattlePass battlePass;
    PlayerProfileArenaBoosterTime arenaBoosterTime;
    PlayerProfileAnalyticEvents analyticEvents;
    PlayerProfileActions actions;
    PlayerProfileCustomRewardsInfo customRewards;
    DatabaseDictionary<PlayerBattleCampaign> campaigns;  ///< by campaign index
    DatabaseDictionary<PlayerProfileCard> cards;         ///< by card index
    DatabaseDictionary<PlayerProfileHero> heroes;        ///< by hero index
    DatabaseList<PlayerProfileDevice> devices;
    DatabaseList<PlayerProfileDeck> sets;  ///< the decks, in deck-number order from 0
    PlayerProfileTutorialState tutorial;
    PlayerProfileBattleStatistic battleStatistic;
    DatabaseList<uint16_t> viewedHeroes;

    uint32_t id() const { return _id; }
    void id(uint32_t value) { _id = value; }
    const std::string& email() const { return _email; }
    const std::string& name() const { return _name; }
    void name(const std::string& value) { Assign("name", _name, value); }
    bool payer() const { return _payer; }
    /// Only ever raises the flag: once set, it stays.
    void payer(bool value);
    UtcTime lastVisit() const { return _lastVisit; }
    void lastVisit(UtcTime value) { Assign("lastVisit", _lastVisit, value); }

    /// Makes this the new-player profile of the design data at `now`: starting hero and cards, empty loot slots,
    /// fresh daily quests and the default decks.
    void SetDefault(const DesignData& data, UtcTime now);
    /// A new hero, at level 1.
    static PlayerProfileHero AddHero() { return PlayerProfileHero{}; }
    /// The mana limit at an account level.
    static int32_t MaxMana(uint8_t level, const BaseGameSettings& settings) {
        return settings.start_mana + settings.mana_per_level * level;
    }

    /// Reads the whole tree at the cursor into this profile, which should be new. False when the tree is broken: the
    /// message ends too early, a tick time is not a date, a key repeats in a map that refuses repeats, or there is no
    /// deck. A deck number past the decks becomes 0.
    bool Deserialize(NetworkMessageRaw& data);
    /// Writes the tree at the cursor. False when it does not fit the wire (a count or a text too long, or 4096 bytes).
    bool Serialize(NetworkMessageRaw& data) const;

    template <class Io>
    static void Fields(Io& io, PlayerProfileInstance& record) {
        io(record._id);
        std::string name = record._name;
        io.Text64(name);
        bool payer = record._payer;
        io(payer);
        if constexpr (Io::kReading) {
            record.name(name);
            record.payer(payer);
            record.campaigns = {};
            record.cards = {};
            record.heroes = {};
            record.sets = {};
            record.viewedHeroes = {};
        }
        PlayerProfileConfig::Fields(io, record.config);
        PlayerProfileAdvertising::Fields(io, record.advertising);
        PlayerProfileRating::Fields(io, record.rating);
        PlayerProfileCurrency::Fields(io, record.currency);
        PlayerProfileTutorialState::Fields(io, record.tutorial);
        PlayerProfileLevel::Fields(io, record.level);
        PlayerProfileDaylics::Fields(io, record.daylics);
        PlayerProfileActions::Fields(io, record.actions);
        PlayerProfileCustomRewardsInfo::Fields(io, record.customRewards);
        PlayerProfileDailyDeals::Fields(io, record.dailyDeals);
        PlayerProfileBattlePass::Fields(io, record.battlePass);
        PlayerProfileArenaBoosterTime::Fields(io, record.arenaBoosterTime);
        PlayerProfileSettings::Fields(io, record.playerSettings);
        PlayerProfileAnalyticEvents::Fields(io, record.analyticEvents);
        PlayerProfileBattleStatistic::Fields(io, record.battleStatistic);
        MapFields<uint16_t>(io, record.campaigns,
                            [](Io& io, PlayerBattleCampaign& campaign) { PlayerBattleCampaign::Fields(io, campaign); });
        MapFields<uint16_t>(io, record.cards,
                            [](Io& io, PlayerProfileCard& card) { PlayerProfileCard::Fields(io, card); });
        PlayerProfileLoots::Fields(io, record.loots);
        ListFields<uint16_t>(io, record.sets,
                             [](Io& io, PlayerProfileDeck& deck) { PlayerProfileDeck::Fields(io, deck); });
        MapFields<uint16_t>(io, record.heroes,
                            [](Io& io, PlayerProfileHero& hero) { PlayerProfileHero::Fields(io, hero); });
        ListFields<uint16_t>(io, record.viewedHeroes, kUShortFields);
        if constexpr (Io::kReading) {
            // A profile is played with one of its decks; without any there is nothing to select.
            if (record.sets.Count() == 0) io.Fail();
            if (record.config.deck() >= record.sets.Count()) record.config.deck(0);
        }
    }

private:
    uint32_t _id = 0;
    std::string _email;
    bool _payer = false;
    std::string _name;
    UtcTime _lastVisit;
};

}  // namespace Tarvex::Database
