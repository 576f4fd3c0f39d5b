#pragma once

#include "client/ui/popups.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// On the battle interface's canvas: while it is enabled, the battle's alerts (additional time, the recount, the
/// last seconds, a refused card) show on this canvas.
class BattleAlertCanvasBehaviour : public Engine::Behaviour, public BattleAlertCanvas {
public:
    static void Describe(Engine::Schema<BattleAlertCanvasBehaviour>&) {}

    /// The canvas on this object, or the nearest above it.
    Engine::Canvas* AlertCanvas() override;

protected:
    void OnEnable() override { PopupAlertBehaviour::SetBattleCanvas(this); }
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }

private:
    /// Gives the alerts up, unless another battle canvas has taken them since.
    void Release();
};

}  // namespace Tarvex::Client
