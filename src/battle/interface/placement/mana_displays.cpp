/*
 * Keeps the preparation screen's mana bottle and the Fight button's shine in step with the mana
 * spent on placed cards. Both the bottle and the button watcher poll the deck's shared used-mana
 * total each frame and act when it differs from their own `lastMana`, where -1 matches no real
 * total and so forces a fresh pass. The bottle turns the total into free mana and redraws text,
 * liquid and shadow. The button watcher asks the deck whether a minion can still be summoned and
 * switches the button's shine on or off.
 */
#include "battle/interface/placement/mana_displays.h"

#include "battle/interface/placement/battle_deck_behaviour.h"
#include "battle/interface/placement/placement_scene.h"
#include "client/app/client_world.h"
#include "client/app/state_machine_system.h"
#include "client/audio/sound_source.h"
#include "client/ui/tarvex_button.h"
#include "data/database/locales.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

using Engine::Tween;

void BattleManaLeftBehaviour::Describe(Engine::Schema<BattleManaLeftBehaviour>& s) {
    s.Field("fluid", &BattleManaLeftBehaviour::fluid);
    s.Field("manaText", &BattleManaLeftBehaviour::manaText);
    s.Field("shadow", &BattleManaLeftBehaviour::shadow);
    s.Field("bottle", &BattleManaLeftBehaviour::bottle);
    s.Field("etherSpend", &BattleManaLeftBehaviour::etherSpend);
    // The state name declared here must stay the same as the one `Redraw` plays.
    s.Field("waveAnimator", &BattleManaLeftBehaviour::waveAnimator, Engine::UsesAnimator({.states = {"WaveAnim"}}));
    s.Field("dropsParticle", &BattleManaLeftBehaviour::dropsParticle);
    s.Field("blickColor", &BattleManaLeftBehaviour::blickColor);
    s.Field("blickTime", &BattleManaLeftBehaviour::blickTime);
    s.Field("blickEase", &BattleManaLeftBehaviour::blickEase);
    s.Field("direction", &BattleManaLeftBehaviour::direction);
    s.Field("tremmorTime", &BattleManaLeftBehaviour::tremmorTime);
    s.Field("period", &BattleManaLeftBehaviour::period);
    s.Operation("NotEnoughMana", &BattleManaLeftBehaviour::NotEnoughMana);
    s.Operation("ResetBottle", &BattleManaLeftBehaviour::ResetBottle);
}

void BattleManaLeftBehaviour::Start() {
    maxMana = PlacementScene::MaxMana();
    if (ClientWorld* world = PlacementScene::World()) {
        if (auto* flow = world->GetExistingSystem<StateMachineSystem>()) {
            // A restarted battle may report the same used mana as before, which `Update` would
            // take for no change; the reset makes it redraw anyway.
            Listen(flow->onRestartedBattleReady, [this] { ResetBottle(); });
        }
    }
}

// Goes negative when more mana is used than the budget holds; `Redraw` shows zero and below alike
// as empty.
int BattleManaLeftBehaviour::totalFreeMana() const { return maxMana - BattleDeckBehaviour::totalUsedMana(); }

// With 5 of 10 free the share is 0.5, giving 0.5 x 337 - 372 = -203.5. The zero check avoids a
// division by zero and yields the bottom height, -372.
float BattleManaLeftBehaviour::FluidHeight(int free, int max) {
    const float share = max == 0 ? 0.f : static_cast<float>(free) / static_cast<float>(max);
    return share * FluidDelta + FluidBottomPosition;
}

void BattleManaLeftBehaviour::Update() {
    if (BattleDeckBehaviour::totalUsedMana() == lastMana) return;
    lastMana = BattleDeckBehaviour::totalUsedMana();
    // The budget can arrive after the bottle starts: the profile mirror is read again at each redraw.
    if (const int32_t budget = PlacementScene::MaxMana(); budget > 0) maxMana = budget;
    // Uses the budget refreshed just above; while none has arrived, the last known one stays in
    // use.
    Redraw(maxMana - lastMana);
}

void BattleManaLeftBehaviour::Redraw(int free) {
    if (manaText) {
        if (free <= 0) {
            manaText->SetText(Database::Locales::Get(std::string(kEmptyText)));
            manaText->fontSize = kEmptySize;
        } else {
            manaText->SetText(std::to_string(free));
            manaText->fontSize = kNumberSize;
        }
    }
    if (etherSpend) etherSpend->Play();
    if (waveAnimator) waveAnimator->Play("WaveAnim");
    if (dropsParticle) dropsParticle->SetActive(true);
    if (fluid && fluid->rect()) Tween::Anchored(*fluid, Vec2(0, FluidHeight(free, maxMana)), kFluidTime).Owner(*this);
    // Opacity follows the mana count, not its share of the budget: 5 free gives 0.5 whether the
    // budget is 10 or 20.
    if (shadow) shadow->color = Engine::Color::White().WithAlpha(static_cast<float>(free) / kShadowMana);
}

// Killing the previous run first keeps repeated refusals from driving the text and bottle with two
// sequences at once. The tint's two halves run one after the other, 2 s in all by default, while
// the bottle's rotation is joined so that it starts together with them.
void BattleManaLeftBehaviour::NotEnoughMana() {
    shake_.Kill();
    shake_ = Engine::Sequence(runtime());
    if (manaText) {
        Engine::Sequence tint(runtime());
        // Each half eases on its own: the text reaches the warning colour after one `blickTime`.
        tint.Append(Tween::Color(*manaText, blickColor, blickTime).Ease(blickEase));
        tint.Append(Tween::Color(*manaText, Engine::Color::White(), blickTime).Ease(blickEase));
        shake_.Join(tint);
    }
    if (bottle) {
        shake_.Join(Tween::RotateLocal(*bottle, Vec3(0, 0, direction), tremmorTime)
                        .Ease(Engine::Ease::InOutFlash, static_cast<float>(period), 0));
    }
}

void FightButtonBlickBehaviour::Describe(Engine::Schema<FightButtonBlickBehaviour>& s) {
    s.Field("button", &FightButtonBlickBehaviour::button);
    s.Field("justTapOnFightButton", &FightButtonBlickBehaviour::justTapOnFightButton);
    s.Field("deck", &FightButtonBlickBehaviour::deck);
}

void FightButtonBlickBehaviour::Update() {
    // A pending tutorial hint gets past the unchanged-mana check, so it can appear without the
    // player spending anything.
    if (BattleDeckBehaviour::totalUsedMana() == lastMana && !JustTapOnFigthButtonAvailable()) return;
    lastMana = BattleDeckBehaviour::totalUsedMana();
    // A missing deck counts as one that can still summon, so the button stays without its shine.
    if (!deck || deck->CanSummonAnyMinion()) {
        if (button) button->DisableBlick();
        return;
    }
    if (justTapOnFightButton && !justTapOnFightButton->activeSelf() && JustTapOnFigthButtonAvailable()) {
        justTapOnFightButton->SetActive(true);
        // Clearing the shared flag once the hint shows lets the early return work again on later
        // frames.
        JustTapOnFigthButtonAvailable() = false;
    }
    if (button) button->EnableBlick();
}

// The flag lives in battle-wide storage rather than in this object, so it is cleared by hand;
// resetting `lastMana` makes the next enable judge the hand anew.
void FightButtonBlickBehaviour::OnDisable() {
    if (justTapOnFightButton) justTapOnFightButton->SetActive(false);
    JustTapOnFigthButtonAvailable() = false;
    lastMana = -1;
}

void FightShineBehaviour::Enable() {
    // Repeated calls leave a running sweep undisturbed. Without a band or its rect, `shining_`
    // stays false and a later call can try again.
    if (shining_ || !band || !band->rect()) return;
    shining_ = true;
    band->object().SetActive(true);
    band->rect()->anchoredPosition.x = from;
    sweep_ = Engine::Sequence(runtime());
    sweep_.Append(Tween::AnchoredX(*band, to, sweepTime).From(from).Ease(Engine::Ease::InOutSine));
    // The pause is part of the loop: by default 0.6 s of sweep and 1.2 s of rest make a 1.8 s
    // cycle, repeated until `Disable` kills it.
    sweep_.AppendInterval(pause);
    sweep_.Loops(-1);
}

void FightShineBehaviour::Disable() {
    if (!shining_) return;
    shining_ = false;
    sweep_.Kill();
    if (band) band->object().SetActive(false);
}

}  // namespace Tarvex::Client
