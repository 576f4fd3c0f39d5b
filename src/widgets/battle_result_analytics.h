#pragma once

#include "engine/scene/behaviour.h"

namespace Tarvex::Client {

/// Reports the arenas that the battle result data finds opened to analytics (ArenaOpen). It sits beside the
/// battle result data, which cannot see the analytics services below it.
class BattleResultAnalytics : public Engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace Tarvex::Client
