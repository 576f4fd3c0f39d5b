/*
 * Shows what a loot box may hold and lets the player start its opening or skip the wait. SelfOpen
 * asks the parent window for the box: a preview source lends a view to look at, while the main
 * menu names the clicked slot, which boxToOpen_ keeps. The contents panel turns the design record
 * into rows, and UpdateButtons picks the actions from the profile, again after each profile update
 * while the window is open. The action methods check the profile once more, send the loot command,
 * and close the pop-up before the opening window is asked for.
 */
#include "economy/loot/loot_pop_up.h"

#include <cmath>

#include "client/app/client_world.h"
#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "client/ui/tarvex_helpers.h"
#include "data/database/locales.h"
#include "data/database/records.h"
#include "data/database/settings.h"
#include "economy/loot/loot_box_slots.h"
#include "economy/loot/loot_home.h"
#include "economy/loot/loot_preview_source.h"
#include "economy/loot/loot_shared.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "services/adverts/advertising_manager.h"
#include "services/analytics/analytics_manager.h"
#include "widgets/picture.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

// ---- The card bubble ----

void LootCardPopUpBehaviour::Describe(Engine::Schema<LootCardPopUpBehaviour>& s) {
    s.Field("animator", &LootCardPopUpBehaviour::animator);
    s.Field("BubbleRect", &LootCardPopUpBehaviour::BubbleRect);
    s.Field("CardPrefab", &LootCardPopUpBehaviour::CardPrefab);
    s.Field("Count", &LootCardPopUpBehaviour::Count);
    s.Operation("BumpAnimationClosed", &LootCardPopUpBehaviour::BumpAnimationClosed);
}

// The bubble holds one card at a time, so the previous one is destroyed before the next is made.
// Without BubbleRect the card hangs directly under the bubble's own object.
void LootCardPopUpBehaviour::Init(const Database::BinaryCard& binaryCard, uint16_t cardsCount) {
    if (card) Engine::DestroyNow(*card);
    card = {};
    Object* parent = BubbleRect ? BubbleRect.Get() : &object();
    card = runtime().templates().Instantiate(CardPrefab, parent);
    if (card) {
        if (const Ref<CardViewBehaviour> view = card->Get<CardViewBehaviour>()) view->Init(binaryCard);
    }
    if (Count) Count->SetText("x" + std::to_string(cardsCount));
}

void LootCardPopUpBehaviour::Show() {
    object().SetActive(true);
    if (animator) animator->Play("OpenBubble");
}

// With an animator this only starts the closing clip; the object is switched off by
// BumpAnimationClosed, which the scene can call as an operation. Without one that step is made
// here directly. A bubble that is not active is left alone.
void LootCardPopUpBehaviour::Close() {
    if (!object().activeInHierarchy()) return;
    if (animator) {
        animator->Play("CloseBubble");
    } else {
        BumpAnimationClosed();
    }
}

void LootCardPopUpBehaviour::BumpAnimationClosed() { object().SetActive(false); }

// ---- A row ----

void LootSlotBeahaviour::Describe(Engine::Schema<LootSlotBeahaviour>& s) {
    s.Field("ValueText", &LootSlotBeahaviour::ValueText);
    s.Field("Icon", &LootSlotBeahaviour::Icon);
}

// Clears the bubble reference, so EnablePopUpCard has to be called after Init, not before it.
void LootSlotBeahaviour::Init(CurrencyType type, int32_t valueMin, uint32_t valueMax) {
    LootPopUp = {};
    if (const VisualContent* visual = VisualContent::Instance(); visual && Icon) {
        ShowPicture(*Icon, visual->GetCurrencyIcon(type));
    }
    std::string text = std::to_string(valueMin);
    // The sign is tested first because the cast would turn -1 into 4294967295, which is never
    // below the maximum, and the range would be lost. So 10 and 25 give "10 - 25", while 10 and 10
    // give just "10".
    if (valueMin < 0 || static_cast<uint32_t>(valueMin) < valueMax) text += " - " + std::to_string(valueMax);
    if (ValueText) ValueText->SetText(text);
}

void LootSlotBeahaviour::Init(CardRarity rarity, uint16_t count) {
    LootPopUp = {};
    if (const VisualContent* visual = VisualContent::Instance(); visual && Icon) {
        ShowPicture(*Icon, visual->GetMiniCardIconRarity(rarity));
    }
    if (ValueText) ValueText->SetText("<size=50%>x </size>" + TarvexHelpers::FormatByDigits(std::to_string(count)));
}

// Moves the shared bubble onto this row's icon, or onto the row itself when it has no icon, and
// makes the pointer handlers below react. Rows that were not given a bubble ignore the pointer.
void LootSlotBeahaviour::EnablePopUpCard(LootCardPopUpBehaviour& bubble) {
    LootPopUp = Ref<LootCardPopUpBehaviour>(bubble);
    const Engine::Transform& anchor = Icon ? Icon->transform() : transform();
    bubble.transform().SetPosition(anchor.position());
}

void LootSlotBeahaviour::OnPointerEnter(const Engine::PointerEventData&) {
    if (LootPopUp) LootPopUp->Show();
}

void LootSlotBeahaviour::OnPointerExit(const Engine::PointerEventData&) {
    if (LootPopUp) LootPopUp->Close();
}

// ---- The contents panel ----

void LootBoxPopUpDataBehaviour::Describe(Engine::Schema<LootBoxPopUpDataBehaviour>& s) {
    s.Field("LootSlotPrefab", &LootBoxPopUpDataBehaviour::LootSlotPrefab);
    s.Field("LootSlotMiniPrefab", &LootBoxPopUpDataBehaviour::LootSlotMiniPrefab);
    s.Field("LootCardPopUp", &LootBoxPopUpDataBehaviour::LootCardPopUp);
    s.Field("CurrenciesLayout", &LootBoxPopUpDataBehaviour::CurrenciesLayout);
    s.Field("MiniCardsLayout", &LootBoxPopUpDataBehaviour::MiniCardsLayout);
    s.Field("MiniHardLayout", &LootBoxPopUpDataBehaviour::MiniHardLayout);
    s.Field("ArenaNumberText", &LootBoxPopUpDataBehaviour::ArenaNumberText);
    s.Field("BoxTitleText", &LootBoxPopUpDataBehaviour::BoxTitleText);
}

// Adds the bonus percentage, rounded down: 55 with a bonus of 30 gives 16.5, so 16 is added and
// the result is 71. A bonus of 0 leaves the value unchanged.
uint16_t LootBoxPopUpDataBehaviour::WithBonus(uint16_t value, int32_t bonus) {
    const float extra = static_cast<float>(bonus * value) * 0.01f;
    return static_cast<uint16_t>(value + static_cast<int32_t>(std::floor(extra)));
}

// The same kind of bonus for the card total: 25 cards with a bonus of 30 give 7.5 extra, so 32 in
// all. The result stays 32 bits wide, and the caller narrows it for the row.
int32_t LootBoxPopUpDataBehaviour::CardsWithBonus(uint16_t total, int32_t bonus) {
    const float extra = (static_cast<float>(total) * 0.01f) * static_cast<float>(bonus);
    return total + static_cast<int32_t>(std::floor(extra));
}

uint16_t LootBoxPopUpDataBehaviour::OptionCards(int32_t bonus, uint16_t percent) {
    return static_cast<uint16_t>(static_cast<int32_t>(std::floor(static_cast<float>(bonus + percent) * 0.01f)));
}

// Makes a row and files it in the list for its panel, which is how ResetData later finds it. It
// returns null without a parent or when the template has no row component, so callers test the
// result before filling it.
LootSlotBeahaviour* LootBoxPopUpDataBehaviour::MakeRow(const std::string& prefab, const Ref<Object>& parent,
                                                       bool down) {
    if (!parent) return nullptr;
    const Ref<Object> made = runtime().templates().Instantiate(prefab, parent.Get());
    const Ref<LootSlotBeahaviour> row = made ? made->Get<LootSlotBeahaviour>() : Ref<LootSlotBeahaviour>();
    if (!row) {
        if (made) Engine::DestroyNow(*made);
        Engine::Log::Error("the row template '{}' has no LootSlotBeahaviour", prefab);
        return nullptr;
    }
    (down ? currenciesDownList : currenciesUpList).push_back(row);
    return row.Get();
}

// Rows are appended, so ResetData has to run before this when the panel has been filled before.
// Otherwise the old rows stay beside the new ones.
void LootBoxPopUpDataBehaviour::Init(const Database::BinaryLoot& box, uint16_t battlefield, bool isShop) {
    // A shop box gets a percentage of 0, which makes the bonus below 0 and shows the design values
    // as they are.
    settingsPercent = isShop ? 0 : Database::Settings::Get<Database::LootSettings>().percent;
    BinaryBox = box;
    battlefieldNumber = Database::Settings::Get<Database::ArenaSettings>().GetNumber(battlefield);
    if (BoxTitleText) BoxTitleText->SetText(box.GetTitle());
    if (ArenaNumberText) {
        ArenaNumberText->SetText(Database::Locales::Get("locale:712") + " " + std::to_string(battlefieldNumber + 1));
    }
    // The battlefield number counts from 0 here and from 1 in the text above. With 10 percent and
    // number 3, the text shows 4 and the bonus is 30; the first battlefield gives no bonus.
    const int32_t bonus = settingsPercent * battlefieldNumber;

    // Decides whether the card options get small rows of their own below. It is set anew on each
    // call because the panel is reused.
    isDownCars = true;
    const auto& soft = box.currency.soft;
    if (soft.min != 0) {
        if (LootSlotBeahaviour* row = MakeRow(LootSlotPrefab, CurrenciesLayout, false)) {
            row->Init(CurrencyType::Soft, WithBonus(soft.min, bonus), WithBonus(soft.max, bonus));
        }
    }
    const int32_t count = CardsWithBonus(box.cards.total, bonus);
    if (count >= 1) {
        const CardRarity rest = box.cards.rest.type;
        // An empty option list also counts as all of one rarity, so a box without options still
        // gets its total row, whatever its rarity.
        const bool allOfRest = std::ranges::all_of(
            box.cards.options, [rest](const Database::BinaryLootOption& option) { return option.type == rest; });
        // One row with the whole count is shown when the rest is common, or when the options all
        // have the rarity of the rest. With a rarer rest and mixed options there is no total row,
        // only the small ones.
        if (rest == CardRarity::Common || allOfRest) {
            if (LootSlotBeahaviour* row = MakeRow(LootSlotPrefab, CurrenciesLayout, false)) {
                row->Init(rest, static_cast<uint16_t>(count));
            }
            // The total row already covers these cards, so listing the options again would show
            // the same rarity twice.
            if (rest != CardRarity::Common) isDownCars = false;
        }
    }

    // Hard currency goes to the lower panel and keeps its design range; the arena bonus is not
    // applied to it.
    const auto& hard = box.currency.hard;
    if (hard.min != 0) {
        if (LootSlotBeahaviour* row = MakeRow(LootSlotMiniPrefab, MiniHardLayout, true)) {
            row->Init(CurrencyType::Hard, hard.min, hard.max);
        }
    }
    if (isDownCars) {
        for (const Database::BinaryLootOption& option : box.cards.options) {
            if (option.type == CardRarity::Common) continue;
            const uint16_t cards = OptionCards(bonus, option.percent);
            // OptionCards rounds down, so an option whose percent and bonus together stay below
            // 100 gives 0 and gets no row.
            if (cards == 0) continue;
            LootSlotBeahaviour* row = MakeRow(LootSlotMiniPrefab, MiniCardsLayout, true);
            if (!row) continue;
            row->Init(option.type, cards);
            const Database::BinaryCard* named =
                option.card != 0 ? Database::Cards::Instance().Find(option.card) : nullptr;
            // Only an option that names a card found in the card table gets the bubble. The row is
            // filled first, because its Init would drop the bubble again.
            if (named && LootCardPopUp) {
                LootCardPopUp->Init(*named, cards);
                row->EnablePopUpCard(*LootCardPopUp);
            }
        }
    }
    // The lower panel holds the layout two levels down.
    if (MiniCardsLayout && MiniCardsLayout->parent() && MiniCardsLayout->parent()->parent()) {
        // A box with neither hard currency nor a listed option hides the lower panel as a whole.
        MiniCardsLayout->parent()->parent()->SetActive(!currenciesDownList.empty());
    }
}

// Has to precede each new Init. The rows are destroyed at once, as the next ones go into the same
// layouts right afterwards, and the bubble is hidden without its closing clip.
void LootBoxPopUpDataBehaviour::ResetData() {
    for (auto* list : {&currenciesUpList, &currenciesDownList}) {
        for (const Ref<LootSlotBeahaviour>& row : *list) {
            if (row) Engine::DestroyNow(row->object());
        }
        list->clear();
    }
    if (LootCardPopUp) LootCardPopUp->BumpAnimationClosed();
}

// ---- The advert skip ----

void BoxTimeSkipBehaviour::Describe(Engine::Schema<BoxTimeSkipBehaviour>& s) {
    s.Field("SkipText", &BoxTimeSkipBehaviour::SkipText);
    s.Operation("Skip", &BoxTimeSkipBehaviour::Skip);
}

void BoxTimeSkipBehaviour::Start() {
    const auto minutes = Database::Settings::Get<Database::AdvertisingSettings>().box_timer_skip.minutes;
    if (SkipText) SkipText->SetText(Database::Locales::Get("locale:7062", static_cast<int32_t>(minutes)));
}

// Needs both the player's allowance for this kind of advert and a loaded rewarded advert. A
// missing profile or advert service means no.
bool BoxTimeSkipBehaviour::AdReady() const {
    const ProfileInstance* profile = BuiltProfile();
    const AdvertisingManager* adverts = AdvertisingManager::Instance();
    if (!profile || !adverts) return false;
    // The check may start a new period on the record; the mirror's own stays as the server sent it.
    Database::PlayerProfileAdvertising advertising = profile->advertising();
    const auto& settings = Database::Settings::Get<Database::AdvertisingSettings>().box_timer_skip;
    return advertising.CanBoxSkip(true, settings, runtime().clock().UtcNow()) && adverts->isRewardedReady();
}

void BoxTimeSkipBehaviour::Skip() {
    if (AdvertisingManager* adverts = AdvertisingManager::Instance()) {
        // The callback is empty, so nothing here reacts to the end of the advert; the pop-up
        // changes its buttons when an updated profile arrives.
        adverts->ShowRewardedAd([] {}, Database::AdvertisingType::BoxTimerSkip, 0);
    }
}

// ---- The pop-up ----

void LootBoxPopUpWindowBehaviour::Describe(Engine::Schema<LootBoxPopUpWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("WindowAnimator", &LootBoxPopUpWindowBehaviour::WindowAnimator);
    s.Field("LootDataBehaviour", &LootBoxPopUpWindowBehaviour::LootDataBehaviour);
    s.Field("BoxContainer", &LootBoxPopUpWindowBehaviour::BoxContainer);
    s.Field("OpenButton", &LootBoxPopUpWindowBehaviour::OpenButton);
    s.Field("OpenButtonText", &LootBoxPopUpWindowBehaviour::OpenButtonText);
    s.Field("SkipWaitingButton", &LootBoxPopUpWindowBehaviour::SkipWaitingButton);
    s.Field("SkipWaitingButtonPriceBehaviour", &LootBoxPopUpWindowBehaviour::SkipWaitingButtonPriceBehaviour);
    s.Field("CommentText", &LootBoxPopUpWindowBehaviour::CommentText);
    s.Field("Timer", &LootBoxPopUpWindowBehaviour::Timer);
    s.Field("BattlePassText", &LootBoxPopUpWindowBehaviour::BattlePassText);
    s.Field("BattlePass", &LootBoxPopUpWindowBehaviour::BattlePass);
    s.Field("TimeSkip", &LootBoxPopUpWindowBehaviour::TimeSkip);
    s.Field("BattonCont", &LootBoxPopUpWindowBehaviour::BattonCont);
    s.Field("ScaleMultiPlier", &LootBoxPopUpWindowBehaviour::ScaleMultiPlier);
    s.Operation("StartOpening", &LootBoxPopUpWindowBehaviour::StartOpening);
    s.Operation("SkipLoot", &LootBoxPopUpWindowBehaviour::SkipLoot);
    s.Operation("OnBattlePass", &LootBoxPopUpWindowBehaviour::OnBattlePass);
    s.Operation("MissClick", &LootBoxPopUpWindowBehaviour::MissClick);
}

void LootBoxPopUpWindowBehaviour::Init(std::function<void()> callback) {
    if (BattlePassText) {
        // The pass name is formatted first and then inserted as the argument of the longer
        // sentence, so its markup colours only the name.
        const std::string pass = "<color=orange><size=110%>" + Database::Locales::Get("locale:868") + "</size></color>";
        BattlePassText->SetText(Database::Locales::Get("locale:1915", pass));
    }
    Show(BattonCont, true);
    if (callback) callback();
}

void LootBoxPopUpWindowBehaviour::SelfOpen() {
    object().SetActive(true);
    // A preview hides this container, so it has to be shown again each time the window opens.
    Show(BattonCont, true);
    // The window opens many times but listens once. If no profile exists yet, the flag stays false
    // and the next opening tries again. The handler remains while the window is closed, which is
    // why it asks IsOpen.
    if (!listening_) {
        if (ProfileInstance* profile = BuiltProfile()) {
            listening_ = true;
            Listen(profile->PlayerProfileUpdated, [this] {
                if (IsOpen()) UpdateButtons();
            });
        }
    }
    // The preview is tested before the main menu and returns early, so none of the slot logic
    // below runs for it.
    if (auto* source = dynamic_cast<LootBoxPreviewSource*>(parent.Get())) {
        ShowPreview(*source);
        if (WindowAnimator) WindowAnimator->Play("Open");
        return;
    }
    if (LootBoxHome* home = dynamic_cast<LootBoxHome*>(parent.Get())) {
        if (const Ref<LootBoxBehaviour> clicked = home->GetClickedBox()) {
            boxToOpen_ = clicked;
            CopyView(clicked->BinaryBox);
        }
    } else {
        Engine::Log::Error("Try to open LotBox Window with unhandled behaviour script");
    }
    if (const Ref<LootBoxBehaviour> slot = boxToOpen_) {
        if (LootDataBehaviour) {
            LootDataBehaviour->ResetData();
            const Database::PlayerProfileLootBox* box = slot->PlayerBox();
            // The contents are scaled by the battlefield stored with the box, not by the player's
            // present arena; a preview has no such record and uses the current arena instead.
            LootDataBehaviour->Init(slot->BinaryBox, box ? box->battlefield() : 0, false);
        }
        UpdateButtons();
    }
    if (WindowAnimator) WindowAnimator->Play("Open");
}

void LootBoxPopUpWindowBehaviour::ShowPreview(LootBoxPreviewSource& source) {
    Ref<LootBoxViewBehaviour> lent;
    if (!source.GetClickedShowBox(lent)) return;
    // A preview: the box and what it may hold, without actions.
    boxToOpen_ = {};
    const Database::BinaryLoot loot = lent->BinaryData;
    CopyView(loot);
    if (LootDataBehaviour) {
        LootDataBehaviour->ResetData();
        const ProfileInstance* profile = BuiltProfile();
        // The battlefield of the player's arena, whatever the design data numbers its battlefields.
        const uint16_t arena = profile ? profile->CurrentArena().index : 1;
        LootDataBehaviour->Init(loot, arena, false);
    }
    Show(BattlePass, false);
    Show(TimeSkip, false);
    Show(BattonCont, false);
}

// Builds a separate view for the pop-up from the box record, so the slot's own view stays in the
// menu. The previous copy is destroyed first, which leaves at most one view held here.
void LootBoxPopUpWindowBehaviour::CopyView(const Database::BinaryLoot& loot) {
    if (lootBoxView_) Engine::DestroyNow(lootBoxView_->object());
    lootBoxView_ = {};
    if (!BoxContainer) return;
    const Ref<Object> made = runtime().templates().Instantiate(LootBoxAddress(loot), BoxContainer.Get());
    if (!made) return;
    lootBoxView_ = made->Get<LootBoxViewBehaviour>();
    if (!lootBoxView_) return;
    // The copy is set to the Opening state whatever the slot's own state is; it is for show and
    // does not follow later changes.
    lootBoxView_->Init(BoxState::Opening, loot);
    lootBoxView_->SetScaleMultiplier(ScaleMultiPlier);
    lootBoxView_->SetPopUpLayer(true);
}

void LootBoxPopUpWindowBehaviour::SelfClose() {
    if (lootBoxView_) Engine::DestroyNow(lootBoxView_->object());
    lootBoxView_ = {};
    // An inactive window cannot be left waiting for its closing clip, so the final step is called
    // directly in that case.
    if (WindowAnimator && object().activeInHierarchy()) {
        WindowAnimator->Play("Close");
    } else {
        ClosedAnimationFinish();
    }
}

// Three cases: the unlocking box uses its remaining seconds, another box its full time, or the
// shortened time while the arena booster runs. The button's label and SkipLoot both price from
// this result, so they follow one rule.
uint32_t LootBoxPopUpWindowBehaviour::SecondsToSkip(const LootBoxBehaviour& slot, const ProfileInstance& profile,
                                                    Engine::UtcTime now) {
    if (profile.loot().index() == slot.number) {
        const Database::PlayerProfileLootBox* box = slot.PlayerBox();
        return box ? box->secondsToOpen : 0;
    }
    const auto& booster = profile.arenaBoosterTime();
    return booster.IsActive(now) ? booster.GetSecondsToOpen(slot.BinaryBox.time, slot.settings, now)
                                 : slot.BinaryBox.time;
}

void LootBoxPopUpWindowBehaviour::UpdateButtons() {
    const Ref<LootBoxBehaviour> slot = boxToOpen_;
    const ProfileInstance* profile = BuiltProfile();
    if (!slot || !profile) return;
    const uint8_t n = slot->number;
    const Database::PlayerProfileLoots& loots = profile->loot();
    const Database::PlayerProfileLootBox* box = slot->PlayerBox();
    if (!box) return;

    // The advert is offered only for the box now unlocking, and not in its last five seconds: 6
    // seconds left still qualify, 5 do not. The battle-pass panel takes its place whenever the
    // advert is not offered.
    const bool advert = loots.index() == n && TimeSkip && TimeSkip->AdReady() && box->secondsToOpen > 5;
    Show(TimeSkip, advert);
    Show(BattlePass, !advert);

    // An opened box comes first, since its slot could still be listed as the unlocking one.
    if (box->isOpenedForUI()) {
        ShowOpenButtons("locale:1030");
    } else if (loots.index() != 0 &&
               (loots.index() == n || !profile->battlePass().isPremiumBought() || loots.nextIndex() != 0)) {
        ShowSkipButtons(*slot, *profile);
    } else {
        ShowOpenButtons("locale:1036");
    }
}

// Restores the button's click state as well as showing it, so a lock left on it earlier does not
// carry over.
void LootBoxPopUpWindowBehaviour::ShowOpenButtons(const std::string& key) {
    Show(OpenButton, true);
    if (OpenButton) {
        OpenButton->interactable = true;
        OpenButton->isLocked = false;
    }
    Show(SkipWaitingButton, false);
    Show(CommentText, false);
    Show(Timer, false);
    if (OpenButtonText) OpenButtonText->SetText(Database::Locales::Get(key));
}

void LootBoxPopUpWindowBehaviour::ShowSkipButtons(const LootBoxBehaviour& slot, const ProfileInstance& profile) {
    Show(SkipWaitingButton, true);
    Show(OpenButton, false);
    const Database::PlayerProfileLoots& loots = profile.loot();
    const bool unlocking = loots.index() == slot.number;
    if (Timer) {
        Timer->object().SetActive(unlocking);
        // Takes the finish moment from the slot's own timer, so both count-downs end together.
        if (unlocking) Timer->SetFinishedTime(slot.FinishTime());
    }
    const uint32_t seconds = SecondsToSkip(slot, profile, runtime().clock().UtcNow());
    if (SkipWaitingButtonPriceBehaviour) {
        SkipWaitingButtonPriceBehaviour->type = CurrencyType::Hard;
        SkipWaitingButtonPriceBehaviour->SetPrice(
            Database::Loots::PriceToSkip(static_cast<float>(seconds), slot.settings));
    }
    // The comment is for a box that is neither unlocking nor queued, which means that other boxes
    // stand before it.
    Show(CommentText, slot.number != loots.index() && slot.number != loots.nextIndex());
}

void LootBoxPopUpWindowBehaviour::Close() {
    // Only the current window may be closed this way; otherwise the call would close a different
    // pop-up lying on top.
    if (const Ref<WindowManager> manager = WindowManager::Instance(); manager && manager->CurrentWindow() == this) {
        manager->ClosePopUp();
    }
}

void LootBoxPopUpWindowBehaviour::StartOpening() {
    const Ref<LootBoxBehaviour> slot = boxToOpen_;
    ProfileInstance* profile = BuiltProfile();
    const Database::PlayerProfileLootBox* box = slot ? slot->PlayerBox() : nullptr;
    // The slot may be gone or the profile without its box by the time of the click; then the
    // pop-up just closes and sends nothing.
    if (!slot || !profile || !box) {
        Close();
        return;
    }
    const Database::PlayerProfileLoots& loots = profile->loot();
    // The timer may have ended while the pop-up was open, so the profile is asked again. A
    // finished box goes straight to the opening window and no Open command is sent.
    if (box->isOpenedForUI()) {
        Close();
        // The pop-up opened a moment ago; the opening window must not be refused for that.
        if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->NotWait();
        slot->ClickOpenedBox();
        return;
    }
    // With another box unlocking, only the premium pass and a free queue place let the command
    // through; otherwise the pop-up closes without sending it.
    if (loots.index() != 0 && (!profile->battlePass().isPremiumBought() || loots.nextIndex() != 0)) {
        Close();
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->ChestStart(box->index());
    profile->LootUpdate(Database::LootCommandType::Open, slot->number);
    SoftTutorialEvents::StartOpeningLootbox.Invoke();
    Close();
}

void LootBoxPopUpWindowBehaviour::SkipLoot() {
    const Ref<LootBoxBehaviour> slot = boxToOpen_;
    ProfileInstance* profile = BuiltProfile();
    const Database::PlayerProfileLootBox* box = slot ? slot->PlayerBox() : nullptr;
    if (!slot || !profile || !box) {
        Close();
        return;
    }
    const bool unlocking = profile->loot().index() == slot->number;
    // Worked out again at the click, so the price may be lower than the one last drawn on the
    // button.
    const uint32_t seconds = SecondsToSkip(*slot, *profile, runtime().clock().UtcNow());
    const uint16_t price = Database::Loots::PriceToSkip(static_cast<float>(seconds), slot->settings);
    if (!profile->Stock().CanTake(CurrencyType::Hard, price)) {
        // The price button leads to the gems instead; nothing is sent.
        if (SkipWaitingButtonPriceBehaviour) SkipWaitingButtonPriceBehaviour->OpenBankWindow();
        return;
    }
    // For the analytics only, in whole minutes rounded down: 125 seconds count as 2. A box that is
    // not unlocking reports its full time, without the booster.
    const uint32_t minutes = (unlocking ? box->secondsToOpen : slot->BinaryBox.time) / 60;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->ChestSpeedUp(box->index(), price, static_cast<int32_t>(minutes));
    }
    profile->LootUpdate(Database::LootCommandType::Skip, slot->number);
    // Close works only while the pop-up is the current window, so it comes before ClickOpenedBox
    // asks for the next one. NotWait is needed here for the same reason as in StartOpening.
    Close();
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->NotWait();
    slot->ClickOpenedBox();
}

void LootBoxPopUpWindowBehaviour::OnBattlePass() {
    Close();
    // The home is looked up through the window manager and not through parent, and without one the
    // pop-up simply closes.
    if (LootBoxHome* home = LootHome()) home->BattlePass();
}

void LootBoxPopUpWindowBehaviour::MissClick() { Close(); }

}  // namespace Tarvex::Client
