/*
 * Runs the opening of a loot box, from taking over the box's view to sending the rewards off as
 * particles. SelfOpen takes the box from the parent screen and Advance puts the window into
 * WaitingResult; the loot event then reaches Bang, which has the grid build one hidden card per
 * reward. Taps walk LootCardCursor along LootsList, each card left behind goes to a grid row, and
 * after the last one the box explodes and ShowGrid brings the whole set in. The state field gates
 * these steps, so a call that comes in the wrong state does little or nothing. SelfClose puts the
 * window back to Start for the next box.
 */
#include "economy/loot/loot_window.h"

#include <algorithm>

#include "client/app/client_world.h"
#include "client/audio/sound_manager.h"
#include "client/profile/profile_instance.h"
#include "data/database/levels.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "economy/loot/loot_box_slots.h"
#include "economy/loot/loot_home.h"
#include "economy/loot/loot_shared.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "services/analytics/analytics_manager.h"
#include "services/notifications/push_notifications.h"
#include "widgets/change_value.h"
#include "widgets/post_effects.h"
#include "widgets/progress_bar_change_value.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

namespace {

// Falls back to white when there is no VisualContent instance, so text still gets a visible
// colour.
Engine::Color RarityColor(CardRarity rarity) {
    const VisualContent* visual = VisualContent::Instance();
    return visual ? visual->GetRarityColor(rarity) : Engine::Color::White();
}

}  // namespace

// ---- A reward card ----

void LootCardBehaviour::Describe(Engine::Schema<LootCardBehaviour>& s) {
    // The strings name the members independently of the C++ identifiers, so a member can be
    // renamed in code while its string stays as it is.
    s.Field("view", &LootCardBehaviour::view);
    s.Field("data", &LootCardBehaviour::data);
    s.Field("AddCountText", &LootCardBehaviour::AddCountText);
    s.Field("CardNameText", &LootCardBehaviour::CardNameText);
    s.Field("RarityText", &LootCardBehaviour::RarityText);
    s.Field("UpgradeObject", &LootCardBehaviour::UpgradeObject);
    s.Field("LevelObject", &LootCardBehaviour::LevelObject);
    s.Field("OpenedEffect", &LootCardBehaviour::OpenedEffect);
    s.Field("audioSource", &LootCardBehaviour::audioSource);
    s.Field("animator", &LootCardBehaviour::animator);
    s.Operation("PlayAppearSound", &LootCardBehaviour::PlayAppearSound);
    s.Operation("AppearAnimationFinished", &LootCardBehaviour::AppearAnimationFinished);
    s.Operation("Appeared", &LootCardBehaviour::Appeared);
    s.Operation("AppearedInGrid", &LootCardBehaviour::AppearedInGrid);
    s.Operation("PlayAppearEffect", &LootCardBehaviour::PlayAppearEffect);
}

// Looks the card up by the index held in the view, so it gives null without a view as well as for
// an index the database does not know.
const Database::BinaryCard* LootCardBehaviour::BinaryCard() const {
    return view ? Database::Cards::Instance().Find(view->binaryCard.index) : nullptr;
}

// The clamp comes before the narrowing: a count of 300 cast straight to 8 bits would become 44.
uint8_t LootCardBehaviour::ParticleCount() const { return static_cast<uint8_t>(std::min(count, kMaxParticles)); }

// Index 0 stands for "no card" and is what Bang passes for currencies. A reward of type Cards
// whose index is not in the database enters neither branch and gets just its "+count" text.
void LootCardBehaviour::Init(uint16_t index, uint32_t amount, LootCardType kind, uint8_t place) {
    indexInGrid = place;
    count = amount;
    type = kind;
    if (AddCountText) AddCountText->SetText("+" + std::to_string(count));
    if (const Database::BinaryCard* card = Database::Cards::Instance().Find(index); card && index != 0) {
        InitCard(*card);
    } else if (type != LootCardType::Cards) {
        InitCurrency();
    }
}

// Fills the tile with the player's holding as the mirror has it now, without the reward;
// AppearAnimationFinished adds the reward's count later.
void LootCardBehaviour::InitCard(const Database::BinaryCard& card) {
    if (view) view->Init(card);
    Show(LevelObject, true);
    if (CardNameText) CardNameText->SetText(card.GetTitle());
    cardRarity = card.rarity;
    if (RarityText) {
        RarityText->SetText(card.GetRarityString());
        RarityText->color = RarityColor(card.rarity);
    }
    ProfileInstance* profile = BuiltProfile();
    PlayerCard = profile ? profile->inventory().GetCardData(card.index) : ClientCardData{};
    uint8_t level = 0;
    uint32_t have = 0;
    uint32_t need = 0;
    // Level and count both zero are taken as a card the player does not have yet. It is shown with
    // 0 copies at the start level of its rarity, against the number needed to leave that level.
    if (PlayerCard.level != 0 || PlayerCard.count != 0) {
        level = PlayerCard.level;
        have = PlayerCard.count;
        need = PlayerCard.CardsToUpgrade();
    } else {
        level = Database::Settings::Get<Database::CardsSettings>().GetStartLevel(card.rarity);
        need = Database::Levels::Instance().GetCountToUpgradeCard(card.index, level,
                                                                  Database::UpgradeCostType::CardsCount);
    }
    if (data) {
        data->SetLevel(level);
        data->SetCount(have, need);
    }
    // The need > 0 test matters because have >= 0 would hold for any count. With 18 of 20 the
    // marker stays hidden, with 20 of 20 it shows.
    Show(UpgradeObject, need > 0 && have >= need);
}

// Sets the tile up as a currency. currencyValue keeps the amount before the reward, because
// AppearAnimationFinished later counts from it to the sum: 500 owned and a reward of 40 run the
// number from 500 to 540.
void LootCardBehaviour::InitCurrency() {
    currencyValue = 0;
    if (RarityText) RarityText->SetText(Database::Locales::Get("locale:1087"));
    const ProfileInstance* profile = BuiltProfile();
    const bool soft = type == LootCardType::Soft;
    const CurrencyType currency = soft ? CurrencyType::Soft : CurrencyType::Hard;
    if (CardNameText) CardNameText->SetText(Database::Locales::Get(soft ? "locale:835" : "locale:832"));
    if (RarityText) RarityText->color = RarityColor(soft ? CardRarity::Common : CardRarity::Epic);
    // The mirror still reads the amount before the reward: the loot result comes ahead of the profile.
    if (profile) currencyValue = profile->Stock().GetCount(currency);
    // The tile is set up as a currency before its counter is touched, since the lines below
    // override the state that leaves the number hidden.
    if (view) view->AddCurrencyBehaviour(currency, count, false);
    if (view && view->ProgressBar && view->ProgressBar->ProgressValue) {
        // The bar counts the player's amount up by the reward: its number shows, where a currency tile hides it.
        ProgressBarChangeValueBehaviour& counter = *view->ProgressBar->ProgressValue;
        counter.Set(currencyValue, false, 0);
        // The tile is shared with cards, whose bars count silently; a currency's count-up ticks.
        counter._playLoopSound = true;
        if (counter.ValueText) counter.ValueText->object().SetActive(true);
    }
    Show(LevelObject, false);
}

void LootCardBehaviour::PlayAppearSound() {
    if (audioSource) audioSource->Play();
}

// Applies the reward to what the tile displays; the profile itself is not changed here. For a card
// the upgrade marker is tested again after AddCards, as the added copies may have completed the
// need that InitCard found short.
void LootCardBehaviour::AppearAnimationFinished() {
    if (type == LootCardType::Cards) {
        if (data) data->AddCards(count);
        if (data && data->need > 0 && data->have >= data->need) Show(UpgradeObject, true);
    } else if (view && view->ProgressBar && view->ProgressBar->ProgressValue) {
        view->ProgressBar->ProgressValue->ChangeValue(currencyValue + count);
    }
}

void LootCardBehaviour::PlayAppearEffect() { Show(OpenedEffect, true); }

// Can run more than once for a card: from the box's effect, from a tap that hurries it and again
// from LeaveCurrentCard. Its steps set fixed values, so a repeat asks for nothing new.
void LootCardBehaviour::ShowLoot() {
    if (type == LootCardType::Cards && view) view->SetLabelNew(true);
    object().SetActive(true);
}

// Uses the card's present position as the origin, so it has to run while the card object still
// exists, before SelfClose destroys it.
void LootCardBehaviour::DropParticles() {
    const Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance();
    if (!particles || count == 0) return;
    particles->Drop(transform().position(), ParticleCount(), type, GetRarity());
}

// ---- The grid ----

void LootGridBehaviour::Describe(Engine::Schema<LootGridBehaviour>& s) {
    s.Field("LootCardPrefab", &LootGridBehaviour::LootCardPrefab);
    s.Field("LootWindow", &LootGridBehaviour::LootWindow);
    s.Field("LootCardParent", &LootGridBehaviour::LootCardParent);
    s.Field("UpRowRect", &LootGridBehaviour::UpRowRect);
    s.Field("DownRowRect", &LootGridBehaviour::DownRowRect);
}

// Makes the card inactive, to be switched on by ShowLoot or ShowGrid, and gives it LootCount as
// its place. The count goes up only after success, so a failed template leaves no gap in the
// places. Returns null on failure, which Bang leaves out of LootsList.
LootCardBehaviour* LootGridBehaviour::AddLoot(uint32_t count, uint16_t index, LootCardType type) {
    Object* parent = LootCardParent ? LootCardParent.Get() : &object();
    const Ref<Object> made = runtime().templates().Instantiate(LootCardPrefab, parent);
    const Ref<LootCardBehaviour> card = made ? made->Get<LootCardBehaviour>() : Ref<LootCardBehaviour>();
    if (!card) {
        // An object made from a template without the behaviour would otherwise stay in the scene
        // with nothing referring to it.
        if (made) Engine::DestroyNow(*made);
        Engine::Log::Error("the reward card template '{}' has no LootCardBehaviour", LootCardPrefab);
        return nullptr;
    }
    made->SetActive(false);
    card->Init(index, count, type, LootCount);
    ++LootCount;
    return card.Get();
}

// The row follows from the parity of the place: 0, 2 and 4 go to the lower row, 1, 3 and 5 to the
// upper one. GridAppear relies on the same parity for its timing.
void LootGridBehaviour::BackToGrid(LootCardBehaviour& lootCard) {
    const Ref<Object>& row = lootCard.indexInGrid % 2 == 1 ? UpRowRect : DownRowRect;
    if (row) lootCard.object().SetParent(row.Get(), Engine::Keep::Local);
}

void LootGridBehaviour::ClearGrid() {
    for (const Ref<Object>* row : {&UpRowRect, &DownRowRect}) {
        if (!*row) continue;
        // The children are gathered first because DestroyNow changes the very list being walked.
        std::vector<Object*> children;
        for (const auto& child : (*row)->children()) children.push_back(child.get());
        for (Object* child : children) Engine::DestroyNow(*child);
    }
    // Places start again from 0 for the next box, which keeps the row parity and the pairing in
    // GridAppear right.
    LootCount = 0;
}

// ---- The window ----

void LootBoxWindowBehaviour::Describe(Engine::Schema<LootBoxWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("grid", &LootBoxWindowBehaviour::grid);
    s.Field("SoftTarget", &LootBoxWindowBehaviour::SoftTarget);
    s.Field("HardTarget", &LootBoxWindowBehaviour::HardTarget);
    s.Field("LootCountObject", &LootBoxWindowBehaviour::LootCountObject);
    s.Field("LootCountText", &LootBoxWindowBehaviour::LootCountText);
    s.Field("LootObject", &LootBoxWindowBehaviour::LootObject);
    s.Field("FinalObject", &LootBoxWindowBehaviour::FinalObject);
    s.Field("BoxParent", &LootBoxWindowBehaviour::BoxParent);
    s.Field("LootContainerAnimator", &LootBoxWindowBehaviour::LootContainerAnimator);
    s.Field("LootCardContainer", &LootBoxWindowBehaviour::LootCardContainer);
    s.Field("LootCardParent", &LootBoxWindowBehaviour::LootCardParent);
    s.Field("TapToContinue", &LootBoxWindowBehaviour::TapToContinue);
    s.Field("tapLootBox", &LootBoxWindowBehaviour::tapLootBox);
    s.Field("explosion", &LootBoxWindowBehaviour::explosion);
    s.Field("audioSource", &LootBoxWindowBehaviour::audioSource);
    s.Field("ScaleMultiPlier", &LootBoxWindowBehaviour::ScaleMultiPlier);
    s.Operation("Tap", &LootBoxWindowBehaviour::Tap);
    s.Operation("UnHoldTargets", &LootBoxWindowBehaviour::UnHoldTargets);
}

void LootBoxWindowBehaviour::Init(std::function<void()> callback) {
    state = LootBoxWindowState::Start;
    if (callback) callback();
}

LootCardBehaviour* LootBoxWindowBehaviour::currentCard() const {
    return LootCardCursor < LootsList.size() ? LootsList[LootCardCursor].Get() : nullptr;
}

// At cursor 0 there is no card before the current one, and the first test keeps the subtraction
// from wrapping round.
LootCardBehaviour* LootBoxWindowBehaviour::previousCard() const {
    return LootCardCursor >= 1 && LootCardCursor - 1u < LootsList.size() ? LootsList[LootCardCursor - 1].Get()
                                                                         : nullptr;
}

// Counts the cards after the current one: with 3 cards, cursor 0 gives 2 and cursor 2 gives 0. The
// empty test comes first because size() - 1 would wrap. The cursor stays on the last card, as
// LeaveCurrentCard does not move it further.
uint8_t LootBoxWindowBehaviour::LootLeft() const {
    if (LootsList.empty()) return 0;
    return static_cast<uint8_t>(LootsList.size() - 1 - LootCardCursor);
}

void LootBoxWindowBehaviour::HoldPotentialTargets(uint32_t holdValue) {
    if (SoftTarget) SoftTarget->SetDelayed(holdValue);
    if (HardTarget) HardTarget->SetDelayed(holdValue);
}

// ---- Opening ----

void LootBoxWindowBehaviour::TakeBox() {
    if (auto* source = dynamic_cast<LootBoxViewSource*>(parent.Get())) {
        TakeViewFrom(*source);
        return;
    }
    auto* home = dynamic_cast<LootBoxHome*>(parent.Get());
    if (!home) {
        Engine::Log::Error("Try to open LotBox Window with unhandled behaviour script");
        return;
    }
    _kostilLootSourceType = Database::LootSourceType::Battle;
    const Ref<LootBoxBehaviour> slot = home->GetClickedBox();
    if (!slot) return;
    // Set before the view is sought: even if no view can be made, SelfOpen still asks for this
    // slot's reward and the cards are revealed without a box.
    BoxToOpen = slot;
    Object* into = BoxParent ? BoxParent.Get() : &object();
    LootBoxViewBehaviour* view = slot->OwnedView();
    if (view) {
        // Keeping the world transform leaves the box where it stood on the previous screen, and
        // the target position then brings it to the centre of its new parent.
        view->object().SetParent(into, Engine::Keep::World);
        if (view->BoxPositionBehaviour) view->BoxPositionBehaviour->SetTargetPosition({0, 0});
    } else {
        // The slot's box had not loaded yet when it was tapped: the window shows its own.
        const Ref<Object> made = runtime().templates().Instantiate(LootBoxAddress(slot->BinaryBox), into);
        view = made ? made->Get<LootBoxViewBehaviour>().Get() : nullptr;
        if (view) view->Init(BoxState::Opened, slot->BinaryBox);
    }
    // The slot and the view let go of each other, since the view now belongs to this window and is
    // destroyed with it.
    slot->BoxView = {};
    if (!view) return;
    BoxViewToOpen = Ref<LootBoxViewBehaviour>(view);
    view->LootBehaviour = {};
    view->SetPopUpLayer(false);
    view->SetScaleMultiplier(ScaleMultiPlier);
    if (view->State() != BoxState::Opened) view->ChangeState(BoxState::Opened);
}

// Takes a box that does not come from a slot. BoxToOpen is cleared, so SelfOpen sends no reward
// request for it and the window simply waits for the loot event.
void LootBoxWindowBehaviour::TakeViewFrom(LootBoxViewSource& source) {
    const Ref<LootBoxViewBehaviour> view = source.GetClickedBoxView();
    if (!view) return;
    _kostilLootSourceType = source.ClickedBoxSource();
    BoxToOpen = {};
    // A bought box leaves its tile at its own size, in the state its shop gave it; a claimed reward's box glides in
    // and shows open.
    const bool bought = _kostilLootSourceType == Database::LootSourceType::Shop;
    // The scale is set to 1 before the move because Keep::World carries the current size over to
    // the new parent; the window's own multiplier is applied afterwards.
    if (bought) view->SetScaleMultiplier(1);
    view->object().SetParent(BoxParent ? BoxParent.Get() : &object(), Engine::Keep::World);
    if (bought) {
        view->transform().SetLocalPosition({0, 0, 0});
    } else if (view->BoxPositionBehaviour) {
        view->BoxPositionBehaviour->SetTargetPosition({0, 0});
    }
    BoxViewToOpen = view;
    view->LootBehaviour = {};
    view->SetPopUpLayer(false);
    view->SetScaleMultiplier(ScaleMultiPlier);
    if (!bought && view->State() != BoxState::Opened) view->ChangeState(BoxState::Opened);
    // Told last, once the view has left the source's hierarchy and its back link is cleared.
    source.BoxTaken();
}

// The hold on the currency targets is placed before the reward is requested, so it is there ahead
// of any result. Its value of 1 is a placeholder that Bang replaces with the real amounts.
void LootBoxWindowBehaviour::SelfOpen() {
    TakeBox();
    HoldPotentialTargets(1);
    if (const Ref<LootBoxBehaviour> slot = BoxToOpen) {
        if (ProfileInstance* profile = BuiltProfile()) {
            profile->LootUpdate(Database::LootCommandType::Reward, slot->number);
        }
    } else if (!BoxViewToOpen) {
        // Neither a slot nor a view was taken, so Advance goes straight back instead of waiting
        // for a result.
        state = LootBoxWindowState::Finished;
    }
    if (PushNotifications* notifications = PushNotifications::Instance()) {
        notifications->ChestOpeningLocalNotificationCancel();
    }
    object().SetActive(true);
    Show(LootObject, true);
    Show(FinalObject, false);
    Show(LootCountObject, false);
    Show(TapToContinue, false);
    // The window accepts loot only from here on: Advance turns Start into WaitingResult, and Bang
    // drops the cards of an event that finds any other state.
    Advance();
    OpenedLootWindow.Invoke();
}

void LootBoxWindowBehaviour::Advance() {
    switch (state) {
        case LootBoxWindowState::Start: state = LootBoxWindowState::WaitingResult; break;
        case LootBoxWindowState::Finished:
            // Nothing to open: back at once. The window opened a moment ago, which must not hold the back up.
            HoldPotentialTargets(0);
            if (const Ref<WindowManager> manager = WindowManager::Instance()) {
                manager->NotWait();
                manager->Back();
            }
            break;
        default: break;
    }
}

// ---- The loot ----

bool LootBoxWindowBehaviour::TakeLoot(const Database::PlayerUpdateLootEvent& loot) {
    // Read before Bang, which moves the state on to GettingLoot.
    const bool waiting = state == LootBoxWindowState::WaitingResult;
    Bang(loot);
    return waiting;
}

// Reports the opening to analytics whatever the state, then turns the event into cards only while
// the window waits for it, so a second event adds nothing. The order is soft, hard, then cards:
// 120 soft, no hard and two cards take places 0, 1 and 2.
void LootBoxWindowBehaviour::Bang(const Database::PlayerUpdateLootEvent& loot) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->ChestOpen(loot.lootSourceID, _kostilLootSourceType);
    }
    if (state != LootBoxWindowState::WaitingResult || !grid) return;
    const auto add = [this](uint32_t count, uint16_t index, LootCardType type) {
        if (LootCardBehaviour* card = grid->AddLoot(count, index, type)) LootsList.emplace_back(card);
    };
    if (const uint32_t soft = loot.currency.soft(); soft != 0) {
        add(soft, 0, LootCardType::Soft);
        // Replaces the placeholder hold with the amount on its way. A currency absent from the
        // loot keeps the placeholder until ReleaseHold drops it on closing.
        if (SoftTarget) SoftTarget->SetDelayed(soft);
    }
    if (const uint32_t hard = loot.currency.hard(); hard != 0) {
        add(hard, 0, LootCardType::Hard);
        if (HardTarget) HardTarget->SetDelayed(hard);
    }
    loot.cards.Each([&](uint16_t card, uint16_t count) { add(count, card, LootCardType::Cards); });
    state = LootBoxWindowState::GettingLoot;
    LootCardCursor = 0;
    StartRoutine(RevealFirst());
    UpdateLootCount();
}

void LootBoxWindowBehaviour::UpdateLootCount() {
    const uint8_t left = LootLeft();
    Show(LootCountObject, left != 0);
    if (LootCountText) LootCountText->SetText(std::to_string(left));
}

Engine::Routine LootBoxWindowBehaviour::RevealFirst() {
    co_await Engine::Seconds(kFirstCardDelay);
    // With no cards there is nothing to reveal. The first tap then sets Finished, the second goes
    // through SkipExplosion, which sets exploded, and the third leaves.
    if (LootsList.empty()) co_return;
    OpenNextLootCard();
    Show(LootCountObject, true);
    if (LootCountText) LootCountText->SetText(std::to_string(LootLeft()));
    PlayClip(tapLootBox, 0);
    co_await Engine::Seconds(kFirstCardAnimationDelay);
    if (LootContainerAnimator) LootContainerAnimator->Play("FirstCard");
    Show(TapToContinue, true);
}

void LootBoxWindowBehaviour::OpenNextLootCard() {
    LootCardBehaviour* card = currentCard();
    if (!card) return;
    Show(LootCardContainer, true);
    if (LootCardParent) card->object().SetParent(LootCardParent.Get(), Engine::Keep::Local);
    if (LootBoxViewBehaviour* view = BoxViewToOpen.Get()) {
        // The card is held by a Ref that is tested on use, because the window may close and
        // destroy the card before the effect calls back.
        view->GetOneLootEffect(card, [shown = Ref<LootCardBehaviour>(card)] {
            if (shown) shown->ShowLoot();
        });
    } else {
        card->ShowLoot();
    }
}

// ---- Taps ----

void LootBoxWindowBehaviour::Tap() {
    switch (state) {
        case LootBoxWindowState::GettingLoot: {
            LootCardBehaviour* card = currentCard();
            if (!card) {
                state = LootBoxWindowState::Finished;
                return;
            }
            // A Legendary card is exempt from being hurried: a tap before it has appeared goes
            // directly to LeaveCurrentCard. Other cards need one tap to be shown and, once
            // appeared is set, another to be left.
            if (!card->appeared && card->GetRarity() != CardRarity::Legendary) {
                // Shown at once.
                LootBoxViewBehaviour* view = BoxViewToOpen.Get();
                // The card plays its own opening effect just when the box has not begun one, so a
                // hurried card neither misses the effect nor gets it twice.
                if (!view || !view->IsApperEffectStart) card->PlayAppearEffect();
                if (view) view->StopAppear();
                card->ShowLoot();
                if (card->animator) card->animator->speed = kSpeedUp;
                return;
            }
            // With 3 cards the cursor at 1 gives 2 >= 3, not the last; at 2 it gives 3 >= 3, the
            // last.
            LeaveCurrentCard(LootCardCursor + 1u >= LootsList.size());
            return;
        }
        case LootBoxWindowState::Finished: {
            // A missing card counts as arrived, as otherwise it would keep the window from ever
            // being left by a tap.
            const bool allInGrid = std::ranges::all_of(
                LootsList, [](const Ref<LootCardBehaviour>& card) { return !card || card->appearedInGrid; });
            if (!exploded || !allInGrid) {
                SkipExplosion();
            } else {
                Leave();
            }
            return;
        }
        default: return;
    }
}

// Needs a current card, which Tap has checked. The card is kept in a local Ref because the cursor
// moves on while ToGridLater still has to handle it.
void LootBoxWindowBehaviour::LeaveCurrentCard(bool last) {
    const Ref<LootCardBehaviour> card(currentCard());
    // A card left before the box brought it out (a Legendary one, tapped past) comes on all the same, so that it
    // reaches the grid.
    card->ShowLoot();
    if (card->animator) {
        // Undoes the speed-up of a hurried card, so its way out plays at normal pace.
        card->animator->speed = 1;
        card->animator->SetBool("Viewed", true);
    }
    StartRoutine(ToGridLater(card, last));
    if (last) {
        if (LootContainerAnimator) LootContainerAnimator->Play("LastCard");
        Show(TapToContinue, false);
        state = LootBoxWindowState::Finished;
        return;
    }
    // Moved before OpenNextLootCard and UpdateLootCount, which both read the cursor. Going from 0
    // to 1 of 3 cards opens the second and shows 1 left.
    ++LootCardCursor;
    OpenNextLootCard();
    PlayClip(tapLootBox, 0);
    UpdateLootCount();
}

// The Ref is passed by value so that the coroutine keeps its own copy over the wait, and it is
// tested afterwards. The delay is the same for each card, so those left earlier have been moved by
// the time the last one starts the explosion.
Engine::Routine LootBoxWindowBehaviour::ToGridLater(Ref<LootCardBehaviour> card, bool last) {
    co_await Engine::Seconds(kToGridDelay);
    if (card && grid) grid->BackToGrid(*card);
    if (last) StartExplosion();
}

// ShowGrid runs as the callback of the explosion, or directly when there is no box to explode. A
// tap during the delay before this may already have set exploded; the explosion is started all the
// same, but its sound is not played twice.
void LootBoxWindowBehaviour::StartExplosion() {
    LootBoxViewBehaviour* view = BoxViewToOpen.Get();
    if (!view) {
        ShowGrid();
        return;
    }
    view->ChangeState(BoxState::Explosion, [this] { ShowGrid(); });
    StartRoutine(ExplosionSound());
}

Engine::Routine LootBoxWindowBehaviour::ExplosionSound() {
    co_await Engine::Seconds(kExplosionSoundDelay);
    // exploded is set once a tap has played the clip itself or the grid is up, and the late sound
    // is then left out.
    if (!exploded) PlayClip(explosion, 0);
}

// Serves two stages. Until exploded is set it cuts the running sound and plays the explosion clip
// from a later point; after that it hurries the cards still coming into the grid.
void LootBoxWindowBehaviour::SkipExplosion() {
    if (LootBoxViewBehaviour* view = BoxViewToOpen.Get(); view && view->State() == BoxState::Explosion) {
        view->SkipExplosion();
    }
    if (!exploded) {
        if (audioSource) audioSource->Stop();
        PlayClip(explosion, kExplosionSkipSound);
        exploded = true;
        return;
    }
    // The grid is up but still coming in: every card finishes at once.
    for (const Ref<LootCardBehaviour>& card : LootsList) {
        if (!card || card->appearedInGrid || !card->animator) continue;
        card->animator->SetBool("PlayGridAnim", true);
        card->animator->speed = kSpeedUp;
    }
}

void LootBoxWindowBehaviour::FinishEffect(bool on) {
    if (const Ref<PostEffectsBehaviour> effects = PostEffectsBehaviour::Instance()) effects->LootBoxWindowFinish(on);
}

void LootBoxWindowBehaviour::ShowGrid() {
    exploded = true;
    FinishEffect(true);
    Show(FinalObject, true);
    for (const Ref<LootCardBehaviour>& card : LootsList) {
        if (!card) continue;
        card->object().SetActive(true);
        // A card without an animator has no animation to report its arrival, so it is marked as
        // arrived here; otherwise Tap would not let the player leave.
        if (!card->animator) {
            card->appearedInGrid = true;
            continue;
        }
        card->animator->speed = 1;
        card->animator->SetBool("Moved", true);
        card->animator->Play("AppearInGrid");
    }
    StartRoutine(GridAppear());
}

// Releases the cards in pairs: 0, one frame later 1, then the longer wait, then 2 and 3. As odd
// and even places lie in different rows, each pair fills one place in both. It walks a copy of
// LootsList because it is suspended between cards.
Engine::Routine LootBoxWindowBehaviour::GridAppear() {
    for (const Ref<LootCardBehaviour> card : std::vector(LootsList)) {
        if (!card) continue;
        if (card->animator) card->animator->SetBool("PlayGridAnim", true);
        if (card->indexInGrid % 2 == 1) {
            co_await Engine::Seconds(kOddGridDelay);
        } else {
            co_await Engine::NextFrame();
        }
    }
    co_await Engine::Seconds(kHideRevealDelay);
    Show(LootObject, false);
}

// The particles are dropped before going back, while the cards still have positions. The flag is
// also set first, since SelfClose reads it through ReleaseHold to decide which holds may stay.
void LootBoxWindowBehaviour::Leave() {
    for (const Ref<LootCardBehaviour>& card : LootsList) {
        if (card) card->DropParticles();
    }
    particlesDropped_ = true;
    if (const Ref<WindowManager> manager = WindowManager::Instance()) {
        manager->NotWait();
        manager->Back();
    }
}

// An empty clip name leaves the current sound alone. The menu music is faded for the clip's full
// length, even when playback starts partway in.
void LootBoxWindowBehaviour::PlayClip(const std::string& clip, float time) {
    if (clip.empty() || !audioSource) return;
    audioSource->SetClip(clip);
    Engine::AudioSource* source = audioSource->source();
    if (!source) return;
    if (const Ref<SoundManager> sounds = SoundManager::Instance()) sounds->FadeOutMenuMusic(source->length());
    source->SetTime(time);
    source->Play();
}

// ---- Closing ----

void LootBoxWindowBehaviour::ReleaseHold(const Ref<DelayedRewardTargetBehaviour>& target, LootCardType type) {
    if (!target) return;
    const bool carried =
        particlesDropped_ && std::ranges::any_of(LootsList, [type](const Ref<LootCardBehaviour>& card) {
            return card && card->type == type && card->count != 0;
        });
    if (carried) return;
    target->DropHoldValue();
    if (const Ref<ChangeValueBehaviour> counter = target->object().Get<ChangeValueBehaviour>()) {
        counter->ResetParticles();
    }
}

// The holds are settled first because ReleaseHold reads LootsList and particlesDropped_, which are
// reset below. The routines stop before the cards and the box they work on are destroyed.
void LootBoxWindowBehaviour::SelfClose() {
    ReleaseHold(SoftTarget, LootCardType::Soft);
    ReleaseHold(HardTarget, LootCardType::Hard);
    StopAllRoutines();
    object().SetActive(false);
    FinishEffect(false);
    exploded = false;
    particlesDropped_ = false;
    Show(LootObject, true);
    Show(FinalObject, false);
    if (BoxParent) {
        std::vector<Object*> extra;
        // Child 0 of BoxParent is kept; whatever was added after it, such as the box view, goes.
        // The children are collected beforehand because destroying one shifts the indices of the
        // rest.
        for (size_t i = 1; i < BoxParent->childCount(); ++i) extra.push_back(&BoxParent->child(i));
        for (Object* child : extra) Engine::DestroyNow(*child);
    }
    // Cards are destroyed through the list, as one that has not been moved to a grid row yet would
    // not be reached by ClearGrid.
    for (const Ref<LootCardBehaviour>& card : LootsList) {
        if (card) Engine::DestroyNow(card->object());
    }
    LootsList.clear();
    BoxToOpen = {};
    BoxViewToOpen = {};
    state = LootBoxWindowState::Start;
    LootCardCursor = 0;
    if (grid) grid->ClearGrid();
    Show(LootCardContainer, false);
}

}  // namespace Tarvex::Client
