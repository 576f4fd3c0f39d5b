#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/content_node.h"

namespace Tarvex::Server {

/// The kinds of design record that one record may name by index.
enum class RecordKind {
    Card,
    Unit,
    Effect,
    Skill,
    Hero,
    Mission,
    Battlefield,
    Loot,
    Reward,
    Bot,
    Level,
    Campaign,
    Tutorial,
    MenuTutorial,
    Daily,
    Bank,
    Market,
    Season,
    Offer,
};

std::string_view KindName(RecordKind kind);

/// Collects the records the design data defines and every index or locale key it refers to, each with the
/// place it was written at, so that a dangling reference is reported where it stands.
class References {
public:
    /// A second definition of the same index fails at `where`.
    void Define(RecordKind kind, uint16_t index, const ContentNode& where);
    bool IsDefined(RecordKind kind, uint16_t index) const { return defined_.contains({kind, index}); }
    /// Where a defined record's index was written.
    const ContentNode& Where(RecordKind kind, uint16_t index) const { return defined_.at({kind, index}); }
    /// Index 0 means "none" and is never looked up.
    void Expect(RecordKind kind, uint16_t index, const ContentNode& where);
    void ExpectLocale(std::string key, const ContentNode& where);

    /// Fails at the first reference, in the order written, to a record that was not defined.
    void CheckRecords() const;
    /// Every locale key that was referred to, with the place of its first use.
    const std::map<std::string, ContentNode, std::less<>>& LocaleKeys() const { return localeKeys_; }

private:
    std::map<std::pair<RecordKind, uint16_t>, ContentNode> defined_;
    std::vector<std::tuple<RecordKind, uint16_t, ContentNode>> expected_;
    std::map<std::string, ContentNode, std::less<>> localeKeys_;
};

}  // namespace Tarvex::Server
