/*
 * Turns the words and record numbers of YAML fields into integers and rejects keys that no
 * Describe asked for. A Meaning selects either a word table, through VocabularyOf, or a record
 * kind, through KindOf; a plain number has neither. ReadInteger in the header asks IsNamed first,
 * then ReadNamed, and hands the result to CheckReference. FieldReader gathers each requested name,
 * so Finish has to run after the last field.
 */
#include "devserver/design_compiler/field_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Tarvex::Server {
namespace {

using Names = std::initializer_list<std::pair<std::string_view, uint64_t>>;

// The words a designer writes for numbers whose meaning is a set of flags or a small vocabulary.
constexpr Names kLayers = {{"None", 1}, {"Hero", 2}, {"Ground", 4}, {"Fly", 8}, {"Building", 16}};
// The values are single bits, yet VocabularyOf admits one word here, so Ally and Enemy cannot be
// combined in a list.
constexpr Names kSides = {{"None", 1}, {"Ally", 2}, {"Enemy", 4}};
constexpr Names kTargets = {{"Self", 1}, {"Source", 2}, {"Target", 4}};
constexpr Names kAttacks = {{"Mellee", 1}, {"Range", 2}, {"Spell", 4}, {"Reflect", 128}};
constexpr Names kTriggers = {
    {"OnEmptyNull", 1},
    {"OnMinionSpawn", 2},
    {"OnPlayerRequest", 4},
    {"OnDamageMelee", 8},
    {"OnDamageRange", 16},
    {"OnDamageSpell", 32},
    {"OnDamageTake", 64},
    {"OnKillTarget", 128},
    {"OnDeath", 256},
    {"OnStartAttack", 512},
    {"OnStartNavigation", 1024},
    {"OnAiRequest", 2048},
    {"OnSkillStart", 4096},
    {"OnSkillStop", 8192},
    {"OnSkillReady", 16384},
    {"OnEnemyIsInAttackRadius", 32768},
    {"OnSkillChargeStop", 65536},
    {"OnForceDamage", 131072},
    {"OnEndSkillAfterCharge", 262144},
};
constexpr Names kCommandGroups = {{"Deck", 0},       {"Hero", 1},   {"Loot", 2},        {"Arena", 3},
                                  {"Account", 4},    {"Shop", 5},   {"BattlePass", 6},  {"Analytics", 7},
                                  {"AppVersion", 8}, {"RateUs", 9}, {"Advertising", 10}};
constexpr Names kCurrencies = {{"Soft", 2}, {"Hard", 3}};

// Copying a Vocabulary copies a view of its table, not the entries; the tables are namespace
// constants and outlive it.
struct Vocabulary {
    Names names;
    /// Whether a list of several names is allowed, which adds them up.
    bool flags;
};

std::optional<Vocabulary> VocabularyOf(Meaning meaning) {
    switch (meaning) {
        case Meaning::Layers: return Vocabulary{kLayers, true};
        case Meaning::Side: return Vocabulary{kSides, false};
        case Meaning::Targets: return Vocabulary{kTargets, true};
        case Meaning::Attacks: return Vocabulary{kAttacks, true};
        case Meaning::Triggers: return Vocabulary{kTriggers, true};
        case Meaning::CommandGroup: return Vocabulary{kCommandGroups, false};
        case Meaning::Currency: return Vocabulary{kCurrencies, false};
        default: return std::nullopt;
    }
}

// A number is taken as written, without a look at the table, so 6 passes for Layers just as [Hero,
// Ground] does. A word must match in case too.
uint64_t ReadWord(const ContentNode& node, Names names) {
    if (node.IsNumber()) return node.AsInt<uint32_t>();
    const std::string& word = node.AsString();
    for (const auto& [name, value] : names)
        if (name == word) return value;
    std::string known;
    for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    node.Fail(fmt::format("unknown word '{}'; expected one of {}", word, known));
}

}  // namespace

namespace Detail {

// Word meanings, Plain and both locale meanings give nullopt: they name no record.
std::optional<RecordKind> KindOf(Meaning meaning) {
    switch (meaning) {
        case Meaning::Card: return RecordKind::Card;
        case Meaning::Unit: return RecordKind::Unit;
        case Meaning::Effect: return RecordKind::Effect;
        case Meaning::Skill: return RecordKind::Skill;
        case Meaning::Hero: return RecordKind::Hero;
        case Meaning::Mission: return RecordKind::Mission;
        case Meaning::Battlefield: return RecordKind::Battlefield;
        case Meaning::Loot: return RecordKind::Loot;
        case Meaning::Reward: return RecordKind::Reward;
        case Meaning::Bot: return RecordKind::Bot;
        default: return std::nullopt;
    }
}

bool IsNamed(Meaning meaning) { return VocabularyOf(meaning).has_value(); }

// The meaning must satisfy IsNamed, since the optional is dereferenced unchecked. [Ground, Fly]
// gives 4 | 8 = 12, a repeated word changes nothing, and an empty list gives 0, which differs from
// the layer None, whose value is 1.
uint64_t ReadNamed(const ContentNode& node, Meaning meaning) {
    const Vocabulary vocabulary = *VocabularyOf(meaning);
    if (!node.IsList()) return ReadWord(node, vocabulary.names);
    if (!vocabulary.flags) node.Fail("expected one word, not a list");
    uint64_t flags = 0;
    for (const ContentNode& item : node.Items()) flags |= ReadWord(item, vocabulary.names);
    return flags;
}

// Record numbers are noted as 16-bit ids together with their node, and a LocaleNumber of 12 is
// noted as the key locale:12. Other meanings pass through without effect.
void CheckReference(const ContentNode& node, uint64_t value, Meaning meaning, References& references) {
    if (const auto kind = KindOf(meaning)) references.Expect(*kind, static_cast<uint16_t>(value), node);
    if (meaning == Meaning::LocaleNumber) references.ExpectLocale(fmt::format("locale:{}", value), node);
}

}  // namespace Detail

FieldReader::FieldReader(const ContentNode& map, References& references) : map_(map), references_(references) {}

// Keys are compared with the names requested so far, whether or not the map had them; called too
// early, this would reject valid keys that are still to be read.
void FieldReader::Finish() const {
    for (const ContentNode::Entry& entry : map_.Entries()) {
        if (std::ranges::find(names_, entry.key) != names_.end()) continue;
        std::string known;
        for (std::string_view name : names_) known += (known.empty() ? "" : ", ") + std::string(name);
        entry.value.Fail(fmt::format("unknown field '{}'; the fields are {}", entry.key, known));
    }
}

}  // namespace Tarvex::Server
