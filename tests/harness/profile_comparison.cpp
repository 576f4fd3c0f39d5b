/*
 * Compares two copies of a player's profile, the mirror's and the server's, and reports the
 * differences as readable lines. Records are flattened by FieldValues into lists of text in wire
 * order, and CompareValues names the first place where two such lists part. Dictionaries are
 * matched by key and lists by position before their entries go through the same path.
 * ProfileDifferences runs the named parts first and falls back to the whole profile only when they
 * all agree. The differences gather in one vector that is passed down through the helpers.
 */
#include "tests/harness/profile_comparison.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "data/profile/player_profile.h"
#include "data/wire/wire_io.h"

namespace Tarvex::Harness {

namespace {

/// Walks a record as the wire writer does and keeps every value as text, in wire order, so that two records can be
/// compared value by value. Counts and keys of collections are values too.
class FieldValues {
public:
    static constexpr bool kReading = false;

    // Stays false even after Fail, which leaves its mark among the values instead of reporting an
    // error here.
    bool failed() const { return false; }
    /// A value that has no wire form (a key that is no number): kept as a mark, so that it differs from any value.
    void Fail() { values.emplace_back("(no wire form)"); }

    template <Database::WireNumber T>
    void operator()(const T& value) {
        values.push_back(fmt::format("{}", value));
    }
    template <class T>
        requires std::is_enum_v<T>
    void operator()(const T& value) {
        // Scoped enums have no fmt formatter of their own, so the report shows their number.
        values.push_back(fmt::format("{}", static_cast<int64_t>(value)));
    }
    template <size_t Size>
    void operator()(const Database::FixedString<Size>& text) {
        // The quotes keep an empty text visible in the report and distinct from the bare word
        // nothing, which stands for a missing value.
        values.push_back(fmt::format("\"{}\"", text.view()));
    }
    void Text64(const std::string& text) { values.push_back(fmt::format("\"{}\"", text)); }
    // Compared in raw ticks, so two moments differ even when they are a single tick apart.
    void Time(const UtcTime& time) { values.push_back(fmt::format("{} ticks", time.ticks)); }

    std::vector<std::string> values;
};

template <class Record>
std::vector<std::string> ValuesOf(const Record& record) {
    FieldValues io;
    // Fields gets a mutable copy, so the caller's record stays as it was whatever the walk does.
    Record copy = record;
    Record::Fields(io, copy);
    // A member of a local is not moved implicitly on return; without std::move the whole list
    // would be copied.
    return std::move(io.values);
}

/// Writes one line when the two readings of a value differ.
void CompareValues(std::string_view name, const std::vector<std::string>& mirror,
                   const std::vector<std::string>& stored, std::vector<std::string>& differences) {
    if (mirror == stored) return;
    // The lists are known to differ here, so at least one iterator points at a value. With unequal
    // lengths the search stops at the end of the shorter list, which reading turns into "nothing".
    const auto [inMirror, inStored] = std::ranges::mismatch(mirror, stored);
    const size_t position = static_cast<size_t>(inMirror - mirror.begin());
    const auto reading = [](const std::vector<std::string>& values, auto at) {
        return at == values.end() ? std::string("nothing") : *at;
    };
    // Only the first difference is named, counted from 1. A mirror of 4, 7 against a stored 4
    // gives "value 2 is 7 in the mirror and nothing on the server".
    differences.push_back(fmt::format("{}: value {} is {} in the mirror and {} on the server", name, position + 1,
                                      reading(mirror, inMirror), reading(stored, inStored)));
}

template <class Record>
void CompareRecords(std::string_view name, const Record& mirror, const Record& stored,
                    std::vector<std::string>& differences) {
    CompareValues(name, ValuesOf(mirror), ValuesOf(stored), differences);
}

/// Entry by entry, under their keys; an entry that only one side holds is a difference too.
template <class Record>
void CompareDictionaries(std::string_view name, const Database::DatabaseDictionary<Record>& mirror,
                         const Database::DatabaseDictionary<Record>& stored, std::vector<std::string>& differences) {
    // This pass reports changed entries and those the server lacks; the second pass looks only for
    // keys the mirror lacks, so a shared key is not reported twice.
    for (const auto& [key, entry] : mirror) {
        const std::string entryName = fmt::format("{}[{}]", name, key);
        if (!stored.ContainsKey(key)) {
            differences.push_back(entryName + ": only in the mirror");
        } else {
            CompareRecords(entryName, entry, stored.At(key), differences);
        }
    }
    for (const auto& [key, entry] : stored) {
        if (!mirror.ContainsKey(key)) differences.push_back(fmt::format("{}[{}]: only on the server", name, key));
    }
}

/// Item by item, in order; the counts first.
template <class List, class ItemValues>
void CompareLists(std::string_view name, const List& mirror, const List& stored, ItemValues itemValues,
                  std::vector<std::string>& differences) {
    std::vector<std::vector<std::string>> mirrorItems, storedItems;
    for (const auto& item : mirror) mirrorItems.push_back(itemValues(item));
    for (const auto& item : stored) storedItems.push_back(itemValues(item));
    // With unequal counts the items are not compared: one item missing at the front would pair
    // each later one with the wrong neighbour. Three sets against two give the single line "sets:
    // 3 in the mirror and 2 on the server".
    if (mirrorItems.size() != storedItems.size()) {
        differences.push_back(
            fmt::format("{}: {} in the mirror and {} on the server", name, mirrorItems.size(), storedItems.size()));
        return;
    }
    for (size_t item = 0; item < mirrorItems.size(); ++item) {
        CompareValues(fmt::format("{}[{}]", name, item), mirrorItems[item], storedItems[item], differences);
    }
}

Database::PlayerProfileLoots WithoutSecondsLeft(Database::PlayerProfileLoots loots) {
    // The parameter is taken by value, so the zeroes land in a copy and reach a profile only when
    // the caller assigns the result back.
    for (int32_t slot = 0; slot < loots.boxes().Count(); ++slot) loots.boxes()[slot].secondsToOpen = 0;
    return loots;
}

}  // namespace

std::vector<std::string> ProfileDifferences(const Database::PlayerProfileInstance& mirrorTree,
                                            const Database::PlayerProfileInstance& storedTree) {
    using Database::PlayerProfileDeck;
    // The seconds left of a box are the client's to count down between profiles; its finish moment is compared.
    Database::PlayerProfileInstance mirror = mirrorTree;
    Database::PlayerProfileInstance stored = storedTree;
    // Both trees are changed, not just the arguments of the loots comparison, because the fallback
    // at the end walks the whole profile and would otherwise trip over the seconds again.
    mirror.loots = WithoutSecondsLeft(mirror.loots);
    stored.loots = WithoutSecondsLeft(stored.loots);
    std::vector<std::string> differences;
    // Wraps a single value as a list of one, so that it can go through CompareValues; a difference
    // is then reported as value 1.
    const auto one = [](const auto& value) { return std::vector<std::string>{fmt::format("{}", value)}; };
    CompareValues("id", one(mirror.id()), one(stored.id()), differences);
    CompareValues("name", one(mirror.name()), one(stored.name()), differences);
    CompareValues("payer", one(mirror.payer()), one(stored.payer()), differences);
    CompareRecords("config", mirror.config, stored.config, differences);
    CompareRecords("advertising", mirror.advertising, stored.advertising, differences);
    CompareRecords("rating", mirror.rating, stored.rating, differences);
    CompareRecords("currency", mirror.currency, stored.currency, differences);
    CompareRecords("tutorial", mirror.tutorial, stored.tutorial, differences);
    CompareRecords("level", mirror.level, stored.level, differences);
    CompareRecords("daylics", mirror.daylics, stored.daylics, differences);
    CompareRecords("actions", mirror.actions, stored.actions, differences);
    CompareRecords("customRewards", mirror.customRewards, stored.customRewards, differences);
    CompareRecords("dailyDeals", mirror.dailyDeals, stored.dailyDeals, differences);
    CompareRecords("battlePass", mirror.battlePass, stored.battlePass, differences);
    CompareRecords("arenaBoosterTime", mirror.arenaBoosterTime, stored.arenaBoosterTime, differences);
    CompareRecords("playerSettings", mirror.playerSettings, stored.playerSettings, differences);
    CompareRecords("analyticEvents", mirror.analyticEvents, stored.analyticEvents, differences);
    CompareRecords("battleStatistic", mirror.battleStatistic, stored.battleStatistic, differences);
    // Matched by key, so the order in which the two sides hold their entries does not matter,
    // unlike in the lists below.
    CompareDictionaries("campaigns", mirror.campaigns, stored.campaigns, differences);
    CompareDictionaries("cards", mirror.cards, stored.cards, differences);
    CompareRecords("loots", mirror.loots, stored.loots, differences);
    CompareLists(
        "sets", mirror.sets, stored.sets, [](const PlayerProfileDeck& deck) { return ValuesOf(deck); }, differences);
    CompareDictionaries("heroes", mirror.heroes, stored.heroes, differences);
    CompareLists(
        "viewedHeroes", mirror.viewedHeroes, stored.viewedHeroes,
        [](uint16_t hero) { return std::vector<std::string>{fmt::format("{}", hero)}; }, differences);
    // Whatever the wire carries beyond the records named above still counts.
    if (differences.empty()) CompareRecords("the rest of the profile", mirror, stored, differences);
    // Empty only when the named parts and the walk over the whole profile all agree, leaving aside
    // the seconds zeroed above.
    return differences;
}

}  // namespace Tarvex::Harness
