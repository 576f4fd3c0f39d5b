#pragma once

#include "battle/interface/placement/squad_unit.h"
#include "engine/scene/behaviour.h"

namespace Tarvex::Client {

class MinionInitBehaviour;

/// A unit object as its squad sees it: the unit driver (MinionInitBehaviour) of the same object, and its health
/// panel's anchor. The squad adds it to the unit objects it takes.
class MinionSquadUnit : public Engine::Behaviour, public SquadUnit {
public:
    bool IsEnemy() const override;
    uint16_t CardIndex() const override;
    uint8_t Level() const override;
    void SetHiddenAfterSpawn(bool hidden) override;
    void DoMinionInvisible() override;
    void DoMinionVisible(bool withEffect) override;
    void SetHighlighted(bool highlighted) override;
    void SetPanelVisible(bool visible) override;
    Engine::Transform* PanelPosition() override;
    Engine::Transform& UnitTransform() override { return transform(); }

private:
    MinionInitBehaviour* Driver() const;
};

}  // namespace Tarvex::Client
