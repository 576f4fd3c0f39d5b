/*
 * Shows the player heroes twice, as a scroll of large panels and as a strip of small buttons, and
 * raises an alert about them elsewhere. The window instantiates one panel and one button per
 * player hero, then refreshes the existing ones whenever the profile changes. A panel's Init works
 * out from the profile whether its hero is owned, purchasable or locked, and its button copies
 * that state, so the panel has to be initialised first. Sibling counters turn the states into
 * positions, and the scroll keys its snap points by those positions, so it is rebuilt after the
 * panels have been placed.
 */
#include "menu/heroes/heroes_list.h"

#include <algorithm>
#include <cmath>

#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "data/database/levels.h"
#include "data/database/locales.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/show.h"
#include "engine/scene/templates.h"
#include "menu/decks/decks_window.h"
#include "menu/heroes/hero_state.h"
#include "menu/main/main_window.h"
#include "services/analytics/analytics_manager.h"
#include "services/store/iap_manager.h"
#include "widgets/picture.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Engine::Show;

using namespace Engine;

namespace {

/// Heroes above this level have no upgrade badge on their panel.
constexpr uint8_t kTopPanelLevel = 15;

// Null when there is no profile, so callers test the result before using it.
ProfileInstance* Mirror() { return ProfileOrNull(); }

// False for an index without a record, so a caller that got true may dereference Find for the same
// index.
bool IsPlayerHero(uint16_t hero) {
    const Database::BinaryHero* record = Database::Heroes::Instance().Find(hero);
    return record && record->type == Database::BinaryHeroType::Player;
}

std::string ListIcon(uint16_t hero) {
    const VisualContent* visuals = VisualContent::Instance();
    return visuals ? visuals->GetHeroVisualData(hero).HeroListIcon : std::string{};
}

void EaseScale(const Ref<Object>& container, float target, float speed) {
    if (!container) return;
    Transform& t = container->transform();
    const float now = t.localScale().x;
    const float next = now + (target - now) * std::clamp(speed, 0.f, 1.f);
    t.SetLocalScale(Vec3(next, next, 1));
}

uint32_t SoftHeld(const ProfileInstance& profile) { return profile.Stock().GetCount(CurrencyType::Soft); }

}  // namespace

// Groups the list as owned, then purchasable, then locked, whatever order the heroes arrive in.
// With two owned and one purchasable hero already taken, the next locked one gets 2 + 1 + 0 = 3,
// while another owned one gets 2. The counts have to be reset before a new pass, or places would
// continue from the previous one.
size_t SiblingCounters::Take(HeroPanelState state) {
    switch (state) {
        case HeroPanelState::Exists: return static_cast<size_t>(exists++);
        case HeroPanelState::Opened: return static_cast<size_t>(exists + opened++);
        case HeroPanelState::Closed: return static_cast<size_t>(exists + opened + closed++);
    }
    // Reached only by a value outside the three states.
    return 0;
}

// ---- HeroPanelBehaviour ----

void HeroPanelBehaviour::Describe(Schema<HeroPanelBehaviour>& s) {
    s.Field("CheckMart", &HeroPanelBehaviour::CheckMart);
    s.Field("BuyVFX", &HeroPanelBehaviour::BuyVFX);
    s.Field("Lock", &HeroPanelBehaviour::Lock);
    s.Field("HeroNamePanel", &HeroPanelBehaviour::HeroNamePanel);
    s.Field("InfoPanel", &HeroPanelBehaviour::InfoPanel);
    s.Field("Upgrade", &HeroPanelBehaviour::Upgrade);
    s.Field("Arrow", &HeroPanelBehaviour::Arrow);
    s.Field("NewLabel", &HeroPanelBehaviour::NewLabel);
    s.Field("Arena", &HeroPanelBehaviour::Arena);
    s.Field("LevelObject", &HeroPanelBehaviour::LevelObject);
    s.Field("LevelImage", &HeroPanelBehaviour::LevelImage);
    s.Field("LevelText", &HeroPanelBehaviour::LevelText);
    s.Field("Glow", &HeroPanelBehaviour::Glow);
    s.Field("SelectedShadow", &HeroPanelBehaviour::SelectedShadow);
    s.Field("MainName", &HeroPanelBehaviour::MainName);
    s.Field("SecondName", &HeroPanelBehaviour::SecondName);
    s.Field("MainNameOnInfoLabel", &HeroPanelBehaviour::MainNameOnInfoLabel);
    s.Field("BuyButton", &HeroPanelBehaviour::BuyButton);
    s.Field("HeroButton", &HeroPanelBehaviour::HeroButton);
    s.Field("HeroIcon", &HeroPanelBehaviour::HeroIcon);
    s.Field("ScaleContainer", &HeroPanelBehaviour::ScaleContainer);
    s.Field("ScaleLerpSpeed", &HeroPanelBehaviour::ScaleLerpSpeed);
    s.Field("UnactiveScale", &HeroPanelBehaviour::UnactiveScale);
    s.Field("TextGradientUpLighter", &HeroPanelBehaviour::TextGradientUpLighter);
    s.Field("TextGradientDownLighter", &HeroPanelBehaviour::TextGradientDownLighter);
    s.Field("GlowLighterMultiplier", &HeroPanelBehaviour::GlowLighterMultiplier);
    s.Field("TimeToUpdateView", &HeroPanelBehaviour::TimeToUpdateView);
    s.Operation("OpenThis", &HeroPanelBehaviour::OpenThis);
    s.Operation("BuyHero", &HeroPanelBehaviour::BuyHero);
}

// The click is connected here and not in Init, because Init runs again on each refresh and would
// add the listener again.
void HeroPanelBehaviour::Start() {
    if (BuyButton && BuyButton->button) BuyButton->button->SuccessClickEvent.Add(*this, [this] { BuyHero(); });
}

// Serves both creation and refresh. Without a profile it returns before touching the panel, which
// then keeps its previous look and state.
void HeroPanelBehaviour::Init(const Database::BinaryHero& hero, HeroesWindowBehaviour& heroesWindow) {
    ProfileInstance* profile = Mirror();
    if (!profile) return;
    currentScale = UnactiveScale;
    binaryHero = hero;
    // UpdateSelected only ever raises this flag, so it has to be cleared before that call.
    owned = false;
    HeroesListWindow = Ref<HeroesWindowBehaviour>(&heroesWindow);
    // Needs binaryHero and HeroesListWindow from the lines above, and decides the owned flag that
    // the branch below reads.
    UpdateSelected();
    if (HeroIcon) HeroIcon->Set(ListIcon(hero.index));
    SetNames();

    SiblingCounters& counters = heroesWindow.PanelCounters();
    if (owned) {
        Place(counters.Take(HeroPanelState::Exists));
        Exists();
        Database::PlayerProfileHero record;
        profile->GetPlayerHero(hero.index, record);
        const HeroUpgradeCost cost = UpgradeCost(record);
        // Level 14 can still show the badge, level 15 cannot. The hero must also have a next level
        // and the player enough soft currency for it.
        canUpdate = record.level() < kTopPanelLevel && !cost.atTop && SoftHeld(*profile) >= cost.soft;
        // Has to follow Exists, which hides the info panel; here it comes back only to carry the
        // upgrade badge.
        Show(InfoPanel, canUpdate);
        Show(Upgrade, canUpdate);
        if (Arrow) Arrow->SetEnabled(canUpdate);
        Show(NewLabel, false);
        return;
    }
    canUpdate = false;
    Show(InfoPanel, true);
    const std::optional<uint8_t> arena = UnlockArena(hero);
    if (!arena) {
        // A hero without an unlock arena is offered for purchase. NeedBuy runs last here, so its
        // button settings win over those of ComingSoon.
        ComingSoon(0);
        NeedBuy();
        Show(NewLabel, false);
        return;
    }
    // Arena numbers are compared as stored: with the player in arena 3, a hero of arena 3 can be
    // bought and one of arena 4 is locked.
    if (*arena > profile->CurrentArena().number) {
        Place(counters.Take(HeroPanelState::Closed));
        NeedOpen(*arena);
        Show(NewLabel, false);
    } else {
        Place(counters.Take(HeroPanelState::Opened));
        NeedBuy();
        // Only a hero that is unlocked, not owned and not yet viewed is marked as new.
        Show(NewLabel, !HasViewed(*profile, hero.index));
    }
    // Last on purpose: for an arena beyond the real ones it overrides the buy or lock view just
    // set, while the state and the place in the list stay as chosen.
    ComingSoon(*arena);
}

void HeroPanelBehaviour::Place(size_t index) { object().SetSiblingIndex(index); }

// Re-reads ownership and selection without rebuilding the rest of the panel, so the window can
// also call it on its own. The check mark follows the profile's selected hero, whereas glow and
// scale are also moved by the scroll as its focus changes.
void HeroPanelBehaviour::UpdateSelected() {
    ProfileInstance* profile = Mirror();
    if (!profile) return;
    Database::PlayerProfileHero record;
    if (profile->GetPlayerHero(binaryHero.index, record)) {
        owned = true;
        Show(HeroNamePanel, true);
        if (HeroIcon) HeroIcon->RemoveMaterial();
        MakeGray(false);
    }
    selected = binaryHero.index == profile->SelectedHero();
    Show(CheckMart, selected);
    if (selected) {
        Select();
        // NumberInScroll is the place found by the last scroll rebuild. During a full refresh the
        // scroll's map is empty, so this call moves no focus; the rebuild that follows does it
        // from the selected flag.
        if (HeroesListWindow && HeroesListWindow->Scroll()) HeroesListWindow->Scroll()->SetCurrentSnap(NumberInScroll);
    } else {
        Deselect();
    }
}

void HeroPanelBehaviour::SetNames() {
    const std::optional<Color> parsed = Color::Parse(binaryHero.color);
    const Color colour = parsed.value_or(Color::White());
    // If the colour text does not parse, the names turn white, and the glow and level image keep
    // the colour they had.
    if (parsed) {
        // The multiplier is an addition to full brightness: 0 leaves the colour as it is, 0.2
        // scales it by 1.2.
        if (Glow) Glow->color = *parsed * (GlowLighterMultiplier + 1);
        if (LevelImage) LevelImage->color = *parsed;
        for (const Ref<HeroNameColorBehaviour>& name : {MainName, SecondName}) {
            if (name) name->SetLighters(TextGradientDownLighter, TextGradientUpLighter);
        }
    }
    if (MainName) MainName->SetName(binaryHero.title, colour);
    if (SecondName) SecondName->SetName(binaryHero.second_name, colour);
    if (MainNameOnInfoLabel) MainNameOnInfoLabel->SetName(binaryHero.title, colour);
}

void HeroPanelBehaviour::MakeGray(bool gray) {
    if (HeroIcon && HeroIcon->IconImage) SetGray(HeroIcon->IconImage->object(), gray);
}

// Shows the owned look. The info panel is hidden here, and Init may show it again for an upgrade.
void HeroPanelBehaviour::Exists() {
    state = HeroPanelState::Exists;
    Show(LevelObject, true);
    Show(InfoPanel, false);
    Database::PlayerProfileHero record;
    if (ProfileInstance* profile = Mirror(); profile && profile->GetPlayerHero(binaryHero.index, record)) {
        if (LevelText) LevelText->SetText(std::to_string(record.level()));
    }
    if (BuyButton) BuyButton->object().SetActive(false);
    if (MainNameOnInfoLabel) MainNameOnInfoLabel->object().SetActive(false);
    if (HeroButton) {
        HeroButton->interactable = true;
        HeroButton->isLocked = false;
    }
}

// Shows the purchasable look: a grey icon with the price button. The hero button stays usable, so
// the hero can be opened before it is bought.
void HeroPanelBehaviour::NeedBuy() {
    state = HeroPanelState::Opened;
    Show(LevelObject, false);
    MakeGray(true);
    Show(InfoPanel, true);
    Show(HeroNamePanel, false);
    if (BuyButton) {
        ShowHeroPrice(*BuyButton, binaryHero.price);
        BuyButton->object().SetActive(true);
    }
    if (MainNameOnInfoLabel) MainNameOnInfoLabel->object().SetActive(true);
    if (HeroButton) {
        HeroButton->interactable = true;
        HeroButton->isLocked = false;
    }
}

// Shows the locked look. The hero button is not interactable, and its alert text names the arena
// that is required.
void HeroPanelBehaviour::NeedOpen(uint8_t arena) {
    state = HeroPanelState::Closed;
    // Stored arenas count from zero and the texts from one, so arena 4 reads as 5. The sum is held
    // in a wider type, so 255 gives 256 and does not wrap to 0.
    const int32_t number = arena + 1;
    Show(LevelObject, false);
    Show(InfoPanel, true);
    Show(Lock, true);
    MakeGray(true);
    if (Arena) {
        Arena->SetText(Database::Locales::Get("locale:712") + " " + std::to_string(number));
        Arena->object().SetActive(true);
    }
    if (BuyButton) BuyButton->object().SetActive(false);
    if (MainNameOnInfoLabel) MainNameOnInfoLabel->object().SetActive(false);
    if (HeroButton) {
        HeroButton->interactable = false;
        HeroButton->isLocked = true;
        HeroButton->localeAlert = Database::Locales::Get("locale:1843", number);
    }
}

// Does nothing for an arena below RealArenasCount: with a count of 8, arenas 0 to 7 return at once
// and 8 is the first to get the notice. It leaves the state field alone, so the counters still
// treat the hero as purchasable or locked.
void HeroPanelBehaviour::ComingSoon(uint8_t arena) {
    const ArenaTemporarySettings* arenas = ArenaTemporarySettings::Instance();
    if (!arenas || arena < arenas->RealArenasCount) return;
    Show(Upgrade, false);
    Show(LevelObject, false);
    Show(InfoPanel, true);
    MakeGray(true);
    if (Arena) {
        Arena->SetText(Database::Locales::Get("locale:1291"));
        Arena->object().SetActive(true);
    }
    if (BuyButton) BuyButton->object().SetActive(false);
    if (MainNameOnInfoLabel) MainNameOnInfoLabel->object().SetActive(false);
    if (HeroButton) {
        HeroButton->interactable = false;
        HeroButton->isLocked = true;
        HeroButton->localeAlert = Database::Locales::Get("locale:1291");
    }
}

// Sets only the target scale; Update eases the container towards it over the following frames.
void HeroPanelBehaviour::Select() {
    currentScale = 1;
    Show(Glow ? Ref<Object>(&Glow->object()) : Ref<Object>(), true);
    Show(SelectedShadow, true);
}

void HeroPanelBehaviour::Deselect() {
    currentScale = UnactiveScale;
    Show(Glow ? Ref<Object>(&Glow->object()) : Ref<Object>(), false);
    Show(SelectedShadow, false);
}

void HeroPanelBehaviour::Update() { EaseScale(ScaleContainer, currentScale, ScaleLerpSpeed); }

// A panel initialised by the heroes window opens its hero there. One without that window reacts
// only while the decks window is current, and then goes through the main window.
void HeroPanelBehaviour::OpenThis() {
    if (HeroesListWindow) {
        HeroesListWindow->OpenHero(binaryHero.index);
        return;
    }
    const Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager || !manager->CurrentWindow()) return;
    if (!dynamic_cast<DecksWindowBehaviour*>(manager->CurrentWindow())) return;
    if (auto* main = dynamic_cast<MainWindowBehaviour*>(manager->MainWindow.Get())) main->Hero();
}

// Called by the small button on a tap. It moves the focus of the scroll and leaves the profile's
// selected hero unchanged.
void HeroPanelBehaviour::ScrollToMe() {
    if (!HeroesListWindow || !HeroesListWindow->Scroll()) return;
    HeroesScrollBehaviour& scroll = *HeroesListWindow->Scroll();
    if (scroll.Focused() == this) return;
    scroll.SetCurrentSnap(NumberInScroll);
}

// Stores and returns the panel's place among its siblings, which becomes its key in the scroll. It
// is only meaningful once the places are settled, and it is held in a byte, so the list has to
// stay within 256 panels. Without a parent the number is 0.
uint8_t HeroPanelBehaviour::SetNumber() {
    const Object* parent = object().parent();
    if (!parent) return NumberInScroll = 0;
    for (size_t i = 0; i < parent->childCount(); ++i) {
        if (&parent->child(i) == &object()) return NumberInScroll = static_cast<uint8_t>(i);
    }
    return NumberInScroll = 0;
}

// A store price waits for the receipt before anything on the panel changes. Other prices play the
// effect and hide the button at once, then create the hero after a delay.
void HeroPanelBehaviour::BuyHero() {
    const Database::HeroPrice& price = binaryHero.price;
    if (price.isReal()) {
        // A store price: the create command carries the store's receipt, and the panel changes once it is back.
        IAPManager* store = IAPManager::Instance();
        // Copied because the callback runs later, and a refresh may have assigned binaryHero again
        // by then.
        const uint16_t hero = binaryHero.index;
        if (!store) return;
        store->BuyCustomKey(price.store_keys.android, *this, [this, hero](const std::string& receipt) {
            if (ProfileInstance* profile = Mirror()) profile->CreateHero(hero, receipt);
            if (BuyVFX) BuyVFX->Play();
            if (BuyButton) BuyButton->object().SetActive(false);
            MakeGray(false);
        });
        return;
    }
    if (BuyVFX) BuyVFX->Play();
    // Hidden before the delayed command below, so the button cannot be tapped again while that is
    // pending.
    if (BuyButton) BuyButton->object().SetActive(false);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        if (price.isSoft()) analytics->HeroBuy(binaryHero.index, CurrencyType::Soft, static_cast<int32_t>(price.soft));
        if (price.isHard()) analytics->HeroBuy(binaryHero.index, CurrencyType::Hard, price.hard);
    }
    const uint16_t hero = binaryHero.index;
    // Creating the hero is put off by TimeToUpdateView, which leaves the purchase effect that long
    // to play before the profile is asked to change.
    Invoke(TimeToUpdateView, [this, hero] {
        if (ProfileInstance* profile = Mirror()) profile->CreateHero(hero, "");
        MakeGray(false);
    });
}

// ---- SmallHeroButtonBehaviour ----

void SmallHeroButtonBehaviour::Describe(Schema<SmallHeroButtonBehaviour>& s) {
    s.Field("CheckMart", &SmallHeroButtonBehaviour::CheckMart);
    s.Field("Lock", &SmallHeroButtonBehaviour::Lock);
    s.Field("Shard", &SmallHeroButtonBehaviour::Shard);
    s.Field("UpgradeArrow", &SmallHeroButtonBehaviour::UpgradeArrow);
    s.Field("Glow", &SmallHeroButtonBehaviour::Glow);
    s.Field("SelectedShadow", &SmallHeroButtonBehaviour::SelectedShadow);
    s.Field("ScaleContainer", &SmallHeroButtonBehaviour::ScaleContainer);
    s.Field("HeroIcon", &SmallHeroButtonBehaviour::HeroIcon);
    s.Field("Button", &SmallHeroButtonBehaviour::Button);
    s.Field("ScaleLerpSpeed", &SmallHeroButtonBehaviour::ScaleLerpSpeed);
    s.Field("UnactiveScale", &SmallHeroButtonBehaviour::UnactiveScale);
}

// Reads the state and the upgrade flag from the owner, so the owner's Init must have run in the
// same pass; otherwise the button would show the previous state.
void SmallHeroButtonBehaviour::Init(const Database::BinaryHero& record, HeroPanelBehaviour& owner,
                                    SiblingCounters& counters) {
    hero = record.index;
    panel = Ref<HeroPanelBehaviour>(&owner);
    if (Button) {
        // Init runs again on each refresh; removing the old listener first keeps a tap from
        // scrolling more than once.
        Button->SuccessClickEvent.Remove(*this);
        Button->SuccessClickEvent.Add(*this, [this] {
            if (panel) panel->ScrollToMe();
        });
    }
    currentScale = UnactiveScale;
    UpdateSelected();
    if (HeroIcon) HeroIcon->Set(ListIcon(hero));
    SetState(owner.state, counters);
    Show(UpgradeArrow, owner.CanUpdate());
}

// Takes its place from the strip's own counters, separate from those of the large panels. Place 3
// puts the button at sibling 6 and its separator at 7.
void SmallHeroButtonBehaviour::SetState(HeroPanelState state, SiblingCounters& counters) {
    const size_t place = counters.Take(state);
    // Each button is followed by its separator; the places count both.
    object().SetSiblingIndex(place * 2);
    if (separator) separator->SetSiblingIndex(place * 2 + 1);
    Show(Shard, state == HeroPanelState::Opened);
    Show(Lock, state == HeroPanelState::Closed);
    // Only locked and owned heroes set the tint here; a purchasable one keeps the tint its icon
    // already has.
    if (state == HeroPanelState::Closed && HeroIcon && HeroIcon->IconImage)
        SetGray(HeroIcon->IconImage->object(), true);
    if (state == HeroPanelState::Exists && HeroIcon && HeroIcon->IconImage)
        SetGray(HeroIcon->IconImage->object(), false);
}

// Without a profile no button counts as selected, so it falls back to the small scale.
void SmallHeroButtonBehaviour::UpdateSelected() {
    const ProfileInstance* profile = Mirror();
    selected = profile && hero == profile->SelectedHero();
    Show(CheckMart, selected);
    selected ? Select() : Deselect();
}

void SmallHeroButtonBehaviour::Select() {
    currentScale = 1;
    Show(Glow, true);
    Show(SelectedShadow, true);
}

void SmallHeroButtonBehaviour::Deselect() {
    currentScale = UnactiveScale;
    Show(Glow, false);
    Show(SelectedShadow, false);
}

void SmallHeroButtonBehaviour::Update() { EaseScale(ScaleContainer, currentScale, ScaleLerpSpeed); }

// ---- HeroesScrollBehaviour ----

void HeroesScrollBehaviour::Describe(Schema<HeroesScrollBehaviour>& s) {
    s.Field("RightArrow", &HeroesScrollBehaviour::RightArrow);
    s.Field("LeftArrow", &HeroesScrollBehaviour::LeftArrow);
    s.Field("scroll", &HeroesScrollBehaviour::scroll);
    s.Field("smallScroll", &HeroesScrollBehaviour::smallScroll);
    s.Field("MainLayout", &HeroesScrollBehaviour::MainLayout);
    s.Field("ContentRect", &HeroesScrollBehaviour::ContentRect);
    s.Field("ScrollViewRect", &HeroesScrollBehaviour::ScrollViewRect);
    s.Field("SmallContentRect", &HeroesScrollBehaviour::SmallContentRect);
    s.Field("SmallScrollViewPort", &HeroesScrollBehaviour::SmallScrollViewPort);
    s.Field("ContentLayout", &HeroesScrollBehaviour::ContentLayout);
    s.Field("MainWindowRect", &HeroesScrollBehaviour::MainWindowRect);
    s.Field("SnapSpeed", &HeroesScrollBehaviour::SnapSpeed);
    s.Field("StopScrollSpeed", &HeroesScrollBehaviour::StopScrollSpeed);
    s.Field("SelectStopScrollSpeed", &HeroesScrollBehaviour::SelectStopScrollSpeed);
    s.Field("SnapSensitivity", &HeroesScrollBehaviour::SnapSensitivity);
    s.Operation("SelectNext", &HeroesScrollBehaviour::SelectNext);
    s.Operation("SelectPrevious", &HeroesScrollBehaviour::SelectPrevious);
}

float HeroesScrollBehaviour::LeftPadding() const { return MainLayout ? MainLayout->padding.x : 0; }
float HeroesScrollBehaviour::RightPadding() const { return MainLayout ? MainLayout->padding.y : 0; }
float HeroesScrollBehaviour::Spacing() const { return ContentLayout ? ContentLayout->spacing : 0; }

// Zero stands for a missing rect as well as for one not laid out yet; Update uses that to hold off
// snapping.
float HeroesScrollBehaviour::Width(const Ref<Transform>& rect) const {
    return rect && rect->rect() ? rect->rect()->size().x : 0;
}

float HeroesScrollBehaviour::ContentX() const {
    return ContentRect && ContentRect->rect() ? ContentRect->rect()->anchoredPosition.x : 0;
}

// The anchored and the local position are separate values, so both move by the same amount. Going
// from 100 to 40 shifts the local x by -60 and keeps whatever offset lies between the two.
void HeroesScrollBehaviour::SetContentX(float x) {
    if (!ContentRect || !ContentRect->rect()) return;
    RectTransform& rect = *ContentRect->rect();
    if (rect.anchoredPosition.x == x) return;
    const float shift = x - rect.anchoredPosition.x;
    rect.anchoredPosition.x = x;
    Vec3 position = ContentRect->localPosition();
    position.x += shift;
    ContentRect->SetLocalPosition(position);
}

// The width of the first panel that has a rect is used for all of them, so snapping relies on
// panels of equal width. The position of 0 is a placeholder that BuildScrollSnaping replaces in
// its own copy.
void HeroesScrollBehaviour::AddPanelToScrollList(HeroPanelBehaviour& panel, SmallHeroButtonBehaviour& smallPanel,
                                                 uint16_t hero) {
    if (PanelWidth == 0 && panel.transform().rect()) PanelWidth = panel.transform().rect()->sizeDelta.x;
    panelsList.push_back({Ref<SmallHeroButtonBehaviour>(&smallPanel), Ref<HeroPanelBehaviour>(&panel), 0, hero});
}

// Must precede a refresh, since refreshing a hero adds it to the list again and would otherwise
// leave duplicates. The measured panel width is kept.
void HeroesScrollBehaviour::ClearPanelList() {
    panelsList.clear();
    panels.clear();
    selectedItem.reset();
}

// Turns the flat list into a map keyed by sibling place. It has to run after the panels have been
// placed, because SetNumber reads the order as it is at that moment.
void HeroesScrollBehaviour::BuildScrollSnaping() {
    startOffset = LeftPadding();
    panels.clear();
    std::optional<uint8_t> focus;
    for (ScrollItem item : panelsList) {
        if (!item.panel) continue;
        const uint8_t key = item.panel->SetNumber();
        item.position = PositionOf(key);
        panels[key] = item;
        if (item.panel->Selected()) focus = key;
    }
    // Done after the loop, because the arrows depend on the final number of panels and the target
    // has to be in the map already.
    if (focus) SetCurrentSnap(*focus);
    // Equal limits mark the bounds as out of date, so SetBounds computes them again on its next
    // call.
    maxContentPosition = minContentPosition = 0;
    inited = true;
}

// The content moves left as the key grows. With an offset of 100, a width of 300 and a spacing of
// 20, key 0 sits at 100 and key 2 at 100 - 640 = -540.
float HeroesScrollBehaviour::PositionOf(uint8_t key) const {
    // The content's padding puts the first panel in the middle of the view at the start offset.
    return startOffset - (PanelWidth + Spacing()) * key;
}

// Pads both ends so that the first and last panels can reach the middle. A view of 1000 and a
// panel of 300 give 350 on each side; a panel wider than the view gives 0.
void HeroesScrollBehaviour::CentreEnds() {
    if (!ContentLayout) return;
    const float pad = std::max(0.f, (Width(ScrollViewRect) - PanelWidth) * 0.5f);
    ContentLayout->padding.x = ContentLayout->padding.y = pad;
}

// The panel in the middle of the scroll, which need not be the profile's selected hero. Null
// before the first snap, after a clear, or if the key has left the map.
HeroPanelBehaviour* HeroesScrollBehaviour::Focused() const {
    if (!selectedItem) return nullptr;
    const auto found = panels.find(*selectedItem);
    return found == panels.end() ? nullptr : found->second.panel.Get();
}

// Moves the focus and records the target position; the content itself is moved by Update. Panel
// and small button change together, which keeps both strips showing the same focus.
void HeroesScrollBehaviour::SetCurrentSnap(uint8_t number) {
    const size_t count = panels.size();
    // With five panels, number 3 shows the right arrow and number 4 hides it. The arrows are set
    // before the lookup, so they change even when the number has no panel.
    Show(RightArrow, number + 1 < count);
    Show(LeftArrow, number != 0);
    const auto found = panels.find(number);
    if (found == panels.end()) return;
    currentPositionX = found->second.position;
    // Skipped when the focus stays put, so repeated calls during a drag do not deselect the panel
    // being selected.
    if (selectedItem && *selectedItem != number) {
        if (const auto previous = panels.find(*selectedItem); previous != panels.end()) {
            if (previous->second.panel) previous->second.panel->Deselect();
            if (previous->second.smallPanel) previous->second.smallPanel->Deselect();
        }
    }
    if (found->second.panel) found->second.panel->Select();
    if (found->second.smallPanel) found->second.smallPanel->Select();
    selectedItem = number;
}

void HeroesScrollBehaviour::SelectNext() {
    const HeroPanelBehaviour* focused = Focused();
    if (!focused) return;
    // Computed as an int, so the step past the last panel is compared before it is narrowed to a
    // byte.
    const int next = focused->NumberInScroll + 1;
    if (next < static_cast<int>(panels.size())) SetCurrentSnap(static_cast<uint8_t>(next));
}

void HeroesScrollBehaviour::SelectPrevious() {
    const HeroPanelBehaviour* focused = Focused();
    if (!focused || focused->NumberInScroll == 0) return;
    SetCurrentSnap(static_cast<uint8_t>(focused->NumberInScroll - 1));
}

// Works only while both limits are equal, as BuildScrollSnaping leaves them. The maximum is the
// content position of the first panel and the minimum that of the last, since the content moves
// left. A single panel has equal limits, so they are simply computed again each time.
void HeroesScrollBehaviour::SetBounds() {
    if (maxContentPosition != minContentPosition) return;
    maxContentPosition = LeftPadding();
    const size_t count = panelsList.size();
    minContentPosition = count == 0 ? maxContentPosition : PositionOf(static_cast<uint8_t>(count - 1));
}

void HeroesScrollBehaviour::SearchSnap() {
    const float x = ContentX();
    // The easing in Update starts from currentX, so it is brought up to where the drag or the
    // coasting has left the content.
    currentX = x;
    const int count = static_cast<int>(panelsList.size());
    const float step = PanelWidth + Spacing();
    if (count == 0) return;
    int panel = 0;
    // The panel nearest the middle of the view; a list without a panel width keeps the first.
    if (x < LeftPadding() && step > 0) {
        // With a padding of 100, a step of 320 and the content at -400, 500 / 320 = 1.56 rounds to
        // panel 2. The cap keeps a pull past the end on the last panel.
        panel = std::min(static_cast<int>(std::lround((LeftPadding() - x) / step)), count - 1);
    }
    SetCurrentSnap(static_cast<uint8_t>(panel));
}

float HeroesScrollBehaviour::GetScrollPosition() const { return scroll ? scroll->horizontalNormalizedPosition() : 0; }

// Keeps the two strips aligned, then handles the large one by phase. While dragged and moving, the
// focus follows the nearest panel. After release, fast content coasts, slower content keeps
// choosing a panel, and below StopScrollSpeed it eases onto the chosen one. The middle phase
// exists only if SelectStopScrollSpeed is the larger of the two speeds.
void HeroesScrollBehaviour::Update() {
    const float large = scroll ? std::abs(scroll->velocity().x) : 0;
    const float small = smallScroll ? std::abs(smallScroll->velocity().x) : 0;
    const float v = std::max(large, small);
    // The small strip drives the large view only while it is dragged.
    smallDragging = smallScroll && smallScroll->Dragging();
    if (scroll && smallScroll) {
        // A strip that fits its viewport does not drive the large view. While such a strip is
        // dragged, neither position is copied to the other.
        const bool smallWider = Width(SmallContentRect) > Width(SmallScrollViewPort);
        if (smallDragging && smallWider) {
            scroll->SetHorizontalNormalizedPosition(smallScroll->horizontalNormalizedPosition());
        } else if (!smallDragging) {
            smallScroll->SetHorizontalNormalizedPosition(scroll->horizontalNormalizedPosition());
        }
    }
    // The view's width is known once the canvas has laid it out; the focused panel's place follows it.
    if (!inited || Width(ScrollViewRect) == 0) return;
    CentreEnds();
    // Recomputed from the key each frame, because PanelWidth and spacing define the place and the
    // stored position may predate the layout.
    if (selectedItem) currentPositionX = PositionOf(*selectedItem);
    const bool held = (scroll && scroll->Dragging()) || smallDragging;
    if (!held) {
        if (v < StopScrollSpeed) {
            SetBounds();
            // The bounds have to be set just before this: limits left at zero would pull the
            // content to 0 whichever panel has the focus.
            const float target = std::clamp(currentPositionX, minContentPosition, maxContentPosition);
            const float t = std::clamp(SnapSpeed, 0.f, 1.f);
            // A smoothstep of the speed: 0.5 stays 0.5, but 0.1 becomes 0.028, so small settings
            // snap much more slowly than their value suggests. The weight applies per frame to the
            // distance that remains.
            const float weight = t * t * (3 - 2 * t);
            currentX = currentX + (target - currentX) * weight;
            SetContentX(currentX);
        } else if (v < SelectStopScrollSpeed) {
            SearchSnap();
        }
    } else if (v != 0) {
        // Reached only while the content moves under a drag; holding it still changes nothing.
        SearchSnap();
    }
}

// ---- HeroesWindowBehaviour ----

void HeroesWindowBehaviour::Describe(Schema<HeroesWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("scrollPanel", &HeroesWindowBehaviour::scrollPanel);
    s.Field("HeroButtonPrefab", &HeroesWindowBehaviour::HeroButtonPrefab);
    s.Field("SmallHeroButtonPrefab", &HeroesWindowBehaviour::SmallHeroButtonPrefab);
    s.Field("SmallHeroSeparatorPrefab", &HeroesWindowBehaviour::SmallHeroSeparatorPrefab);
    s.Field("Content", &HeroesWindowBehaviour::Content);
    s.Field("SmallContent", &HeroesWindowBehaviour::SmallContent);
}

// Panels are created once, here; UpdateAll only refreshes those that exist. The callback runs even
// without a profile, and before the final refresh.
void HeroesWindowBehaviour::Init(std::function<void()> callback) {
    InitData();
    object().SetActive(true);
    object().SetActive(false);
    if (callback) callback();
    if (ProfileInstance* profile = Mirror()) Listen(profile->PlayerProfileUpdated, [this] { UpdateAll(); });
    UpdateAll();
}

// The order of this list decides the order within a state, because the counters hand out places as
// the heroes come.
void HeroesWindowBehaviour::InitData() {
    for (const uint16_t hero : Database::Heroes::Instance().SortedByArenaList()) {
        if (!IsPlayerHero(hero)) continue;
        CreateHero(*Database::Heroes::Instance().Find(hero));
    }
    // The strip ends with a button, not a separator.
    if (SmallContent && SmallContent->childCount() > 0) {
        // The check for a button component means that only a trailing separator is removed.
        Object& last = SmallContent->child(SmallContent->childCount() - 1);
        if (!last.Get<SmallHeroButtonBehaviour>()) DestroyNow(last);
    }
}

// Panel and button are added to their lists together, so one index addresses the same hero in
// both; UpdHero depends on that.
void HeroesWindowBehaviour::CreateHero(const Database::BinaryHero& hero) {
    Templates& templates = runtime().templates();
    const Ref<Object> panelObject = templates.Instantiate(HeroButtonPrefab, Content.Get());
    const Ref<Object> smallObject = templates.Instantiate(SmallHeroButtonPrefab, SmallContent.Get());
    const Ref<Object> separator = templates.Instantiate(SmallHeroSeparatorPrefab, SmallContent.Get());
    const Ref<HeroPanelBehaviour> panel =
        panelObject ? panelObject->Get<HeroPanelBehaviour>() : Ref<HeroPanelBehaviour>();
    const Ref<SmallHeroButtonBehaviour> small =
        smallObject ? smallObject->Get<SmallHeroButtonBehaviour>() : Ref<SmallHeroButtonBehaviour>();
    if (!panel || !small) return;
    panelObject->SetName("Hero" + std::to_string(hero.index));
    smallObject->SetName("Hero" + std::to_string(hero.index));
    if (separator) separator->SetName("Separator" + std::to_string(hero.index));
    // Set before the button's Init, which positions the separator along with the button.
    small->separator = separator;
    panel->Init(hero, *this);
    panels.push_back(panel);
    small->Init(hero, *panel, smallCounters_);
    smallPanels.push_back(small);
    if (scrollPanel) scrollPanel->AddPanelToScrollList(*panel, *small, hero.index);
}

// Runs the panel's and the button's Init again with the current database record. It adds the pair
// to the scroll list, so that list must have been cleared first.
void HeroesWindowBehaviour::UpdHero(size_t i) {
    const Ref<HeroPanelBehaviour>& panel = panels[i];
    const Ref<SmallHeroButtonBehaviour>& small =
        i < smallPanels.size() ? smallPanels[i] : Ref<SmallHeroButtonBehaviour>();
    if (!panel || !small) return;
    const Database::BinaryHero* hero = Database::Heroes::Instance().Find(panel->Hero());
    if (!hero) return;
    panel->Init(*hero, *this);
    if (i == 0) smallCounters_.Reset();
    small->Init(*hero, *panel, smallCounters_);
    if (scrollPanel) scrollPanel->AddPanelToScrollList(*panel, *small, hero->index);
}

// The order matters: clear the scroll and the counters, place the panels and buttons, refresh the
// selection, then rebuild the snap points from the final places. Counters left over from the last
// pass would push the places past the end of the list.
void HeroesWindowBehaviour::UpdateAll() {
    if (scrollPanel) scrollPanel->ClearPanelList();
    panelCounters_.Reset();
    smallCounters_.Reset();
    for (size_t p = 0; p < panels.size(); ++p) {
        if (panels[p] && IsPlayerHero(panels[p]->Hero())) UpdHero(p);
    }
    UpdateSelectedPanel();
    if (scrollPanel) scrollPanel->BuildScrollSnaping();
}

void HeroesWindowBehaviour::UpdateSelectedPanel() {
    for (const Ref<HeroPanelBehaviour>& panel : panels) {
        if (panel) panel->UpdateSelected();
    }
    for (const Ref<SmallHeroButtonBehaviour>& small : smallPanels) {
        if (small) small->UpdateSelected();
    }
}

void HeroesWindowBehaviour::SelfOpen() {
    // Built first, so that the selection refresh below finds valid places and can move the focus
    // if another hero has been selected since the last refresh.
    if (scrollPanel) scrollPanel->BuildScrollSnaping();
    UpdateSelectedPanel();
    object().SetActive(true);
}

void HeroesWindowBehaviour::SelfClose() { object().SetActive(false); }

void HeroesWindowBehaviour::OpenHero(uint16_t index) {
    // Stored before the window opens, so the index is already available when child window 0 starts
    // to open.
    ClickedHero = index;
    const Ref<WindowManager> manager = WindowManager::Instance();
    if (manager && !childs_windows.empty() && childs_windows[0]) manager->OpenWindow(*childs_windows[0]);
}

// ---- HeroesAlertBoxBehaviour ----

void HeroesAlertBoxBehaviour::Start() {
    ProfileInstance* profile = Mirror();
    if (!profile) return;
    // Without a profile this line is not reached, so the alert is neither updated now nor
    // subscribed to later changes.
    Listen(profile->PlayerProfileUpdated, [this] { UpdateAlertBox(); });
    UpdateAlertBox();
}

// Looks through the player heroes for two things: upgrades the player can pay for and unlocked
// heroes not viewed yet. New heroes take precedence over upgrades.
void HeroesAlertBoxBehaviour::UpdateAlertBox() {
    if (!alertBox) return;
    // Cleared before the profile check, so an old alert does not linger when there is no profile
    // or nothing to report.
    alertBox->HideAll();
    const ProfileInstance* profile = Mirror();
    if (!profile) return;
    bool upgradable = false;
    int32_t fresh = 0;
    for (const auto& [index, hero] : Database::Heroes::Instance().List()) {
        if (hero.type != Database::BinaryHeroType::Player) continue;
        Database::BinaryBattlefields tutorial;
        const std::optional<uint8_t> arena = UnlockArena(hero);
        // A hero with neither an unlock arena nor a tutorial lock is left out. One with only the
        // tutorial lock counts as arena 0, which is within reach from the start.
        if (!arena && !hero.GetLockedTutorByArena(tutorial)) continue;
        const uint8_t number = arena.value_or(0);
        Database::PlayerProfileHero owned;
        if (profile->GetPlayerHero(index, owned)) {
            const HeroUpgradeCost cost = UpgradeCost(owned);
            // At the top level there is nothing to upgrade.
            if (!cost.atTop && SoftHeld(*profile) >= cost.soft) upgradable = true;
        } else if (number <= profile->CurrentArena().number && !HasViewed(*profile, index)) {
            ++fresh;
        }
    }
    // Two new heroes and one upgrade show a red "2" and no arrow. During the battle tutorial the
    // count is withheld, but the upgrade arrow can still appear.
    if (fresh > 0 && !profile->IsBattleTutorial()) {
        alertBox->ShowRedAlert(std::to_string(fresh));
    } else if (upgradable) {
        alertBox->ShowArrowAlert("", true);
    }
}

}  // namespace Tarvex::Client
