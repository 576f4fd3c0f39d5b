/*
 * Shows the selected hero with its buttons, lets the player step through the heroes of the active
 * deck, and fills the deck alert badge. The three behaviours work apart from each other and share
 * only the player's profile, which they read afresh or keep from Start. The hero panel paints when
 * Init is called, while the deck item and the badge also listen to profile or deck events and
 * repaint from them. Without a profile they do nothing.
 */
#include "menu/decks/deck_hero.h"

#include "client/app/client_world.h"
#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "client/ui/window_manager.h"
#include "data/database/levels.h"
#include "data/database/locales.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

ProfileInstance* Mirror() { return ProfileOrNull(); }

void OpenHeroWindow() {
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->OpenHeroWindow();
}

}  // namespace

// ---- DeckHeroBehaviour ----

void DeckHeroBehaviour::Describe(Schema<DeckHeroBehaviour>& s) {
    s.Field("HeroIcon", &DeckHeroBehaviour::HeroIcon);
    s.Field("Name", &DeckHeroBehaviour::Name);
    s.Field("LevelText", &DeckHeroBehaviour::LevelText);
    s.Field("UpgradeButton", &DeckHeroBehaviour::UpgradeButton);
    s.Field("InfoButton", &DeckHeroBehaviour::InfoButton);
}

ProfileInstance* DeckHeroBehaviour::profile() const { return Mirror(); }

void DeckHeroBehaviour::Start() {
    if (InfoButton) InfoButton->SuccessClickEvent.Add(*this, [] { OpenHeroWindow(); });
    if (UpgradeButton && UpgradeButton->button)
        UpgradeButton->button->SuccessClickEvent.Add(*this, [] { OpenHeroWindow(); });
}

// Takes off the listeners that Start added under this object as owner, with the same null tests,
// since either button may be absent.
void DeckHeroBehaviour::OnDestroy() {
    if (InfoButton) InfoButton->SuccessClickEvent.Remove(*this);
    if (UpgradeButton && UpgradeButton->button) UpgradeButton->button->SuccessClickEvent.Remove(*this);
}

void DeckHeroBehaviour::Init() {
    ProfileInstance* mirror = profile();
    if (!mirror) return;
    const uint16_t id = mirror->SelectedHero();
    const Database::BinaryHero* hero = Database::Heroes::Instance().Find(id);
    Database::PlayerProfileHero owned;
    // Icon, name and level change only for a hero that is in the table and owned; otherwise they
    // keep what they showed before. SetupButtons runs in both cases.
    if (hero && mirror->GetPlayerHero(id, owned)) {
        const VisualContent* visuals = VisualContent::Instance();
        if (HeroIcon && visuals) HeroIcon->sprite = visuals->GetHeroVisualData(id).HeroListIcon;
        SetName(*hero);
        SetPlayerData(owned);
    }
    SetupButtons();
}

void DeckHeroBehaviour::SetName(const Database::BinaryHero& binaryHero) {
    if (!Name) return;
    Name->SetText(Database::Locales::Get(binaryHero.title));
    // A colour string that does not parse gives opaque white.
    Name->color = Color::Parse(binaryHero.color).value_or(Color(1, 1, 1, 1));
}

void DeckHeroBehaviour::SetPlayerData(const Database::PlayerProfileHero& playerHero) {
    if (LevelText) LevelText->SetText(std::to_string(playerHero.level()));
}

void DeckHeroBehaviour::SetupButtons() {
    ProfileInstance* mirror = profile();
    if (!mirror) return;
    const uint16_t id = mirror->SelectedHero();
    Database::PlayerProfileHero owned;
    if (!mirror->GetPlayerHero(id, owned)) {
        Log::Error("Can't find hero for index {}", id);
        return;
    }
    const uint32_t price = owned.UpdatePrice(Database::Levels::Instance());
    // Having exactly the price is enough: with a price of 500, a stock of 500 shows the upgrade
    // button and 499 the information button.
    const bool upgradable =
        owned.level() <= kTopUpgradableLevel && mirror->Stock().GetCount(CurrencyType::Soft) >= price;
    if (InfoButton) InfoButton->object().SetActive(!upgradable);
    if (UpgradeButton) {
        UpgradeButton->object().SetActive(upgradable);
        if (upgradable) UpgradeButton->SetPrice(price);
    }
}

// ---- HeroDeckItem ----

void HeroDeckItem::Describe(Schema<HeroDeckItem>& s) {
    s.Field("image", &HeroDeckItem::image);
    s.Field("sprites", &HeroDeckItem::sprites);
    s.Field("level_text", &HeroDeckItem::level_text);
    s.Field("level_progress_text", &HeroDeckItem::level_progress_text);
    s.Field("level_slider", &HeroDeckItem::level_slider);
    s.Operation("NextHero", &HeroDeckItem::NextHero);
    s.Operation("PreviousHero", &HeroDeckItem::PreviousHero);
}

void HeroDeckItem::Start() {
    profileInstance = Mirror();
    if (!profileInstance) return;
    UpdateView();
    ListenToActiveDeck();
    Listen(profileInstance->Decks().DeckChangeEvent, [this] { OnDeckChange(); });
}

void HeroDeckItem::ListenToActiveDeck() {
    DecksCollection& decks = profileInstance->Decks();
    const auto& sets = decks.CardSets();
    // The old listener goes first, found by the remembered index, since the active deck may have
    // changed meanwhile. The range test covers a negative index and a list that has become
    // shorter. Without the removal, coming back to a deck would add a second listener to it.
    if (listenedDeck >= 0 && static_cast<size_t>(listenedDeck) < sets.size() && sets[listenedDeck]) {
        sets[listenedDeck]->ChangeHeroEvent.Remove(*this);
    }
    listenedDeck = decks.Active_set_id();
    if (CardSet* deck = decks.ActiveSet()) Listen(deck->ChangeHeroEvent, [this] { OnChangeHero(); });
}

void HeroDeckItem::UpdateView() {
    if (!profileInstance || !profileInstance->Decks().ActiveSet()) return;
    heroID = profileInstance->Decks().ActiveSet()->HeroID();
    Database::PlayerProfileHero owned;
    if (level_text) {
        // A hero the player does not own gets an empty level text.
        level_text->SetText(profileInstance->GetPlayerHero(heroID, owned) ? std::to_string(owned.level())
                                                                          : std::string());
    }
    const std::vector<Database::BinaryHero> heroes = Database::Heroes::Instance().Get();
    for (size_t i = 0; i < heroes.size(); ++i) {
        // Sprites are matched by position, not by hero index: the list must follow the order of
        // the hero table. A hero beyond its end leaves the old picture.
        if (heroes[i].index == heroID && image && i < sprites.size()) image->sprite = sprites[i];
    }
}

void HeroDeckItem::Step(int direction) {
    if (!profileInstance || !profileInstance->Decks().ActiveSet()) return;
    const std::vector<Database::BinaryHero> heroes = Database::Heroes::Instance().Get();
    if (heroes.empty()) return;
    // If the current hero is not in the table, stepping starts from the first entry.
    size_t at = 0;
    for (size_t i = 0; i < heroes.size(); ++i) {
        if (heroes[i].index == heroID) at = i;
    }
    const size_t count = heroes.size();
    // Adding the count before the cast keeps the sum from going negative, and the remainder wraps
    // at both ends. With 4 heroes, stepping back from 0 gives (0 + 4 + 3) % 4 = 3, and stepping
    // forward from 3 gives (3 + 4 + 5) % 4 = 0.
    heroID = heroes[(at + count + static_cast<size_t>(direction + static_cast<int>(count))) % count].index;
    profileInstance->Decks().ActiveSet()->SetHero(heroID);
}

void HeroDeckItem::NextHero() { Step(1); }
void HeroDeckItem::PreviousHero() { Step(-1); }

void HeroDeckItem::OnDeckChange() {
    if (!profileInstance) return;
    // Moves the hero listener to the newly active deck before the view is redrawn from that same
    // deck.
    ListenToActiveDeck();
    UpdateView();
}

// ---- DeckAlertBoxBehaviour ----

void DeckAlertBoxBehaviour::Start() {
    ProfileInstance* mirror = Mirror();
    if (!mirror) return;
    Listen(mirror->PlayerProfileUpdated, [this] { UpdateAlertBox(); });
    Listen(mirror->inventory().AllertUpdated, [this] { UpdateAlertBox(); });
    // The events only report later changes, so the first state is drawn here.
    UpdateAlertBox();
}

void DeckAlertBoxBehaviour::UpdateAlertBox() {
    ProfileInstance* mirror = Mirror();
    // Returns before HideAll, so below this tutorial state the box stays exactly as it was.
    if (!mirror || !alertBox || mirror->HardTutorialState() < 3) return;
    alertBox->HideAll();
    Inventory& inventory = mirror->inventory();
    const int32_t upgradable = inventory.CanUpgradeCardsCountTotal();
    const int32_t fresh = inventory.NewCardsCount();
    // Only upgradable cards in the deck animate the arrow, though its number counts all upgradable
    // cards.
    const bool animated = inventory.CanUpgradeCardsCountInDeck() > 0;
    const bool upgradeTaught = mirror->HasSoftTutorialState(Database::SoftTutorialState::UpgradeCard);
    // One alert shows at most. With 2 upgradable and 5 new cards, a player without the upgrade
    // tutorial state sees the arrow with 2, and one who has it sees the red alert with 5. The
    // arrow returns for the latter once no card is new.
    if (upgradable > 0 && !upgradeTaught) {
        alertBox->ShowArrowAlert(std::to_string(upgradable), animated);
    } else if (fresh > 0) {
        alertBox->ShowRedAlert(std::to_string(fresh));
    } else if (upgradable > 0) {
        alertBox->ShowArrowAlert(std::to_string(upgradable), animated);
    }
}

}  // namespace Tarvex::Client
