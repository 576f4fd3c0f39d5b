/*
 * Checks the finished tables against each other, where a single record cannot show the mistake.
 * The checks only read the data and run in a fixed order; the first broken rule ends them with an
 * error placed at a record of the design source. Arena checks take the queue's first battlefield
 * as the first arena, and skip what an empty queue or a zero index leaves out.
 */
#include "devserver/design_compiler/design_rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tarvex::Server {
namespace {

using namespace Database;

// A skill that is absent is reported at the hero, one that is incomplete at the skill itself,
// where the missing field belongs. Index 0 means an empty slot.
void CheckHeroSkill(const DesignData& data, const References& references, const BinaryHero& hero, uint16_t index) {
    const ContentNode& where = references.Where(RecordKind::Hero, hero.index);
    const BinarySkill* skill = index == 0 ? nullptr : data.skills.Find(index);
    if (skill == nullptr) where.Fail(fmt::format("the unit of hero {} needs two skills", hero.index));
    if (skill->title.empty() || skill->icon.empty() || skill->drag_prefab.empty() || skill->cooldown.value <= 0)
        references.Where(RecordKind::Skill, index)
            .Fail("a hero's skill needs a title, an icon, a drag_prefab and a cooldown");
}

void CheckHeroes(const DesignData& data, const References& references) {
    const auto& skills = data.components.Store<MinionSkills>();
    for (const auto& [index, hero] : data.heroes.Records()) {
        // A unit without a MinionSkills component gets two zero slots, so it fails in
        // CheckHeroSkill like a unit with empty ones.
        const MinionSkills slots = skills.Find(hero.minion).value_or(MinionSkills{});
        CheckHeroSkill(data, references, hero, slots.skill1);
        CheckHeroSkill(data, references, hero, slots.skill2);
    }
}

void CheckArenaQueue(const DesignData& data, const References& references) {
    const auto queue = data.components.First<ArenaSettings>().queue.Items();
    // Places count from 0 and battlefields from 1. A queue of 1, 3 fails at place 2, and the error
    // points at battlefield 3.
    for (size_t position = 0; position < queue.size(); ++position)
        if (queue[position] != position + 1)
            references.Where(RecordKind::Battlefield, queue[position])
                .Fail(fmt::format("the arena queue numbers its battlefields 1, 2, 3, …; place {} holds {}",
                                  position + 1, queue[position]));
}

/// The menu tutorial leads a new player to the first arena reward and expects no box there.
void CheckFirstArenaReward(const DesignData& data, const References& references) {
    const auto queue = data.components.First<ArenaSettings>().queue;
    const BinaryBattlefields* first = queue.Length() ? data.battlefields.Find(queue.Item(0)) : nullptr;
    // No queue, no such battlefield or no rewards leaves nothing to judge here.
    if (first == nullptr || first->rewards.empty()) return;
    const BinaryReward* reward = data.rewards.Find(first->rewards.front().reward);
    if (reward != nullptr && reward->Type() == RewardType::LootBox)
        references.Where(RecordKind::Battlefield, first->index).Fail("the first arena's first reward may not be a box");
}

/// A starting card that the tutorial field or the first arena does not list counts as a card of a later arena.
void CheckStartingCards(const DesignData& data, const References& references) {
    const auto arenas = data.components.First<ArenaSettings>();
    // 0 stands for no field and is skipped in the loop below, so an empty queue leaves just the
    // tutorial field to check.
    const uint16_t fields[] = {arenas.tutorial, arenas.queue.Length() ? arenas.queue.Item(0) : uint16_t{0}};
    for (const uint16_t card : data.components.First<BaseGameSettings>().cards.Items()) {
        for (const uint16_t index : fields) {
            const BinaryBattlefields* field = index ? data.battlefields.Find(index) : nullptr;
            // Both fields have to list the card: one that only the tutorial field has still fails
            // at the first arena.
            if (field != nullptr && std::ranges::find(field->cards, card) == field->cards.end())
                references.Where(RecordKind::Battlefield, index)
                    .Fail(fmt::format("the starting card {} is missing from this field's cards", card));
        }
    }
}

}  // namespace

void CheckDesignRules(const DesignData& data, const References& references) {
    CheckHeroes(data, references);
    CheckArenaQueue(data, references);
    CheckFirstArenaReward(data, references);
    CheckStartingCards(data, references);
}

}  // namespace Tarvex::Server
