/*
 * Gathers two kinds of entries while the design data is read: records that exist and references to
 * records or locale keys. Define reports a clash at once, whereas Expect only queues, so a record
 * may be named before it is defined. CheckRecords therefore has to run after the last Define.
 */
#include "devserver/design_compiler/references.h"

#include <fmt/format.h>

namespace Tarvex::Server {

std::string_view KindName(RecordKind kind) {
    switch (kind) {
        case RecordKind::Card: return "card";
        case RecordKind::Unit: return "unit";
        case RecordKind::Effect: return "effect";
        case RecordKind::Skill: return "skill";
        case RecordKind::Hero: return "hero";
        case RecordKind::Mission: return "mission";
        case RecordKind::Battlefield: return "battlefield";
        case RecordKind::Loot: return "loot box";
        case RecordKind::Reward: return "reward";
        case RecordKind::Bot: return "bot";
        case RecordKind::Level: return "level";
        case RecordKind::Campaign: return "campaign";
        case RecordKind::Tutorial: return "battle tutorial";
        case RecordKind::MenuTutorial: return "menu tutorial";
        case RecordKind::Daily: return "daily quest";
        case RecordKind::Bank: return "currency pack";
        case RecordKind::Market: return "shop box";
        case RecordKind::Season: return "season";
        case RecordKind::Offer: return "offer";
    }
    return "record";
}

void References::Define(RecordKind kind, uint16_t index, const ContentNode& where) {
    const auto [found, added] = defined_.emplace(std::pair(kind, index), where);
    // emplace keeps the first entry on a clash, so the message can name the earlier place while
    // the failure lands on the later one.
    if (!added)
        where.Fail(fmt::format("{} {} is defined at {} already", KindName(kind), index, found->second.Location()));
}

void References::Expect(RecordKind kind, uint16_t index, const ContentNode& where) {
    if (index != 0) expected_.emplace_back(kind, index, where);
}

void References::ExpectLocale(std::string key, const ContentNode& where) {
    // An empty key counts as no text. A repeated key leaves the first place in the map.
    if (!key.empty()) localeKeys_.emplace(std::move(key), where);
}

void References::CheckRecords() const {
    for (const auto& [kind, index, where] : expected_)
        if (!IsDefined(kind, index)) where.Fail(fmt::format("there is no {} {}", KindName(kind), index));
}

}  // namespace Tarvex::Server
