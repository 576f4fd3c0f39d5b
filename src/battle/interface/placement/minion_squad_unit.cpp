/*
 * Passes a squad's requests on to the unit driver on the same object, looked up anew for each call
 * rather than cached. Without a driver the commands do nothing and the queries return fixed
 * fallbacks.
 */
#include "battle/interface/placement/minion_squad_unit.h"

#include <algorithm>

#include "battle/presentation/field/minion_panel.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

MinionInitBehaviour* MinionSquadUnit::Driver() const { return object().Get<MinionInitBehaviour>().Get(); }

bool MinionSquadUnit::IsEnemy() const {
    const MinionInitBehaviour* driver = Driver();
    // A unit without a driver counts as an enemy, not as one of the player's own.
    return !driver || driver->IsEnemy();
}

uint16_t MinionSquadUnit::CardIndex() const {
    const MinionInitBehaviour* driver = Driver();
    return driver ? driver->cardIndex : 0;
}

uint8_t MinionSquadUnit::Level() const {
    const MinionInitBehaviour* driver = Driver();
    // Clamping before the cast stops wrap-around: level 300 becomes 255, where a bare cast would
    // give 44.
    return driver ? static_cast<uint8_t>(std::clamp(driver->level, 0, 255)) : 0;
}

void MinionSquadUnit::SetHiddenAfterSpawn(bool hidden) {
    if (MinionInitBehaviour* driver = Driver()) driver->isHiddenAfterSpawn = hidden;
}

void MinionSquadUnit::DoMinionInvisible() {
    if (MinionInitBehaviour* driver = Driver()) driver->DoMinionInvisible();
}

void MinionSquadUnit::DoMinionVisible(bool withEffect) {
    if (MinionInitBehaviour* driver = Driver()) driver->DoMinionVisible(withEffect);
}

void MinionSquadUnit::SetHighlighted(bool highlighted) {
    if (MinionInitBehaviour* driver = Driver()) driver->SetHighlighted(highlighted);
}

void MinionSquadUnit::SetPanelVisible(bool visible) {
    if (MinionInitBehaviour* driver = Driver()) driver->SetPanelVisible(visible);
}

Engine::Transform* MinionSquadUnit::PanelPosition() {
    // Inactive children are searched too, so a hidden panel still supplies its anchor; failing
    // that, the unit's own transform is returned, so the result is never null.
    const Engine::Ref<MinionPanel> panel = object().GetInChildren<MinionPanel>(Engine::Inactive::Include);
    return panel && panel->PanelPosition ? panel->PanelPosition.Get() : &transform();
}

}  // namespace Tarvex::Client
