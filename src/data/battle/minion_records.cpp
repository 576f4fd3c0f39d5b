/*
 * Blends unit and effect snapshots, looks up tutorial events and fills the sandbox deck.
 * Interpolate takes discrete values such as state and side from the older record and computes the
 * moving ones between both records; fields it does not assign keep their value. The tutorial
 * methods share one bounds-checked lookup, so an unknown tutorial or position gives an empty
 * result.
 */
#include "data/battle/minion_records.h"

#include <fmt/format.h>

#include "data/wire/enum_text.h"

namespace Tarvex::Database {
namespace {

std::string PositionText(Vec2 position) { return fmt::format("({:.2f}, {:.2f})", position.x, position.y); }

}  // namespace

std::string EntityDatabase::ToString() const { return fmt::format("Index {}; Db {}", index, db); }

void MinionData::Interpolate(const MinionData& first, const MinionData& second, float alpha) {
    state = first.state;
    side = first.side;
    health = first.health;
    defence = first.defence;
    aspeed = first.aspeed;
    adamage = first.adamage;
    atarget = first.atarget;
    card_index = first.card_index;
    mspeed = first.mspeed;

    // The difference is signed, so a falling charge works: 100 to 40 at alpha 0.5 gives a step of
    // -30 and a charge of 70.
    const float chargeStep = static_cast<float>(int32_t{second.acharge} - int32_t{first.acharge}) * alpha;
    acharge = static_cast<uint16_t>(first.acharge + Truncate<int32_t>(chargeStep));

    if (alpha > 0.f) {
        mposition = first.mposition + (second.mposition - first.mposition) * alpha;
        // Going from 170 to -170 at alpha 0.5 gives a turn of -170 and a rotation of 0.
        const float turn = static_cast<float>(int32_t{second.mrotation} - int32_t{first.mrotation}) * alpha;
        mrotation = Truncate<int16_t>(turn + static_cast<float>(first.mrotation));
    } else {
        mposition = first.mposition;
        mrotation = first.mrotation;
    }
}

std::string MinionData::ToString() const {
    return fmt::format("CardIndex {}; State {}; Side {}; Level {}; Health {}; Position {}", card_index, EnumText(state),
                       EnumText(side), level, health, PositionText(mposition));
}

void EffectData::Interpolate(const EffectData& first, const EffectData& second, float alpha) {
    state = first.state;
    target = first.target;
    source = first.source;
    side = first.side;
    // Unlike a unit's position, this has no guard on alpha: a value below 0 places the effect
    // behind the older position, and one above 1 beyond the newer.
    position = first.position + (second.position - first.position) * alpha;
}

std::string EffectData::ToString() const {
    return fmt::format("State {}; Target {}; Source {}; Side {}; Position {}", EnumText(state), target, source,
                       EnumText(side), PositionText(position));
}

std::string MinionSnapshot::ToString() const {
    return "repl --> " + repl.ToString() + "  ;  minion --> " + minion.ToString();
}

namespace {

/// The tutorial's event at `position`, when the tutorial exists and has one there.
const BinaryTutorialEvent* TutorialEventAt(uint16_t tutorial, size_t position) {
    const BinaryTutorial* record = Tutorial::Instance().Find(tutorial);
    if (!record || position >= record->events.size()) return nullptr;
    return &record->events[position];
}

}  // namespace

BinaryTutorialEvent TutorialInstance::GetCurrentTriggerEvent() const {
    return GetPreviousCurrentTriggerEventByIndex(currentTrigger);
}

bool TutorialInstance::TryGetPreviousCurrentTriggerEvent(BinaryTutorialEvent& event, uint8_t& position) const {
    event = {};
    position = 0;
    // The current event must exist as well: with three events, a trigger of 2 yields position 1,
    // but a trigger of 3 returns false. Passing this test also proves that the entry before it
    // exists, so the lookup below is dereferenced without a null check.
    if (currentTrigger == 0 || !TutorialEventAt(index, currentTrigger)) return false;
    position = static_cast<uint8_t>(currentTrigger - 1);
    event = *TutorialEventAt(index, position);
    return true;
}

// No step back happens here; triggerIndex is used as given.
BinaryTutorialEvent TutorialInstance::GetPreviousCurrentTriggerEventByIndex(uint8_t triggerIndex) const {
    const BinaryTutorialEvent* event = TutorialEventAt(index, triggerIndex);
    return event ? *event : BinaryTutorialEvent{};
}

SandboxPlayerDeck SandboxPlayerDeck::PrepareDeck(std::span<const BinaryBattleCard> list) {
    SandboxPlayerDeck deck;
    const size_t count = std::min(list.size(), kCapacity);
    // The cap of 255 is also the largest uint8_t, so the cast loses nothing; a list of 300 stores
    // 255.
    deck.real_length = static_cast<uint8_t>(count);
    for (size_t position = 0; position < count; ++position) deck.cards.Set(position, list[position]);
    return deck;
}

std::vector<BinaryBattleCard> SandboxPlayerDeck::getAll() const {
    std::vector<BinaryBattleCard> list;
    for (size_t position = 0; position < real_length; ++position) list.push_back(cards.Get(position));
    return list;
}

}  // namespace Tarvex::Database
