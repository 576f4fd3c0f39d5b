#include "devserver/design_compiler/design_rules.h"

#include <fmt/format.h>

namespace Tarvex::Server {
namespace {

using namespace Database;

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
        const MinionSkills slots = skills.Find(hero.minion).value_or(MinionSkills{});
        CheckHeroSkill(data, references, hero, slots.skill1);
        CheckHeroSkill(data, references, hero, slots.skill2);
    }
}

void CheckArenaQueue(const DesignData& data, const References& references) {
    const auto queue = data.components.First<ArenaSettings>().queue.Items();
    for (size_t position = 0; position < queue.size(); ++position)
        if (queue[position] != position + 1)
            references.Where(RecordKind::Battlefield, queue[position])
                .Fail(fmt::format("the arena queue numbers its battlefields 1, 2, 3, …; place {} holds {}", position + 1,
                                  queue[position]));
}

}  // namespace

void CheckDesignRules(const DesignData& data, const References& references) {
    CheckHeroes(data, references);
    CheckArenaQueue(data, references);
}

}  // namespace Tarvex::Server
