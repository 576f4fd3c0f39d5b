#pragma once

#include <cstdint>

#include "client/ui/layout_widgets.h"
#include "engine/ui/text.h"
#include "widgets/progress_bar_change_value.h"

namespace Tarvex::Client {

/// The account element of the top panel: the player's name, the account level and the experience bar. It is
/// where a new account level is noticed: the element keeps showing the old level, with a full bar, until a swarm
/// of reward particles has landed, then opens the level-up window.
class AccountBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<AccountBehaviour>& s);

    /// Takes the profile's level the first time; refreshes name, level text and bar. Subscribes once.
    void Init();
    void Enable(bool v);
    void SetName();
    void SetLevelProgressBar();
    /// A particle swarm has landed: a level not yet shown starts the level-up.
    void ParticlesCame();
    /// Holds back the smaller of `value` and the experience still missing to the next level.
    void SetHoldValueForParticlesCame(uint32_t value);
    void ChangeLevel();
    int32_t previousLevel() const { return _previousLevel; }

    Engine::Ref<Engine::Text> playerName, levelText;
    Engine::Ref<FadeElementBehaviour> AccountFade;
    Engine::Ref<ProgressBarChangeValueBehaviour> progressBarBeh;

private:
    /// The account experience that level `level` costs; none for a level the table lacks.
    static bool CostOfLevel(int32_t level, uint32_t& cost);

    int32_t _previousLevel = 0;
    bool subscribed_ = false;
};

}  // namespace Tarvex::Client
