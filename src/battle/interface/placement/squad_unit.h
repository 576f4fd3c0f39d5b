#pragma once

#include <cstdint>

namespace Tarvex::Engine {
class Transform;
}

namespace Tarvex::Client {

/// What a squad in the preparation phase asks of each of its unit objects. The unit object's driver implements it;
/// the squad finds its units under the unit pool by this interface.
class SquadUnit {
public:
    virtual ~SquadUnit() = default;

    virtual bool IsEnemy() const = 0;
    /// The card whose squad the unit belongs to; 0 for a unit of no card (a hero, a summon).
    virtual uint16_t CardIndex() const = 0;
    virtual uint8_t Level() const = 0;
    /// The unit's fall-in leaves it hidden; its own start call clears the mark.
    virtual void SetHiddenAfterSpawn(bool hidden) = 0;
    virtual void DoMinionInvisible() = 0;
    virtual void DoMinionVisible(bool withEffect) = 0;
    virtual void SetHighlighted(bool highlighted) = 0;
    virtual void SetPanelVisible(bool visible) = 0;
    /// The anchor of the unit's health panel; null without one.
    virtual Engine::Transform* PanelPosition() = 0;
    /// The unit object's own transform, which the squad moves.
    virtual Engine::Transform& UnitTransform() = 0;
};

}  // namespace Tarvex::Client
