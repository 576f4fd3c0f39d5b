/*
 * Drives the tiles that show cards, the pictures that glide between them, and the tiles of cards
 * the player cannot use yet. A tile and its picture each hold a copy of the card record; when a
 * picture is attached, UpdateButtonsPanel takes the picture's copy over the tile's, so both must
 * be set or cleared together. SetData fills a tile and subscribes it to profile updates, which
 * then refresh it through UpdateAll. Taps and panel buttons are handed to the deck window, which
 * carries out the deck change.
 */
#include "menu/decks/deck_card.h"

#include "client/app/client_world.h"
#include "client/audio/sound_manager.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "data/database/levels.h"
#include "data/database/locales.h"
#include "data/database/unit_tables.h"
#include "engine/scene/object.h"
#include "menu/decks/decks_window.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {
constexpr int kRaisedSortingOrder = 20;
// Compared with squared distances, so it stands for a distance of 0.00001: anything closer counts
// as already there.
constexpr float kSameSquared = 1e-10f;

float SquaredDistance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

// ---- InDeckBehaviour ----

void InDeckBehaviour::Describe(Schema<InDeckBehaviour>& s) {
    s.Field("typeEase", &InDeckBehaviour::typeEase);
    s.Field("speedTab", &InDeckBehaviour::speedTab);
    s.Field("speedChange", &InDeckBehaviour::speedChange);
    s.Field("LerpScaleSpeed", &InDeckBehaviour::LerpScaleSpeed);
    s.Field("cardView", &InDeckBehaviour::cardView);
}

void InDeckBehaviour::SetScale(float scale) {
    currentScale = scale;
    const Vec3 target(scale);
    // A picture already at the target scale starts no tween; currentScale has been stored by then,
    // so it holds the requested value either way.
    if (SquaredDistance(transform().localScale(), target) < kSameSquared) return;
    if (!cardView) cardView = object().Get<CardViewBehaviour>();
    scaleTween.Kill();
    scaleTween = Tween::Scale(transform(), target, LerpScaleSpeed).Ease(Ease::OutCubic);
}

void InDeckBehaviour::SetPosition(Vec3 newPos) {
    currenPosition = newPos;
    RectTransform* rect = transform().rect();
    if (!rect) return;
    const Vec2 target(newPos.x, newPos.y);
    const Vec2 d = rect->anchoredPosition - target;
    // When the picture is already in place no tween starts, and the layout rebuild that ends a
    // move does not run either.
    if (d.x * d.x + d.y * d.y < kSameSquared) return;
    moveTween.Kill();
    // A move asked for in the frame of the first scale change plays after it.
    const float delay = scaleTween.IsActive() && !scaleTween.IsPlaying() ? LerpScaleSpeed : 0;
    // The callback tests a Ref because the picture may be gone by the time the tween ends. The
    // editor is looked up at that moment too, so it is the one above the picture's parent at the
    // end of the move.
    Ref<InDeckBehaviour> self(this);
    moveTween =
        Tween::Anchored(transform(), target, typeAnim ? speedTab : speedChange)
            .Ease(typeEase)
            .Delay(delay)
            .OnComplete([self] {
                if (!self) return;
                if (const Ref<DecksWindowBehaviour> editor = self->object().GetInParents<DecksWindowBehaviour>()) {
                    editor->RebuildLayout();
                }
            });
}

void InDeckBehaviour::MoveUnder(Object& parent) {
    object().SetParent(&parent, Keep::World);
    RectTransform* rect = transform().rect();
    const RectTransform* parentRect = parent.transform().rect();
    if (!rect || !parentRect) return;
    // Centred in the new parent, from the place on screen it had.
    const Vec2 centre = (parentRect->rect.min + parentRect->rect.max) / 2.f;
    // Read before the anchors and pivot are overwritten, while it still tells where the picture
    // stood. With a parent rect from (-100, -50) to (100, 150) the centre is (0, 50), so a local
    // position of (30, 50) becomes an anchored position of (30, 0), and a later move to (0, 0)
    // ends at the parent's centre.
    const Vec3 local = transform().localPosition();
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f);
    rect->anchoredPosition = Vec2(local.x, local.y) - centre;
}

// Puts the picture at its parent's origin at once. Both tweens are stopped first, since a running
// one would go on moving or scaling the picture after the reset.
void InDeckBehaviour::SetPoolPosition() {
    scaleTween.Kill();
    moveTween.Kill();
    if (RectTransform* rect = transform().rect()) rect->anchoredPosition = Vec2(0);
    transform().SetLocalPosition(Vec3(0));
}

// ---- DeckCardBehaviour ----

void DeckCardBehaviour::Describe(Schema<DeckCardBehaviour>& s) {
    s.Field("DeckWindow", &DeckCardBehaviour::DeckWindow);
    s.Field("cardView", &DeckCardBehaviour::cardView);
    s.Field("cardText", &DeckCardBehaviour::cardText);
    s.Field("InDeckBehaviour", &DeckCardBehaviour::inDeckBehaviour);
    s.Field("CardRect", &DeckCardBehaviour::CardRect);
    s.Field("cardName", &DeckCardBehaviour::cardName);
    s.Field("ButtonsBack", &DeckCardBehaviour::ButtonsBack);
    s.Field("shouldUpdateLevel", &DeckCardBehaviour::shouldUpdateLevel);
    s.Field("cardBackImage", &DeckCardBehaviour::cardBackImage);
    s.Field("UseButtonContainer", &DeckCardBehaviour::UseButtonContainer);
    s.Field("DeleteCardButton", &DeckCardBehaviour::DeleteCardButton);
    s.Field("UpgradeButton", &DeckCardBehaviour::UpgradeButton);
    s.Field("InfoButton", &DeckCardBehaviour::InfoButton);
    s.Field("UpgradeButtonWithPrice", &DeckCardBehaviour::UpgradeButtonWithPrice);
    s.Field("ownCanvas", &DeckCardBehaviour::ownCanvas);
    s.Field("scale", &DeckCardBehaviour::scale);
    s.Operation("ShowButtons", &DeckCardBehaviour::ShowButtons);
    s.Operation("HideButtons", &DeckCardBehaviour::HideButtons);
    s.Operation("Choose", &DeckCardBehaviour::Choose);
    s.Operation("DeChoose", &DeckCardBehaviour::DeChoose);
    s.Operation("Change", &DeckCardBehaviour::Change);
    s.Operation("OpenCardWindow", &DeckCardBehaviour::OpenCardWindowOfEditor);
}

// Looks the profile up once and keeps the pointer. While there is none, each call tries again,
// which is why several entry points call this first.
void DeckCardBehaviour::TakeProfile() {
    if (PlayerProfile) return;
    PlayerProfile = ProfileOrNull();
}

void DeckCardBehaviour::Init(const Database::BinaryCard& card) {
    if (Ref<UiImage> own = object().Get<UiImage>()) own->SetEnabled(false);
    if (cardBackImage) cardBackImage->SetActive(false);
    TakeProfile();
    binaryCard = card;
    if (cardView) cardView->Init(card);
    // Must come before UpdateButtonsPanel, which copies the picture's record back into the tile
    // and would otherwise bring back the previous card.
    if (inDeckBehaviour) inDeckBehaviour->SetBinary(card);
    UpdateButtonsPanel();
}

void DeckCardBehaviour::SetData(const ClientCardData& cardData, float scaleInDeck,
                                DecksWindowBehaviour* windowBehaviour) {
    InitData(cardData);
    DeckWindow = windowBehaviour ? Ref<DecksWindowBehaviour>(windowBehaviour) : Ref<DecksWindowBehaviour>();
    scale = scaleInDeck;
    if (UpgradeButtonWithPrice) {
        UpgradeButtonWithPrice->IsNotEnoughtCoins(false);
        UpgradeButtonWithPrice->IsNotLockedClick(true);
        UpgradeButtonWithPrice->UpdateView();
    }
    // A tile can be given data many times. The flag keeps it to one listener, so a profile update
    // does not run UpdateAll once for each earlier SetData.
    if (eventsSubscribed) return;
    eventsSubscribed = true;
    TakeProfile();
    if (PlayerProfile) Listen(PlayerProfile->PlayerProfileUpdated, [this] { UpdateAll(); });
}

// Passes no card: ShowButtons has already told the window which tile was tapped, through
// CardClick, before the panel appeared.
void DeckCardBehaviour::OpenCardWindowOfEditor() {
    if (DeckWindow) DeckWindow->OpenCardWindow();
}

void DeckCardBehaviour::InitData(const ClientCardData& cardData) {
    PlayerCard = cardData;
    if (cardText) cardText->SetLevel(cardData.level);
    TakeProfile();
    // A record that is already set stays; only a tile without one looks it up by the player card's
    // index. If the table lacks that index the record stays empty and HasCard remains false.
    if (binaryCard.index == 0) {
        if (const Database::BinaryCard* record = Database::Cards::Instance().Find(cardData.index)) binaryCard = *record;
    }
    if (cardText) {
        cardText->SetManaCost(binaryCard.manaCost);
        cardText->SetCount(cardData.count, cardData.CardsToUpgrade());
    }
}

// Unlike InitData, leaves the level text alone when shouldUpdateLevel is off, although PlayerCard
// itself takes the new level.
void DeckCardBehaviour::UpdData(const ClientCardData& cardData) {
    PlayerCard = cardData;
    if (cardText && shouldUpdateLevel) cardText->SetLevel(cardData.level);
    if (cardText) {
        cardText->SetManaCost(binaryCard.manaCost);
        cardText->SetCount(cardData.count, cardData.CardsToUpgrade());
    }
}

void DeckCardBehaviour::UpdateAll() {
    if (!HasCard() || !PlayerProfile) return;
    // Goes first because it may replace binaryCard and find a missing cardText, and the next line
    // relies on both.
    UpdateButtonsPanel();
    UpdData(PlayerProfile->inventory().GetCardData(binaryCard.index));
}

void DeckCardBehaviour::UpdateButtonsPanel() {
    if (inDeckBehaviour) binaryCard = inDeckBehaviour->card;
    TakeProfile();
    if (!PlayerProfile) return;
    PlayerCard = PlayerProfile->inventory().GetCardData(binaryCard.index);
    if (inDeckBehaviour) {
        // Only missing references are taken from the picture. ClearPicture empties them, so the
        // next picture attached to the tile supplies its own.
        if (!cardView) cardView = inDeckBehaviour->object().Get<CardViewBehaviour>();
        if (!cardText) cardText = inDeckBehaviour->object().Get<CardTextDataBehaviour>();
    }
    const bool inDeck = PlayerProfile->Decks().IsCardInDeck(binaryCard.index, 0);
    // The use and remove buttons exclude each other: a card in the deck can only be removed, one
    // outside it only used.
    if (UseButtonContainer) UseButtonContainer->SetActive(!inDeck);
    if (DeleteCardButton) DeleteCardButton->SetActive(inDeck);
}

void DeckCardBehaviour::RaiseOverFader(bool raised) {
    if (!ownCanvas) return;
    ownCanvas->overrideSorting = raised;
    ownCanvas->sortingLayer = "Default";
    ownCanvas->sortingOrder = raised ? kRaisedSortingOrder : 0;
}

void DeckCardBehaviour::ShowButtons() {
    // An empty tile, one without a window and one whose panel is already open ignore the tap. In
    // swap mode the tap belongs to Change.
    if (!HasCard() || !DeckWindow || DeckWindow->InSwapMode() || ButtonsShown()) return;
    // A new card opens its window at once, unless the tutorial's card swap is leading it into the deck.
    const bool swapLed = ChangeCardTutorialStarted() && PlayerProfile &&
                         !PlayerProfile->HasSoftTutorialState(Database::SoftTutorialState::ChangeCardInDeck);
    if (PlayerCard.isNew && !swapLed) {
        DeckWindow->CardClick(*this);
        DeckWindow->OpenCardWindow();
        return;
    }
    DeckWindow->CardClick(*this);
    RaiseOverFader(true);
    SetCardName(binaryCard.title);
    // At the top level there is nothing to buy: no upgrade button and no price.
    const bool atTop = Database::Levels::Instance().IsMaxLevel(PlayerCard.level);
    if (UpgradeButtonWithPrice) UpgradeButtonWithPrice->SetPrice(PlayerCard.SoftToUpgrade());
    // Exactly one of the two buttons is offered: upgrade when the card is below the top level and
    // CanUpgrade agrees, information in every other case.
    const bool upgrade = !atTop && PlayerCard.CanUpgrade();
    if (UpgradeButton) UpgradeButton->SetActive(upgrade);
    if (InfoButton) InfoButton->SetActive(!upgrade);
    if (ButtonsBack) ButtonsBack->SetActive(true);
    SoftTutorialEvents::CardShowButtons.Invoke(*this);
}

// Does not check whether the panel was open, so CardHideButtons can be raised without a
// CardShowButtons before it.
void DeckCardBehaviour::HideButtons() {
    RaiseOverFader(false);
    if (ButtonsBack) ButtonsBack->SetActive(false);
    SoftTutorialEvents::CardHideButtons.Invoke(*this);
}

void DeckCardBehaviour::Choose() {
    if (!DeckWindow || !PlayerProfile) return;
    SoftTutorialEvents::CardUseClick.Invoke(*this);
    // A full deck has no slot to take the card, so the whole tile goes to the window and the panel
    // is not closed here. With a free slot the index is enough, and the panel closes at once.
    if (PlayerProfile->Decks().IsFullDeck()) {
        DeckWindow->CardChoose(*this);
    } else {
        DeckWindow->CardToEmpty(binaryCard.index);
        HideButtons();
    }
    if (Ref<SoundsPlayerManager> sounds = SoundsPlayerManager::Instance()) sounds->PlaySound(SoundName::Card_use_menu);
}

void DeckCardBehaviour::DeChoose() {
    if (!DeckWindow) return;
    DeckWindow->BackCardToEmpty(binaryCard.index);
    HideButtons();
}

void DeckCardBehaviour::Change() {
    if (HasCard() && DeckWindow) DeckWindow->ChangeCard(*this);
}

void DeckCardBehaviour::SetCardName(const std::string& name) {
    if (cardName) cardName->SetText(Database::Locales::Get(name));
}

bool DeckCardBehaviour::IsInDeck() const {
    return PlayerProfile && PlayerProfile->Decks().IsCardInDeck(binaryCard.index, 0);
}

// Only ever shows the back; passing false does not hide it. Init does that when a card is filled
// in.
void DeckCardBehaviour::OnEmptySlot(bool v) {
    if (v && cardBackImage) cardBackImage->SetActive(true);
}

float DeckCardBehaviour::GetHeightOffset() const {
    const RectTransform* rect = ButtonsBack ? ButtonsBack->transform().rect() : nullptr;
    // A fifth of the panel's height, so a panel 200 high gives 40; without a panel or its rect the
    // offset is 0.
    return rect ? rect->size().y / 5 : 0;
}

void DeckCardBehaviour::InitEmptySlot() {
    TakeProfile();
    binaryCard = {};
    if (inDeckBehaviour) {
        // The picture's copy is cleared along with the tile's, or the next UpdateButtonsPanel
        // would bring the old card back.
        inDeckBehaviour->card = {};
        inDeckBehaviour->object().SetActive(false);
    }
}

// Drops the tile's references only; the picture object itself is neither destroyed nor hidden
// here.
void DeckCardBehaviour::ClearPicture() {
    if (cardBackImage) cardBackImage->SetActive(true);
    cardView = {};
    cardText = {};
    CardRect = {};
    binaryCard = {};
    inDeckBehaviour = {};
}

// ---- NotFoundedCardBehaviour ----

void NotFoundedCardBehaviour::Lock(const std::string& alert) {
    // The alert must arrive already translated, as it is stored on the button without a lookup.
    if (!button) return;
    button->interactable = false;
    button->isLocked = true;
    button->localeAlert = alert;
}

void NotFoundedCardBehaviour::Opened(uint8_t arenaNumber, const Database::BinaryCard& card) {
    if (ArenaText) ArenaText->SetText(Database::Locales::Get("locale:1333"));
    Lock(Database::Locales::Get("locale:1357"));
    // Runs last because, for a card marked as coming soon, it replaces both the text and the alert
    // set above.
    ComingSoon(arenaNumber, card);
}

void NotFoundedCardBehaviour::Locked(uint8_t arenaNumber, const Database::BinaryCard& card) {
    // Serves twice: as the label and as the argument filled into the alert, so both name the same
    // arena.
    const std::string arena = Database::Locales::Get("locale:712") + " " + std::to_string(arenaNumber);
    if (ArenaText) ArenaText->SetText(arena);
    Lock(Database::Locales::Get("locale:1336", arena));
    ComingSoon(arenaNumber, card);
}

void NotFoundedCardBehaviour::ComingSoon(uint8_t, const Database::BinaryCard& card) {
    // Other cards keep what Opened or Locked has just set.
    if (!card.coming_soon) return;
    const std::string soon = Database::Locales::Get("locale:1291");
    if (ArenaText) ArenaText->SetText(soon);
    Lock(soon);
}

}  // namespace Tarvex::Client
