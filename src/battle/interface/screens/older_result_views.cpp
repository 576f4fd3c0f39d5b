/*
 * Fills and shows the panels of the older result screens. Callers first store plain values in a
 * behaviour and then run an operation that pushes them into texts, animators and objects.
 * FinishBattleBehaviour takes outcome and reward separately, raising ChangeDataEvent after each;
 * its SetupData hands the totals to one BattleResultView, whose NextReward reveals them call by
 * call. In BattleOutcomeBehaviour, SetMainView has to run before PlayMusic, because it picks the
 * clip. Scene references are checked before use, so a scene that lacks one loses just that piece.
 */
#include "battle/interface/screens/older_result_views.h"

#include "battle/interface/screens/screen_access.h"
#include "client/app/state_machine_system.h"
#include "client/audio/sound_source.h"
#include "data/database/locales.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace Tarvex::Client {

using namespace Engine;

// ---- PlayerHeroWinItem ----

void PlayerHeroWinItem::Describe(Schema<PlayerHeroWinItem>& s) {
    s.Field("stars", &PlayerHeroWinItem::stars);
    s.Field("winner", &PlayerHeroWinItem::winner);
    s.Field("glow", &PlayerHeroWinItem::glow);
    s.Field("shield", &PlayerHeroWinItem::shield);
    s.Field("heroImage", &PlayerHeroWinItem::heroImage);
    s.Field("heroName", &PlayerHeroWinItem::heroName);
    s.Field("starsAnimator", &PlayerHeroWinItem::starsAnimator);
    s.Operation("ResetView", &PlayerHeroWinItem::ResetView);
}

void PlayerHeroWinItem::Awake() {
    // An animator assigned in the scene wins; the search runs only for an empty field and also
    // finds one on a child that is still switched off.
    if (!starsAnimator) starsAnimator = object().GetInChildren<Animator>(Inactive::Include);
}

void PlayerHeroWinItem::ResetView() {
    if (starsAnimator && starsAnimator->HasParameter("Stars")) starsAnimator->SetInteger("Stars", stars);
    if (!winner) return;
    if (glow) glow->SetActive(true);
    // Ends the beat of an earlier call, so that repeated resets do not leave several routines
    // punching the same shield.
    beat_.Stop();
    // The panel comes in as a parameter, not a capture: a coroutine keeps its parameters in its
    // own frame, while the captures would go with the temporary lambda at the end of this
    // statement.
    beat_ = StartRoutine([](PlayerHeroWinItem* self) -> Routine {
        for (;;) {
            // One pass lasts the delay plus the punch, 4 + 1.5 = 5.5 s, so punches start 4, 9.5
            // and 15 s after the reset.
            co_await Seconds(kShieldDelay);
            if (self->shield) {
                Tween::PunchScale(self->shield->transform(), Vec3(kShieldPunch, kShieldPunch, 0), kShieldSeconds, 1, 1);
            }
            co_await Seconds(kShieldSeconds);
        }
    }(this));
}

// ---- BattleResultView ----

void BattleResultView::Describe(Schema<BattleResultView>& s) {
    // The totals books, points and coins have no entry here; FinishBattleBehaviour::SetupData
    // writes them.
    s.Field("booksGO", &BattleResultView::booksGO);
    s.Field("pointsGO", &BattleResultView::pointsGO);
    s.Field("coinsGO", &BattleResultView::coinsGO);
    s.Field("booksText", &BattleResultView::booksText);
    s.Field("pointsText", &BattleResultView::pointsText);
    s.Field("coinsText", &BattleResultView::coinsText);
    s.Field("topParticles1", &BattleResultView::topParticles1);
    s.Field("topParticles2", &BattleResultView::topParticles2);
    s.Field("BottomParticles", &BattleResultView::BottomParticles);
    s.Operation("NextReward", &BattleResultView::NextReward);
}

void BattleResultView::NextReward() {
    struct Entry {
        int32_t value;
        Ref<Object> view;
        Ref<Text> text;
    };
    // Each call reveals at most one value. With books 0, points 30 and coins 5, the first call
    // shows points, the second coins, and a third changes nothing.
    for (const Entry& entry :
         {Entry{books, booksGO, booksText}, Entry{points, pointsGO, pointsText}, Entry{coins, coinsGO, coinsText}}) {
        // The view's own active flag is the only record of what was already shown, so the three
        // views must start switched off; one that is on from the start is passed over and its text
        // is never set.
        if (entry.value == 0 || !entry.view || entry.view->activeSelf()) continue;
        if (entry.text) entry.text->SetText(std::to_string(entry.value));
        entry.view->SetActive(true);
        return;
    }
}

// ---- FinishBattleBehaviour ----

void FinishBattleBehaviour::Describe(Schema<FinishBattleBehaviour>& s) {
    s.Field("draw", &FinishBattleBehaviour::draw);
    s.Field("win", &FinishBattleBehaviour::win);
    s.Field("loose", &FinishBattleBehaviour::loose);
    s.Field("leftStarsAnimator", &FinishBattleBehaviour::leftStarsAnimator);
    s.Field("righttarsAnimator", &FinishBattleBehaviour::righttarsAnimator);
    s.Field("drawStarsAnimator", &FinishBattleBehaviour::drawStarsAnimator);
    s.Field("winStarsAnimator", &FinishBattleBehaviour::winStarsAnimator);
    s.Field("looseStarsAnimator", &FinishBattleBehaviour::looseStarsAnimator);
    s.Operation("SetupData", &FinishBattleBehaviour::SetupData);
    s.Operation("GoHome", &FinishBattleBehaviour::GoHome);
}

void FinishBattleBehaviour::SetupState(Database::BattlePlayerSide winnerSide, Database::BattlePlayerSide mySide) {
    // A winner side of None leaves result as it is, which is DrawResult unless something set it
    // before.
    if (winnerSide != Database::BattlePlayerSide::None) result = winnerSide == mySide ? WinResult : LoseResult;
    StateSet = true;
    // Raised after the flag is set. State and reward may come in either order, so a listener needs
    // to test both StateSet and RewardSet: after the first of the two calls only one is true.
    ChangeDataEvent.Invoke();
}

void FinishBattleBehaviour::SetupReward(const Database::BattleRatingResultReward& reward) {
    Log::Info("RWD is {}  {}", reward.rating, reward.soft);
    // Only points and coins come from the reward. books keeps its value, 0 by default, and
    // NextReward skips a 0.
    points = static_cast<int32_t>(reward.rating);
    coins = reward.soft;
    RewardSet = true;
    ChangeDataEvent.Invoke();
}

void FinishBattleBehaviour::SetupData() {
    auto count = [](const Ref<Animator>& animator, int32_t stars) {
        if (animator && animator->HasParameter("StarsCount")) animator->SetInteger("StarsCount", stars);
    };
    count(leftStarsAnimator, leftStars);
    count(righttarsAnimator, rightStars);
    // Anything other than WinResult or LoseResult falls through to the draw panel, and the
    // animator below is chosen by the same test so that the two match.
    const Ref<BattleResultView>& view = result == WinResult ? win : result == LoseResult ? loose : draw;
    const Ref<Animator>& starsAnimator = result == WinResult    ? winStarsAnimator
                                         : result == LoseResult ? looseStarsAnimator
                                                                : drawStarsAnimator;
    if (view) {
        // The totals go in before the panel is switched on, so that whatever its activation starts
        // already finds them.
        view->books = books;
        view->points = points;
        view->coins = coins;
        view->object().SetActive(true);
    }
    // The chosen panel's animator gets leftStars whatever the result; rightStars goes only to the
    // right-hand animator.
    count(starsAnimator, leftStars);
}

void FinishBattleBehaviour::GoHome() {
    if (StateMachineSystem* flow = Flow()) flow->ForceExitBattle(ClientState::Loading);
}

// ---- BattleOutcomeBehaviour ----

void BattleOutcomeBehaviour::Describe(Schema<BattleOutcomeBehaviour>& s) {
    // These four fields are strings that hold asset names; the NameKind tells the schema whether a
    // name means a sprite or a sound.
    s.Field("victoryImage", &BattleOutcomeBehaviour::victoryImage, Engine::NameKind::Sprite);
    s.Field("defeatImage", &BattleOutcomeBehaviour::defeatImage, Engine::NameKind::Sprite);
    s.Field("victoryClip", &BattleOutcomeBehaviour::victoryClip, Engine::NameKind::Sound);
    s.Field("defeatClip", &BattleOutcomeBehaviour::defeatClip, Engine::NameKind::Sound);
    s.Field("victoryTextColor", &BattleOutcomeBehaviour::victoryTextColor);
    s.Field("tapToContinueEdefatColorBackColor", &BattleOutcomeBehaviour::tapToContinueEdefatColorBackColor);
    s.Field("substrateResult", &BattleOutcomeBehaviour::substrateResult);
    s.Field("textResult", &BattleOutcomeBehaviour::textResult);
    s.Field("audioSourceEndBattle", &BattleOutcomeBehaviour::audioSourceEndBattle);
    s.Field("particlesResultContainer", &BattleOutcomeBehaviour::particlesResultContainer);
    s.Field("victoryConfettiFirst", &BattleOutcomeBehaviour::victoryConfettiFirst);
    s.Field("victoryConfettiSecond", &BattleOutcomeBehaviour::victoryConfettiSecond);
    s.Field("victoryConfettiShower", &BattleOutcomeBehaviour::victoryConfettiShower);
    s.Operation("PlayMusic", &BattleOutcomeBehaviour::PlayMusic);
}

void BattleOutcomeBehaviour::SetMainView(bool victory) {
    // Kept for PlayMusic, which takes no argument and plays whatever was chosen last.
    chosenClip_ = victory ? victoryClip : defeatClip;
    if (substrateResult) substrateResult->sprite = victory ? victoryImage : defeatImage;
    if (textResult) {
        // Only the victory colour can be set in the scene; a defeat is written in white.
        textResult->color = victory ? victoryTextColor : Color::White();
        textResult->SetText(Database::Locales::Get(victory ? "locale:1174" : "locale:1177"));
    }
    // The recolouring below is for a defeat only; after a victory the particles keep the colours
    // they have.
    if (victory || !particlesResultContainer) return;
    // Goes through the direct children only, so a particle system nested deeper keeps its colour.
    for (size_t i = 0; i < particlesResultContainer->childCount(); ++i) {
        if (Ref<ParticleSystem> particles = particlesResultContainer->child(i).Get<ParticleSystem>()) {
            particles->color = tapToContinueEdefatColorBackColor;
        }
    }
}

void BattleOutcomeBehaviour::PlayMusic() {
    // The clip name is empty until SetMainView has run, and also when the scene names no clip for
    // that outcome.
    if (!audioSourceEndBattle || chosenClip_.empty()) return;
    audioSourceEndBattle->SetClip(chosenClip_);
    audioSourceEndBattle->Play();
}

void BattleOutcomeBehaviour::ActiveParticles(bool flag) {
    // The container goes on for either flag; only the three confetti objects follow it, so passing
    // false hides the confetti and still shows the container.
    if (particlesResultContainer) particlesResultContainer->SetActive(true);
    for (const Ref<Object>& confetti : {victoryConfettiFirst, victoryConfettiSecond, victoryConfettiShower}) {
        if (confetti) confetti->SetActive(flag);
    }
}

// ---- FinishOkButton ----

void FinishOkButton::Awake() {
    // The button is looked at once, here; one assigned after Awake gets no listener.
    if (!Ok) return;
    Listen(Ok->Clicked, [this] { StartRoutine([]() -> Routine { co_await Seconds(0.1f); }()); });
}

}  // namespace Tarvex::Client
