/*
 * Runs the card upgrade window and its show. Opening the window takes the clicked card from the
 * deck editor, fills the tile and the rows while the profile still holds the old level, sends the
 * upgrade and then switches the window object on. That wakes the show, which resets the row queue,
 * empties the bar and, a frame later, starts the level digit. The digit's animation event leads to
 * the first row's count, and the end of one count starts the next until the queue is empty and the
 * tap prompt appears. The show's timer is shared by the running count, a press and the back key:
 * setting it to zero ends the current row.
 */
#include "menu/cards/card_upgrade_window.h"

#include <charconv>

#include "client/app/client_world.h"
#include "client/audio/sound_manager.h"
#include "client/profile/profile_instance.h"
#include "data/database/levels.h"
#include "data/database/tutorial_tables.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"
#include "menu/decks/decks_window.h"
#include "services/analytics/analytics_manager.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

// The counting sound plays on passes 4, 8, 12 and so on of the count loop; at 60 frames a second a
// full half-second count gives about 7 plays.
constexpr int kSoundEveryFrames = 4;
constexpr float kCardTileScale = 0.9f;

// Null while there is no profile, so callers test it before use.
ProfileInstance* Mirror() { return ProfileOrNull(); }

/// The number of a text, a leading "+" allowed; 0 when it is none.
int32_t ParseIncrease(std::string_view text) {
    // std::from_chars takes a minus sign but no plus, so the "+" that the increase texts carry has
    // to go first: "+12" is read as 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12a", an empty text and an overflowing number
    // all give 0 rather than a partial value.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Finds a text by the marker component on its own object, so the row's layout can change without
// touching this code. Inactive children are searched too, because a row may be switched off.
// Without a marker the result is an empty Ref, which callers test.
template <class Marker>
Ref<Text> MarkedText(Object& row) {
    Ref<Marker> marker = row.GetInChildren<Marker>(Inactive::Include);
    return marker ? marker->object().template Get<Text>() : Ref<Text>();
}

}  // namespace

// ---- CardGridUpBehaviour ----

std::vector<Ref<HeroParamBehaviour>> CardGridUpBehaviour::AddParamsToSkill(const Database::BinaryCard& card) {
    // The emptiness test must come first, since front() needs an element. The rows are returned as
    // they stand for a card without a known first unit.
    if (card.entities.empty() || !Database::Entities::Instance().Find(card.entities.front())) return cardParams;
    ProfileInstance* profile = Mirror();
    const ClientCardData player = profile ? profile->inventory().GetCardData(card.index) : ClientCardData{};
    const auto next = static_cast<uint8_t>(player.level + 1);
    // Level 0 stands for the player's present level in SetParams, so the calls below with 0 read
    // the current value and those with next read the level after it.
    const auto at = [&](UnitParamType kind, float fallback, uint8_t level) {
        return _cardParams.SetParams(card, kind, fallback, level);
    };
    // Gives null for an index beyond the list as well as for an empty reference, so a grid with
    // fewer than four rows is allowed.
    const auto row = [&](size_t i) { return i < cardParams.size() ? cardParams[i].Get() : nullptr; };
    // The values are written even when the row ends up switched off, because the sequence still
    // counts a hidden row and reads its numbers.
    const auto fill = [&](HeroParamBehaviour* target, UnitParamType kind, float current, float following, bool on) {
        if (!target) return;
        target->UpdateParamView(kind);
        target->SetValue(current, true, following);
        target->object().SetActive(on);
    };
    _cardParams.GetEntityComponents(card.entities.front());
    // The tables are asked directly because a loaded record is all zero when the unit lacks it,
    // which can't be told from a record that holds zeros.
    const bool hasDefence =
        Database::Components::Instance().Get<Database::MinionDefence>().Find(card.entities.front()).has_value();
    const bool hasOffence =
        Database::Components::Instance().Get<Database::MinionOffence>().Find(card.entities.front()).has_value();
    if (hasDefence) {
        const float hp = at(UnitParamType::HP, 0, 0);
        fill(row(0), UnitParamType::HP, hp, at(UnitParamType::HP, 0, next), hp > 0);
    }
    // Without an offence record there is no damage, damage per second or Sturm damage to show, so
    // rows 1 to 3 go dark and the health row stands alone.
    if (!hasOffence) {
        for (size_t i = 1; i < 4; ++i) {
            if (HeroParamBehaviour* r = row(i)) r->object().SetActive(false);
        }
        return cardParams;
    }
    // Takes the first kind of damage that isn't zero, in the order plain, splash, piercing. The
    // kind is assigned inside the call, so it stays with the value found: with DMG 0 and Splash
    // 40, damageKind is Splash, the row is labelled so and the next level is read for Splash too.
    // If all are zero, the row is hidden.
    UnitParamType damageKind = UnitParamType::DMG;
    float damage = at(damageKind, 0, 0);
    if (damage == 0) damage = at(damageKind = UnitParamType::Splash, 0, 0);
    if (damage == 0) damage = at(damageKind = UnitParamType::Piercing_DMG, 0, 0);
    const float nextDamage = at(damageKind, 0, next);
    fill(row(1), damageKind, damage, nextDamage, damage > 0);
    // DPS falls back on the damage passed in when the unit has none of its own, so the current
    // value gets the current damage and the next value the next level's damage. Mixing them would
    // distort the increase.
    const float dps = at(UnitParamType::DPS, damage, 0);
    fill(row(2), UnitParamType::DPS, dps, at(UnitParamType::DPS, nextDamage, next), dps > 0);
    const float sturm = at(UnitParamType::Sturm_Damage, 0, 0);
    if (sturm > 0) {
        fill(row(3), UnitParamType::Sturm_Damage, sturm, at(UnitParamType::Sturm_Damage, 0, next), true);
    } else if (HeroParamBehaviour* r = row(3)) {
        r->object().SetActive(false);
    }
    return cardParams;
}

// ---- CardLevelUpAnimationsController ----

void CardLevelUpAnimationsController::Describe(Schema<CardLevelUpAnimationsController>& s) {
    s.Field("show", &CardLevelUpAnimationsController::show);
    s.Field("LevelTextAnimator", &CardLevelUpAnimationsController::LevelTextAnimator);
    s.Field("ParamHpAnimator", &CardLevelUpAnimationsController::ParamHpAnimator);
    s.Field("ParamDmgAnimator", &CardLevelUpAnimationsController::ParamDmgAnimator);
    s.Field("ParamDpsAnimator", &CardLevelUpAnimationsController::ParamDpsAnimator);
    s.Field("ParamDmgSturmAnimator", &CardLevelUpAnimationsController::ParamDmgSturmAnimator);
    s.Operation("UpdateLevel", &CardLevelUpAnimationsController::UpdateLevel);
    s.Operation("SetAnimationToEnd", &CardLevelUpAnimationsController::SetAnimationToEnd);
}

// Queues the rows in the order they count. It runs whenever the show is enabled, so what an
// interrupted show left in the queue is dropped. Clearing curAnimator makes Lerp do nothing until
// NextStartAnimation has picked a row.
void CardLevelUpAnimationsController::SetStart() {
    animatorsQueue = {ParamHpAnimator, ParamDmgAnimator, ParamDpsAnimator, ParamDmgSturmAnimator};
    curAnimator = {};
}

// Takes one row off the queue and makes it the current one; the caller then calls Lerp to count
// it. The end of that count calls back here, which is what moves the sequence on, so a queued
// animator has to sit on an object with a HeroParamBehaviour.
bool CardLevelUpAnimationsController::NextStartAnimation() {
    if (animatorsQueue.empty()) {
        if (show) show->TapToContinue(true);
        return false;
    }
    curAnimator = animatorsQueue.front();
    animatorsQueue.pop_front();
    // A row switched off for a unit without that value keeps its place in the sequence.
    if (curAnimator && curAnimator->object().activeInHierarchy()) {
        curAnimator->SetEnabled(true);
        // Undoes the speed of 100 that SetAnimationToEnd may have left on this animator in an
        // earlier show.
        curAnimator->speed = 1;
        curAnimator->SetTrigger(startTriggerName);
    }
    return true;
}

// Starts the show's first stage. The rows wait for the event inside this animation, which calls
// UpdateLevel.
void CardLevelUpAnimationsController::StartLevelAnimation() {
    if (!LevelTextAnimator) return;
    LevelTextAnimator->SetEnabled(true);
    LevelTextAnimator->speed = 1;
    LevelTextAnimator->SetTrigger(startTriggerName);
}

void CardLevelUpAnimationsController::SetAnimationToEnd() {
    // Rushes the rest of the animation at a hundred times the speed instead of cutting it off; the
    // next start of the same animator sets the speed back to 1.
    if (curAnimator) curAnimator->speed = 100;
}

// Changes the digit and refills the bar in the middle of the digit's animation, then starts the
// first row. NextStartAnimation must come before Lerp, which works on the row it picked.
void CardLevelUpAnimationsController::UpdateLevel() {
    if (show && show->window) show->window->SetLevel();
    if (show) show->UpdateProgreessBar();
    NextStartAnimation();
    Lerp();
}

// Collects the numbers and texts of the current row and hands them to the show, which owns the
// timer and the routine. A row without a HeroParamBehaviour is not counted.
void CardLevelUpAnimationsController::Lerp() {
    if (!curAnimator || !show) return;
    Object& rowObject = curAnimator->object();
    Ref<HeroParamBehaviour> row = rowObject.Get<HeroParamBehaviour>();
    if (!row) return;
    Ref<Text> valueText = MarkedText<ValueParamTextDefiner>(rowObject);
    Ref<Text> increaseText = MarkedText<AdditionalValueParamTextDefiner>(rowObject);
    if (curAnimator != LevelTextAnimator) {
        if (Ref<SoundSource> sound = rowObject.Get<SoundSource>()) sound->Play();
    }
    // The casts cut off fractions, so 12.9 counts as 12. The increase to start from is read back
    // from the text on screen, and Count uses it to settle any difference between the two.
    const auto start = static_cast<int32_t>(row->GetLvlValue());
    const int32_t startIncrease = increaseText ? ParseIncrease(increaseText->text) : 0;
    const auto end = static_cast<int32_t>(row->GetNextLvlValue());
    const auto endIncrease = static_cast<int32_t>(row->GetDifferenceValue());
    show->StartCount(start, startIncrease, end, endIncrease, valueText, increaseText);
}

void CardLevelUpAnimationsController::OnDisable() {
    // Covers the rows that haven't had their turn yet; the current one has already left the queue.
    // NextStartAnimation enables an animator again when its turn comes.
    for (const Ref<Animator>& animator : animatorsQueue) {
        if (animator) animator->SetEnabled(false);
    }
}

// ---- LevelUpCardBehaviour ----

void LevelUpCardBehaviour::Describe(Schema<LevelUpCardBehaviour>& s) {
    s.Field("window", &LevelUpCardBehaviour::window);
    s.Field("animationsController", &LevelUpCardBehaviour::animationsController);
    s.Field("MainCardEffectDirector", &LevelUpCardBehaviour::MainCardEffectDirector);
    s.Field("mainEffectTime", &LevelUpCardBehaviour::mainEffectTime);
    s.Field("tapToContinue", &LevelUpCardBehaviour::tapToContinue);
    s.Field("blockImage", &LevelUpCardBehaviour::blockImage);
    s.Field("progressLvlBehaviour", &LevelUpCardBehaviour::progressLvlBehaviour);
    s.Field("CoinCountLoopSource", &LevelUpCardBehaviour::CoinCountLoopSource);
    s.Field("CardUpgradeSource", &LevelUpCardBehaviour::CardUpgradeSource);
    s.Operation("SkipStep", &LevelUpCardBehaviour::SkipStep);
}

// Puts the show back to its beginning each time the window is switched on. The queue is refilled
// here, a frame before the digit starts, and the prompt is hidden because its visibility is what
// allows the window to close.
void LevelUpCardBehaviour::OnEnable() {
    stateTime = 0;
    timer = 1;
    if (animationsController) animationsController->SetStart();
    if (blockImage) blockImage->SetEnabled(false);
    TapToContinue(false);
    if (progressLvlBehaviour && progressLvlBehaviour->ProgressValue) {
        progressLvlBehaviour->ProgressValue->AnimationToZero(1);
    }
    const AudioSource* jingle = CardUpgradeSource ? CardUpgradeSource->source() : nullptr;
    // The menu music fades for the length of the jingle, or for 0 when there is no jingle, and the
    // call comes before the jingle starts.
    if (Ref<SoundManager> sound = SoundManager::Instance()) sound->FadeOutMenuMusic(jingle ? jingle->length() : 0.f);
    if (CardUpgradeSource) CardUpgradeSource->Play();
    StartRoutine(StartLevelNextFrame());
}

Routine LevelUpCardBehaviour::StartLevelNextFrame() {
    // The rows' and the digit's animators wake with the window, after the show.
    co_await NextFrame();
    if (animationsController) animationsController->StartLevelAnimation();
}

void LevelUpCardBehaviour::Update() {
    const UiSystem* ui = UiSystem::Of(runtime());
    const Input* input = ui ? ui->input() : nullptr;
    const bool pressed = input && input->WasPressed(MouseButton::Primary);
    // A press sets the shared timer to zero, which ends the running count at its next pass. The
    // flag makes a press in the very next frame count for nothing, so one press can't end two
    // rows.
    if (pressed && !MouseButtonDown) {
        timer = 0;
        MouseButtonDown = true;
    } else {
        MouseButtonDown = false;
    }
    // Holds the effect at its picture just after mainEffectTime. Once paused it no longer counts
    // as playing, so this happens once per run.
    if (MainCardEffectDirector && MainCardEffectDirector->IsPlaying() &&
        MainCardEffectDirector->time() > mainEffectTime) {
        MainCardEffectDirector->Pause();
    }
    stateTime += time().delta;
}

// Shows or hides the prompt together with the blocking image, and stops the counting sound in both
// cases. The prompt's active state is also what TapToContinueEnabled reports, so it decides
// whether a tap or the back key may close the window.
void LevelUpCardBehaviour::TapToContinue(bool flag) {
    if (CoinCountLoopSource) CoinCountLoopSource->Stop();
    if (blockImage) blockImage->SetEnabled(flag);
    if (tapToContinue) tapToContinue->SetActive(flag);
}

void LevelUpCardBehaviour::UpdateProgreessBar() {
    if (progressLvlBehaviour && progressLvlBehaviour->ProgressValue) {
        progressLvlBehaviour->ProgressValue->AnimationToCurrentValue(1);
    }
}

void LevelUpCardBehaviour::StartCount(int32_t start, int32_t startIncrease, int32_t end, int32_t endIncrease,
                                      Ref<Text> value, Ref<Text> increase) {
    // Returns at once while the count runs over the following frames. The routine takes its
    // references by value because it outlives this call.
    StartRoutine(Count(start, startIncrease, end, endIncrease, std::move(value), std::move(increase)));
}

Routine LevelUpCardBehaviour::Count(int32_t start, int32_t startIncrease, int32_t end, int32_t endIncrease,
                                    Ref<Text> value, Ref<Text> increase) {
    // The loop below runs on this member, not on a local, so that Update and SkipStep can end it
    // from outside.
    timer = kCountSeconds;
    int sounds = 0;
    // The increase on screen wins over the rounded end value. With start 100, end 112 and a text
    // of "+11" the count ends at 111, so the value and the increase the player saw add up.
    if (end - start != startIncrease) end = start + startIncrease;
    while (timer > 0) {
        if (++sounds % kSoundEveryFrames == 0 && CoinCountLoopSource) CoinCountLoopSource->Play();
        // The remaining seconds are the fraction as they stand: the count starts halfway.
        const float fraction = 1 - timer;
        if (value) {
            // With start 100 and end 120 the first pass has timer 0.5 and shows 110 beside "+10";
            // at timer 0.25 it shows 115 beside "+5". What the value gains, the increase loses.
            value->SetText(std::to_string(
                static_cast<int32_t>(static_cast<float>(start) + static_cast<float>(end - start) * fraction)));
        }
        const auto left = static_cast<int32_t>(static_cast<float>(startIncrease) * timer);
        // Below 1 the text is left alone, so "+0" isn't written.
        if (increase && left >= 1) increase->SetText("+" + std::to_string(left));
        timer -= time().delta;
        co_await NextFrame();
    }
    // The last pass still had time left, and a press can end the loop early, so the exact end
    // value is written here.
    const std::string endText = std::to_string(end);
    if (value && value->text != endText) value->SetText(endText);
    timer = kCountSeconds;
    // The next row starts counting before this one tidies its increase, as the finishing step of this count.
    const bool more = animationsController && animationsController->NextStartAnimation();
    // When no row is left, NextStartAnimation has already raised the prompt and there is nothing
    // more to count.
    if (more) animationsController->Lerp();
    if (increase && increase->text != std::to_string(endIncrease)) increase->SetText("");
}

// ---- CardUpgradeWindowBehavior ----

void CardUpgradeWindowBehavior::Describe(Schema<CardUpgradeWindowBehavior>& s) {
    DescribeWindow(s);
    s.Field("grid", &CardUpgradeWindowBehavior::grid);
    s.Field("cardTile", &CardUpgradeWindowBehavior::cardTile);
    s.Field("progressLvlBehaviour", &CardUpgradeWindowBehavior::progressLvlBehaviour);
    s.Field("show", &CardUpgradeWindowBehavior::show);
    s.Operation("TapToClose", &CardUpgradeWindowBehavior::TapToClose);
    s.Operation("SetLevel", &CardUpgradeWindowBehavior::SetLevel);
    s.Operation("SetProgressBar", &CardUpgradeWindowBehavior::SetProgressBar);
}

void CardUpgradeWindowBehavior::Init(std::function<void()> callback) {
    paramsList.clear();
    state = CardUpgradeWindowState::Start;
    if (callback) callback();
}

// Does the upgrade as part of opening. The tile, the bar and the rows are filled before the
// command goes out, because the rows read the player's level from the profile: if the level rose
// first, they would show the next level and the one after it.
void CardUpgradeWindowBehavior::SelfOpen() {
    auto* editor = dynamic_cast<DecksWindowBehaviour*>(parent.Get());
    ProfileInstance* profile = Mirror();
    const Database::BinaryCard* clicked = editor ? Database::Cards::Instance().Find(editor->ClickedCardId()) : nullptr;
    // A copy of the card's state taken before the upgrade; the tile and the analytics event both
    // use it.
    const ClientCardData before =
        clicked && profile ? profile->inventory().GetCardData(clicked->index) : ClientCardData{};
    // The upgrade window sends the upgrade: never for a card not owned or at the top level.
    if (clicked && profile && before.level != 0 && !Database::Levels::Instance().IsMaxLevel(before.level)) {
        state = CardUpgradeWindowState::Start;
        currentBinaryCard = *clicked;
        if (cardTile) {
            cardTile->Init(currentBinaryCard);
            cardTile->SetData(before, kCardTileScale, nullptr);
            cardTile->SetCardName(currentBinaryCard.title);
        }
        SetProgressBar();
        CreateParams(currentBinaryCard);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->CardUpgrade(currentBinaryCard, before);
        profile->UpgradeCard(currentBinaryCard.index);
        // Asked before the tutorial state is completed below; the other way round the onboarding
        // step would find the state already set.
        if (!profile->HasSoftTutorialState(Database::SoftTutorialState::UpgradeCard)) {
            if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
                analytics->SendOnBoardingStep(Database::AnalyticOnBoardingStep::UpgradeCard);
            }
        }
        profile->CompliteTutorial(Database::SoftTutorialState::UpgradeCard);
    }
    // Switching the object on starts the show, so the rows and the full bar have to be ready by
    // now.
    object().SetActive(true);
    state = CardUpgradeWindowState::Finished;
}

void CardUpgradeWindowBehavior::SelfClose() { object().SetActive(false); }

// Reads the level from the profile at the moment of the call instead of adding one to the old
// level. The controller calls it from the digit's event, so the tile keeps the old level until
// then.
void CardUpgradeWindowBehavior::SetLevel() {
    ProfileInstance* profile = Mirror();
    if (!profile || !cardTile || !cardTile->cardText) return;
    cardTile->cardText->SetLevel(profile->inventory().GetCardData(currentBinaryCard.index).level);
}

// Fills the bar before the show, whose start then has a full bar to empty.
void CardUpgradeWindowBehavior::SetProgressBar() {
    if (progressLvlBehaviour && progressLvlBehaviour->ProgressValue)
        progressLvlBehaviour->ProgressValue->SetMaxSlider();
}

void CardUpgradeWindowBehavior::CreateParams(const Database::BinaryCard& card) {
    paramsList = grid ? grid->AddParamsToSkill(card) : std::vector<Ref<HeroParamBehaviour>>{};
}

void CardUpgradeWindowBehavior::TapToClose() {
    // While rows are still counting the prompt is hidden, and a tap doesn't close the window.
    if (!show || !show->TapToContinueEnabled()) return;
    StartRoutine(CloseLater());
}

// Needs one key press for each row still to count and one more to close, like a player who taps
// through the show.
void CardUpgradeWindowBehavior::BackKey() {
    if (!show) return;
    if (show->TapToContinueEnabled()) {
        TapToClose();
    } else {
        show->SkipStep();
    }
}

Routine CardUpgradeWindowBehavior::CloseLater() {
    co_await Seconds(kCloseDelay);
    // The window is closed through the editor that opened it. The parent is looked up after the
    // delay, so nothing from before the wait is relied on.
    if (auto* editor = dynamic_cast<DecksWindowBehaviour*>(parent.Get())) editor->WindowUpgradeCardClose();
}

}  // namespace Tarvex::Client
