/*
 * Turns stealth effects into Hide and Unhide calls on the unit's view. Each update first hides
 * units with a new live effect, then reveals those whose effect is dying; `affected` carries the
 * views just hidden from the first step to the second and is emptied last. `_hidden` lasts between
 * updates and marks the units already handled.
 */
#include "battle/presentation/units/skill_stealth_system.h"

#include <algorithm>

#include "battle/presentation/effects/linked_records.h"
#include "battle/presentation/effects/start_effect.h"
#include "battle/presentation/units/unit_state_effects.h"
#include "data/battle/minion_records.h"
#include "data/database/records.h"
#include "engine/ecs/world.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

using Database::EffectData;
using Database::EffectStealth;
using Database::StateDeath;

// The query does not exclude StateDeath, so a dying effect alone still lets the update run and
// ShowEnded reach its unit.
void SkillStealthSystem::OnCreate() { RequireAnyForUpdate({world().With<EffectData, EffectStealth>()}); }

void SkillStealthSystem::OnUpdate() {
    HideNew();
    ShowEnded();
    affected.clear();
}

void SkillStealthSystem::HideNew() {
    _new_added.clear();
    world().With<EffectData, EffectStealth>().Without<StateDeath>().Each(
        [&](Engine::Entity entity, EffectData& effect, EffectStealth&) {
            // emplace succeeds only for a source not yet filed: with an effect on unit 7, the
            // first update adds 7 and later ones skip it.
            if (_hidden.emplace(effect.source, entity).second) _new_added.push_back(effect.source);
        });
    for (const uint8_t index : _new_added) {
        const Engine::Ref<Engine::Object> unit = UnitObject(index);
        if (!unit) continue;
        if (auto view = unit->GetInChildren<AssasinBehaviour>(Engine::Inactive::Include)) {
            affected.push_back(view);
            view->Hide();
        }
    }
}

void SkillStealthSystem::ShowEnded() {
    std::vector<uint8_t> dying;
    world().With<EffectData, EffectStealth, StateDeath>().Each(
        [&](EffectData& effect, EffectStealth&, StateDeath&) { dying.push_back(effect.source); });
    for (const uint8_t index : dying) {
        // Erased before the object lookup, so the entry goes even when the unit has no object any
        // more.
        _hidden.erase(index);
        const Engine::Ref<Engine::Object> unit = UnitObject(index);
        if (!unit) continue;
        if (auto view = unit->GetInChildren<AssasinBehaviour>(Engine::Inactive::Include)) {
            // A unit hidden again in this very update stays hidden.
            if (std::ranges::find(affected, view) == affected.end()) view->Unhide();
        } else if (auto start = unit->GetInChildren<StartEffect>(Engine::Inactive::Include)) {
            start->SetWait(false);
        }
    }
}

}  // namespace Tarvex::Client
