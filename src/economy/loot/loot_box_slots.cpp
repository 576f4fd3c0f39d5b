/*
 * Turns one box record of the player's profile into a menu slot with its texts, background,
 * count-down, price and animated view. Init picks a look from the record, ApplyLook sets the state
 * and the widgets, and UpdateView brings the view into line, loading one when the slot owns none.
 * Timer events and clicks then move the slot on through ChangeState or lead to the windows of the
 * LootBoxHome. Later steps read the BinaryBox, settings and state that Init fills, so Init has to
 * come first. The row at the end pairs list positions with slot numbers.
 */
#include "economy/loot/loot_box_slots.h"

#include "client/app/client_world.h"
#include "client/audio/sound_manager.h"
#include "client/battle_result/battle_data_container.h"
#include "client/net/network_message_helper.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "client/ui/popups.h"
#include "data/database/locales.h"
#include "economy/loot/loot_home.h"
#include "economy/loot/loot_shared.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "services/notifications/push_notifications.h"

namespace Tarvex::Client {

using Database::LootCommandType;
using Engine::Object;
using Engine::Ref;

namespace {

// While the battle result still reports an arena change, Init and ChangeState leave the booster
// alone, so neither its look nor its Boost command comes from them. With no result container the
// answer is false and the booster is checked at once.
bool ArenaChangePending() {
    const Ref<BattleDataContainer> result = BattleDataContainer::Instance();
    return result && result->CheckForNewArenaForChanged();
}

}  // namespace

void LootBoxBehaviour::Describe(Engine::Schema<LootBoxBehaviour>& s) {
    s.Field("BoxContainer", &LootBoxBehaviour::BoxContainer);
    s.Field("layoutElement", &LootBoxBehaviour::layoutElement);
    s.Field("ChestHeight", &LootBoxBehaviour::ChestHeight);
    s.Field("TotalHeight", &LootBoxBehaviour::TotalHeight);
    s.Field("DownButton", &LootBoxBehaviour::DownButton);
    s.Field("ChestText", &LootBoxBehaviour::ChestText);
    s.Field("ClosedText", &LootBoxBehaviour::ClosedText);
    s.Field("OpenText", &LootBoxBehaviour::OpenText);
    s.Field("HardText", &LootBoxBehaviour::HardText);
    s.Field("HardPriceText", &LootBoxBehaviour::HardPriceText);
    s.Field("OpenedText", &LootBoxBehaviour::OpenedText);
    s.Field("regular_bg", &LootBoxBehaviour::regular_bg);
    s.Field("opened_bg", &LootBoxBehaviour::opened_bg);
    s.Field("opening_bg", &LootBoxBehaviour::opening_bg);
    s.Field("opening_boost_bg", &LootBoxBehaviour::opening_boost_bg);
    s.Field("OpeningTimerBackground", &LootBoxBehaviour::OpeningTimerBackground);
    s.Field("OpeningTimerBoosterBackground", &LootBoxBehaviour::OpeningTimerBoosterBackground);
    s.Field("Timer", &LootBoxBehaviour::Timer);
    s.Field("TimerBackground", &LootBoxBehaviour::TimerBackground);
    s.Field("button", &LootBoxBehaviour::button);
    s.Operation("Click", &LootBoxBehaviour::Click);
}

// A button set in the scene takes precedence; otherwise the one on the slot's own object is used.
// Both may be missing, so Init and SetClickable test the reference.
void LootBoxBehaviour::Awake() {
    if (!button) button = object().Get<TarvexButton>();
}

// Both timer handlers test pricing_, so clearing it first keeps a late tick or finish from
// touching the profile or the state.
void LootBoxBehaviour::OnDestroy() {
    pricing_ = false;
    CloseMessage();
}

ProfileInstance* LootBoxBehaviour::Profile() const { return BuiltProfile(); }

// The pointer leads into the profile's own list, so callers ask for it again instead of storing
// it. With three boxes in the profile, slot 4 has indexInLoots 3 and gets null.
const Database::PlayerProfileLootBox* LootBoxBehaviour::PlayerBox() const {
    const ProfileInstance* profile = Profile();
    if (!profile) return nullptr;
    const auto& boxes = profile->loot().boxes();
    return indexInLoots < boxes.Count() ? &boxes.At(indexInLoots) : nullptr;
}

// Ownership is read from the scene tree and not from BoxView alone: once another window has moved
// the view to a different parent, this returns null, and the slot neither changes nor destroys it.
// A view already being destroyed counts as gone too.
LootBoxViewBehaviour* LootBoxBehaviour::OwnedView() const {
    LootBoxViewBehaviour* view = BoxView.Get();
    if (!view || view->object().IsDestroying() || !BoxContainer) return nullptr;
    return view->object().parent() == BoxContainer.Get() ? view : nullptr;
}

// The clock is read on each call, so a booster that runs out between two ticks is noticed at the
// next one.
bool LootBoxBehaviour::BoosterActive() const {
    const ProfileInstance* profile = Profile();
    return profile && profile->arenaBoosterTime().IsActive(runtime().clock().UtcNow());
}

// ---- Initialising ----

void LootBoxBehaviour::Init(uint8_t slotNumber) {
    // Stops a count-down left from the previous box from pricing this one; only SetTimer, reached
    // through the Opening look, turns pricing on again.
    pricing_ = false;
    settings = Database::Settings::Get<Database::LootSettings>();
    number = slotNumber;
    // Slot numbers start at 1 and list indices at 0. The profile's index() and nextIndex() use
    // slot numbers, with 0 for none, so 0 can match no slot.
    indexInLoots = static_cast<uint8_t>(slotNumber - 1);
    if (button) button->localeAlert = Database::Locales::Get("locale:1684");
    const Database::PlayerProfileLootBox* box = PlayerBox();
    if (!box) return;
    // A box index of 0 marks an empty slot, so it is handled before the design data is searched.
    if (box->index() == 0) {
        ApplyLook(Look::Empty);
    } else if (const Database::BinaryLoot* record = Database::Loots::Instance().Find(box->index())) {
        // The record has to be copied before the look is chosen, because ChooseLook and ApplyLook
        // both read BinaryBox.time. UpdateView comes last because it passes on the state that
        // ApplyLook has set.
        BinaryBox = *record;
        if (const std::optional<Look> look = ChooseLook(*box)) ApplyLook(*look);
        UpdateView();
    } else {
        Engine::Log::Warning("slot {} holds box {}, which the design data lacks; the slot stays as it was", number,
                             box->index());
    }
    // Runs after the look, since ApplyLook puts back the plain background and timer colour that
    // the booster then replaces.
    if (!ArenaChangePending()) CheckBooster();
}

// The order of the tests decides. An opened box stays Opened even if its slot number is still the
// unlocking one, and a box that has not arrived jumps in before any other look applies. For
// example, with index() 2 and nextIndex() 3, arrived and unopened boxes in slots 2 and 3 become
// Opening and InQueue, while one in slot 1 is Closed, or Opened if its unlock time is 0.
std::optional<LootBoxBehaviour::Look> LootBoxBehaviour::ChooseLook(const Database::PlayerProfileLootBox& box) const {
    const ProfileInstance* profile = Profile();
    if (!profile) return std::nullopt;
    const Database::PlayerProfileLoots& loots = profile->loot();
    if (box.isOpenedForUI()) return Look::Opened;
    if (!box.arrived()) return Look::JumpToSlot;
    if (number == loots.index()) return Look::Opening;
    if (number == loots.nextIndex()) return Look::InQueue;
    if (BinaryBox.time != 0) return Look::Closed;
    return Look::Opened;
}

// ---- Looks ----

void LootBoxBehaviour::ShowBackground(const Ref<Object>& shown) {
    // Backgrounds are compared by object identity, so whichever one is passed in stays visible and
    // the others go off in the same pass.
    for (const Ref<Object>* background : {&regular_bg, &opened_bg, &opening_bg, &opening_boost_bg}) {
        Show(*background, background->Get() == shown.Get());
    }
}

void LootBoxBehaviour::SetHeight(float height) {
    if (layoutElement) layoutElement->minSize.y = height;
}

void LootBoxBehaviour::SetClickable(bool clickable, bool locked) {
    if (!button) return;
    button->interactable = clickable;
    button->isLocked = locked;
}

// The single place where state is assigned. It sets the slot's widgets but leaves a loaded view as
// it is, except that Empty removes it; the callers pass the new state to the view afterwards.
void LootBoxBehaviour::ApplyLook(Look look) {
    const bool empty = look == Look::Empty;
    SetHeight(empty ? ChestHeight : TotalHeight);
    Show(ChestText, empty);
    Show(OpenedText, look == Look::Opened);
    // Opening does not switch this text on; it only leaves it as it was, while the other looks
    // hide it.
    if (look != Look::Opening) Show(OpenText, false);
    switch (look) {
        case Look::Empty:
            state = BoxState::Empty;
            ShowBackground(regular_bg);
            Show(DownButton, false);
            Show(HardText, false);
            if (ClosedText) ClosedText->object().SetActive(false);
            if (Timer) Timer->object().SetActive(false);
            // Comes after state is Empty, and also cancels a load still under way, so no view can
            // appear in the emptied slot.
            ForgetView();
            return;
        case Look::Closed:
        case Look::JumpToSlot:
        // Three waiting looks share one body: each shows the full unlock time as a static value,
        // and no count-down starts. They differ in state, text, click handling and the jump.
        case Look::InQueue: {
            state = look == Look::InQueue      ? BoxState::InQueue
                    : look == Look::JumpToSlot ? BoxState::JumpToSlot
                                               : BoxState::Closed;
            ShowBackground(regular_bg);
            if (look == Look::InQueue) Show(DownButton, false);
            Show(HardText, false);
            if (ClosedText) {
                ClosedText->object().SetActive(true);
                ClosedText->SetText(Database::Locales::Get(look == Look::InQueue ? "locale:1348" : "locale:1027"));
            }
            if (Timer) {
                Timer->object().SetActive(true);
                Timer->SetStaticTime(BinaryBox.time, true);
            }
            if (look == Look::InQueue) SetClickable(true, false);
            if (look == Look::JumpToSlot) {
                // Arrived acts only while this flag is set, so it is what later allows the arrival
                // to be confirmed to the profile.
                isJump = true;
                if (const Ref<SoundsPlayerManager> sounds = SoundsPlayerManager::Instance()) {
                    sounds->PlaySound(SoundName::Chest_to_slot);
                }
            }
            return;
        }
        case Look::Opening: {
            state = BoxState::Opening;
            ShowBackground(opening_bg);
            Show(DownButton, true);
            Show(HardText, true);
            if (ClosedText) ClosedText->object().SetActive(false);
            if (TimerBackground) TimerBackground->color = OpeningTimerBackground;
            const ProfileInstance* profile = Profile();
            const bool tutorial = profile && profile->IsBattleTutorial();
            // During the battle tutorial the unlocking slot is locked and not interactable;
            // otherwise it is interactable and unlocked.
            SetClickable(!tutorial, tutorial);
            const Database::PlayerProfileLootBox* box = PlayerBox();
            // Starts the live count-down from the profile's remaining seconds, not from the box's
            // full time, so a rebuild in the middle of an unlock continues where the profile
            // stands. A missing box counts as 0 seconds.
            SetTimer(box ? box->secondsToOpen : 0);
            return;
        }
        case Look::Opened:
            state = BoxState::Opened;
            ShowBackground(opened_bg);
            Show(DownButton, false);
            Show(HardText, false);
            if (ClosedText) ClosedText->object().SetActive(false);
            if (Timer) Timer->object().SetActive(false);
            SetClickable(true, false);
            return;
    }
}

// ---- The view ----

void LootBoxBehaviour::ForgetView() {
    // Raising the number makes a load in flight stale, and clearing loading_ lets the next box
    // start its own load at once. If load 4 is running, load_ becomes 5, and the result that
    // arrives with 4 is destroyed by TakeLoadedView.
    ++load_;
    loading_ = false;
    // A view handed to another window is not owned any more, so only the reference to it is
    // dropped below.
    if (LootBoxViewBehaviour* view = OwnedView()) {
        view->Remove();
        Engine::Destroy(view->object());
    }
    BoxView = {};
}

// Called on each rebuild, so an owned view is reused and told of a state only when it differs.
// When the view is missing or has been handed over, a new one is loaded and gets its state in
// TakeLoadedView.
void LootBoxBehaviour::UpdateView() {
    if (state == BoxState::Empty) return;
    LootBoxViewBehaviour* view = OwnedView();
    if (!view) {
        BoxView = {};
        LoadView();
        return;
    }
    if (view->State() != state) view->ChangeState(state);
    view->SetScaleMultiplier(view->DefaultScaleMultiplier);
}

void LootBoxBehaviour::LoadView() {
    // Init runs on every profile update, and without this flag an update during a load would
    // request a second view for the same slot.
    if (loading_ || !BoxContainer) return;
    loading_ = true;
    const uint32_t load = load_;
    ClientWorld* world = ClientWorld::Instance();
    Engine::Assets* assets = world ? world->environment().assets : nullptr;
    if (!assets) {
        // Without an asset service the template is made synchronously, yet it goes through the
        // same TakeLoadedView, so both ways share its checks.
        TakeLoadedView(runtime().templates().Instantiate(LootBoxAddress(BinaryBox), BoxContainer.Get()), load);
        return;
    }
    Engine::AssetRequest request = assets->Instantiate(LootBoxAddress(BinaryBox), BoxContainer.Get());
    request->Completed.Add(*this, [this, load](const Engine::AssetOperation& done) {
        if (done.failed()) {
            // A stale failure must not clear the flag, because it may by now belong to a newer
            // load.
            if (load == load_) loading_ = false;
            Engine::Log::Warning("the box view of slot {} did not load: {}", number, done.error());
            return;
        }
        TakeLoadedView(done.object(), load);
    });
}

void LootBoxBehaviour::TakeLoadedView(const Ref<Object>& made, uint32_t load) {
    if (load != load_) {
        // The slot was emptied while this one loaded.
        if (made) Engine::Destroy(*made);
        return;
    }
    loading_ = false;
    if (!made) return;
    const Ref<LootBoxViewBehaviour> view = made->Get<LootBoxViewBehaviour>();
    // Reached with a current load whose object has no view component, or whose slot is empty; the
    // object is destroyed because nothing else refers to it.
    if (!view || state == BoxState::Empty) {
        Engine::Destroy(*made);
        return;
    }
    BoxView = view;
    view->LootBehaviour = Ref<LootBoxSlot>(this, this);
    // Uses the state at the moment of arrival and not that at the request, since the timer or a
    // rebuild may have changed it during the load.
    view->Init(state, BinaryBox);
}

// ---- Arrival and state changes ----

void LootBoxBehaviour::Arrived() {
    if (!isJump) return;
    // Cleared before anything else, so a second call, such as IfBoxArived after the jump has
    // already ended, sends no second Arrive command.
    isJump = false;
    // The same rule as the last two cases of ChooseLook: a box without an unlock time can be
    // opened as soon as it lands.
    ChangeState(BinaryBox.time != 0 ? BoxState::Closed : BoxState::Opened);
    if (ProfileInstance* profile = Profile()) profile->LootUpdate(LootCommandType::Arrive, number);
}

void LootBoxBehaviour::ChangeState(BoxState newState) {
    if (newState == state) return;
    switch (newState) {
        case BoxState::Empty: ApplyLook(Look::Empty); break;
        case BoxState::Closed: ApplyLook(Look::Closed); break;
        case BoxState::Opening: ApplyLook(Look::Opening); break;
        case BoxState::Opened: ApplyLook(Look::Opened); break;
        // JumpToSlot and InQueue are not entered this way; they come only from the profile,
        // through Init.
        default: return;
    }
    // After Empty there is no owned view left, so this step is skipped; otherwise the view follows
    // the state that ApplyLook has just set.
    if (LootBoxViewBehaviour* view = OwnedView(); view && view->State() != state) view->ChangeState(state);
    if (!ArenaChangePending()) CheckBooster();
}

// ---- Count-down ----

void LootBoxBehaviour::SetTimer(uint32_t secondsToOpen) {
    if (!Timer) return;
    Timer->object().SetActive(true);
    // SetTimer runs again on each rebuild while the box unlocks. Listening once keeps one tick
    // from being handled several times.
    if (!timerListening_) {
        timerListening_ = true;
        Listen(Timer->TimerFinished, [this] { OnTimerEnds(); });
        Listen(Timer->OnTimerUpdate, [this](uint32_t seconds) {
            if (pricing_) UpdatePrice(seconds);
        });
    }
    Timer->SetFinishedTime(secondsToOpen);
    pricing_ = true;
    // Prices the box at once, so the label is right before the first tick arrives.
    UpdatePrice(secondsToOpen);
    if (PushNotifications* notifications = PushNotifications::Instance()) {
        notifications->ChestOpeningLocalNotificationStart(secondsToOpen);
    }
}

void LootBoxBehaviour::UpdatePrice(uint32_t secondsToOpen) {
    // Hands the remaining time back to the profile on each tick. The pop-up takes its skip price
    // for the unlocking slot from the box's secondsToOpen, not from this timer.
    if (ProfileInstance* profile = Profile()) profile->SetSecondsToOpen(number, secondsToOpen);
    if (HardPriceText) {
        HardPriceText->SetText(
            std::to_string(Database::Loots::PriceToSkip(static_cast<float>(secondsToOpen), settings)));
    }
    // The end of the booster is noticed here, by the ticking slot, and its look is taken back.
    if (isBoost && !BoosterActive()) DiscardBooster();
}

void LootBoxBehaviour::OnTimerEnds() {
    // A finish that comes after Init has stopped the pricing, or in another state, belongs to an
    // earlier count-down and is ignored.
    if (state != BoxState::Opening || !pricing_) return;
    ChangeState(BoxState::Opened);
    pricing_ = false;
    // The slot shows the box as opened straight away and asks the server for the profile, whose
    // update then rebuilds the slot.
    if (ClientWorld* world = ClientWorld::Instance()) NetworkMessageHelper::RequestForUpdatedProfile(*world);
    SetClickable(true, false);
}

// ---- Booster ----

void LootBoxBehaviour::CheckBooster() {
    const bool active = BoosterActive();
    const Database::PlayerProfileLootBox* box = PlayerBox();
    // The Boost command goes out only for the unlocking box and only until the profile marks it as
    // boosted, so later rebuilds do not repeat it. The look below is applied in either case.
    if (state == BoxState::Opening && active && box && !box->isBoostered()) {
        if (ProfileInstance* profile = Profile()) profile->LootUpdate(LootCommandType::Boost, number);
    }
    if (active) ApplyBooster();
}

void LootBoxBehaviour::ApplyBooster() {
    isBoost = true;
    const ProfileInstance* profile = Profile();
    // A waiting box shows its shortened static time. An unlocking one changes only the timer's
    // colour, as its count-down comes from the profile. A jumping box matches neither branch and
    // gets its booster look when Arrived changes its state.
    if ((state == BoxState::Closed || state == BoxState::InQueue) && profile) {
        if (Timer) {
            Timer->SetStaticTime(
                profile->arenaBoosterTime().GetSecondsToOpen(BinaryBox.time, settings, runtime().clock().UtcNow()),
                true);
        }
        ShowBackground(opening_boost_bg);
    } else if (state == BoxState::Opening && TimerBackground) {
        TimerBackground->color = OpeningTimerBoosterBackground;
    }
}

// The reverse of ApplyBooster, branch by branch: the full time and plain background for a waiting
// box, the plain timer colour for an unlocking one.
void LootBoxBehaviour::DiscardBooster() {
    isBoost = false;
    if (state == BoxState::Closed || state == BoxState::InQueue) {
        if (Timer) Timer->SetStaticTime(BinaryBox.time, true);
        ShowBackground(regular_bg);
    } else if (state == BoxState::Opening && TimerBackground) {
        TimerBackground->color = OpeningTimerBackground;
    }
}

// ---- Clicks ----

void LootBoxBehaviour::Click() {
    HandleClick();
    // Raised for every click, even one that a jumping box ignores, and only after the click has
    // been handled.
    SoftTutorialEvents::LootBoxClick.Invoke(*this);
}

void LootBoxBehaviour::HandleClick() {
    switch (state) {
        case BoxState::Closed:
        case BoxState::Opening:
        case BoxState::InQueue: OpenLootPopUp(); break;
        case BoxState::Empty:
            // Hides a bubble still on screen before the home window shows its own hint.
            CloseMessage();
            if (ClientWorld* world = ClientWorld::Instance()) world->platform().Vibrate();
            if (LootBoxHome* home = LootHome()) home->ShowEmptySlotHint();
            break;
        case BoxState::Opened: ClickOpenedBox(); break;
        default: break;
    }
}

// The pop-up calls this as well, after a finished box is opened or a wait is skipped, so it does
// not test the state itself.
void LootBoxBehaviour::ClickOpenedBox() {
    if (const Ref<SoftTutorialLink> tutorial = SoftTutorialLink::Instance()) tutorial->CompliteLootboxTutorial();
    if (LootBoxHome* home = LootHome()) home->GetLootBox(*this);
}

void LootBoxBehaviour::OpenLootPopUp() {
    if (LootBoxHome* home = LootHome()) home->OpenLootPopUp(*this);
}

void LootBoxBehaviour::CloseMessage() {
    const Ref<SoftTutorialLink> tutorial = SoftTutorialLink::Instance();
    MenuTutorialHand* hand = tutorial ? tutorial->Hand() : nullptr;
    PopupMessageBehaviour* bubble = hand ? hand->PopupMessage() : nullptr;
    // Each link from the tutorial to its bubble may be absent, and a bubble whose object is dead
    // is left alone.
    if (bubble && !bubble->object().IsDead()) bubble->Hide();
}

// ---- The row ----

void LootBoxesBehaviour::Describe(Engine::Schema<LootBoxesBehaviour>& s) {
    s.Field("LootBoxes", &LootBoxesBehaviour::LootBoxes);
}

void LootBoxesBehaviour::InitBoxes() {
    const ProfileInstance* profile = BuiltProfile();
    if (!profile) return;
    const int32_t boxes = profile->loot().boxes().Count();
    // Stops at the shorter list: with four slots and three boxes, slots 1 to 3 are rebuilt and the
    // fourth keeps what it shows.
    for (size_t k = 0; k < LootBoxes.size() && static_cast<int32_t>(k) < boxes; ++k) {
        if (LootBoxes[k]) LootBoxes[k]->Init(static_cast<uint8_t>(k + 1));
    }
}

void LootBoxesBehaviour::IfBoxArived() {
    for (const Ref<LootBoxBehaviour>& slot : LootBoxes) {
        if (slot && slot->isJump) slot->Arrived();
    }
}

// Looked up on each call and not cached, so a replaced main window is picked up. Callers have to
// test for null.
LootBoxHome* LootHome() {
    const Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager || !manager->MainWindow) return nullptr;
    return dynamic_cast<LootBoxHome*>(manager->MainWindow.Get());
}

}  // namespace Tarvex::Client
