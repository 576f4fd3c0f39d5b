#pragma once

#include <string>

#include "client/audio/sound_source.h"
#include "client/ui/tarvex_button.h"
#include "data/lifetimes.h"
#include "engine/animation/animator.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class BattleDeckBehaviour;

/// The mana bottle of the preparation phase: its liquid, number and sounds follow the free mana, and it shakes
/// when a card is refused for lack of mana.
class BattleManaLeftBehaviour : public Engine::Behaviour {
public:
    /// Liquid heights of a full and of an empty bottle, and their distance.
    static constexpr float FluidTopPosition = -35;
    static constexpr float FluidBottomPosition = -372;
    static constexpr float FluidDelta = 337;
    static constexpr float kFluidTime = 0.2f;
    static constexpr float kNumberSize = 180;
    static constexpr float kEmptySize = 115;
    static constexpr std::string_view kEmptyText = "locale:7797";
    /// The shadow is fully opaque at this much free mana.
    static constexpr float kShadowMana = 10;

    static void Describe(Engine::Schema<BattleManaLeftBehaviour>& s);

    void NotEnoughMana();
    void ResetBottle() { lastMana = -1; }
    int totalFreeMana() const;
    /// The liquid's anchored height for `free` of `max` mana; an empty budget reads as an empty bottle.
    static float FluidHeight(int free, int max);

    Engine::Ref<Engine::Transform> fluid;
    Engine::Ref<Engine::Text> manaText;
    Engine::Ref<Engine::UiImage> shadow;
    Engine::Ref<Engine::Transform> bottle;
    Engine::Ref<SoundSource> etherSpend;
    Engine::Ref<Engine::Animator> waveAnimator;
    Engine::Ref<Engine::Object> dropsParticle;
    Engine::Color blickColor = Engine::Color::FromRgb(0xE8476B);
    float blickTime = 1;
    Engine::Ease blickEase = Engine::Ease::InCubic;
    float direction = 1;
    float tremmorTime = 2.8f;
    int period = 4;

protected:
    void Start() override;
    void Update() override;

private:
    void Redraw(int free);

    int lastMana = -1;
    int maxMana = 0;
    Engine::Sequence shake_;
};

/// Makes the Fight button shine once no card left in the hand can be afforded; shows the tutorial's tap hint.
class FightButtonBlickBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<FightButtonBlickBehaviour>& s);

    /// Set by the battle tutorial's "TapOnFight" message; taken here once the hint shows.
    static bool& JustTapOnFigthButtonAvailable() {
        return Database::BattleLifetime().Of<Database::Held<FightButtonBlickBehaviour, bool>>().value;
    }

    Engine::Ref<TarvexButton> button;
    Engine::Ref<Engine::Object> justTapOnFightButton;
    /// The hand whose cards it asks about.
    Engine::Ref<BattleDeckBehaviour> deck;

protected:
    void Update() override;
    void OnDisable() override;

private:
    int lastMana = -1;
};

/// The shine of the Fight button: a bright band that sweeps over the face again and again while enabled. The
/// button's `blickControl` names the object that carries it.
class FightShineBehaviour : public Engine::Behaviour, public ShineEffect {
public:
    static void Describe(Engine::Schema<FightShineBehaviour>& s) {
        s.Field("band", &FightShineBehaviour::band);
        s.Field("sweepTime", &FightShineBehaviour::sweepTime);
        s.Field("pause", &FightShineBehaviour::pause);
        s.Field("from", &FightShineBehaviour::from);
        s.Field("to", &FightShineBehaviour::to);
    }

    void Enable() override;
    void Disable() override;

    /// The band, moved along x of its anchored position.
    Engine::Ref<Engine::Transform> band;
    float sweepTime = 0.6f;
    float pause = 1.2f;
    float from = -300;
    float to = 300;

private:
    bool shining_ = false;
    Engine::Sequence sweep_;
};

}  // namespace Tarvex::Client
