/*
 * Fills a card tile and keeps its glow, bar and counts in step. Init sets the card's index, which
 * SetProgressBar then uses to look up the copies needed, so the tile is filled before its counts.
 * SetCount stores the counts and calls SetStateCanUpdate, which reads them back through CanUpdate
 * to choose the glow and hands the upgrade flag and the player's means to the bar. The bar's
 * FullBarEvent leads to the same method, so the glow also changes when copies are added one batch
 * at a time.
 */
#include "widgets/card_view.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/database/levels.h"
#include "engine/scene/object.h"
#include "widgets/menu_windows.h"
#include "widgets/picture.h"
#include "widgets/profile_access.h"
#include "widgets/reward_card.h"

namespace Tarvex::Client {

namespace {
constexpr const char* kCardBack = "Card_Back";

void ShowRarityLook(const std::vector<Engine::Ref<Engine::Object>>& looks, CardRarity rarity) {
    for (size_t i = 0; i < looks.size(); ++i) {
        if (looks[i]) looks[i]->SetActive(i == static_cast<size_t>(rarity));
    }
}
}  // namespace

// ---- CardTextDataBehaviour ----

void CardTextDataBehaviour::SetManaCost(uint8_t cost) {
    // The image is enabled before the text is checked, so it shows even on a tile without a cost
    // text.
    if (view) view->EnableManaImage(true);
    if (!ManaCost) return;
    ManaCost->SetText(std::to_string(cost));
    ManaCost->object().SetActive(true);
}

void CardTextDataBehaviour::SetLevel(uint8_t level) {
    if (!Level) return;
    Level->SetText(std::to_string(level));
    Level->object().SetActive(level != 0);
}

void CardTextDataBehaviour::SetCount(uint32_t owned, uint32_t needed) {
    have = owned;
    need = needed;
    // No copies are needed only at the top level, where nothing is left to upgrade.
    const bool enough = need > 0 && have >= need;
    if (view) {
        // With 12 copies of 10 needed the flag is true; with 12 of 0 it is false. The counts must
        // be stored by now, because the view reads them again.
        view->SetStateCanUpdate(enough, enough ? CardGlowState::Update : CardGlowState::Rarity);
        if (view->ProgressBar) view->ProgressBar->SetSlider(have, need);
    }
}

void CardTextDataBehaviour::SetProgressBar(uint8_t level, uint16_t owned) {
    // Without a view the needed copies are those of card 0.
    const uint16_t card = view ? view->index : 0;
    SetCount(owned,
             Database::Levels::Instance().GetCountToUpgradeCard(card, level, Database::UpgradeCostType::CardsCount));
    SetLevel(level);
}

void CardTextDataBehaviour::AddCards(uint32_t count) {
    // The glow is not touched here. It waits for FullBarEvent, and by then `have` already includes
    // the new copies.
    have += count;
    if (view && view->ProgressBar) view->ProgressBar->SetSlider(have, need);
}

// ---- CardViewBehaviour ----

void CardViewBehaviour::Describe(Engine::Schema<CardViewBehaviour>& s) {
    s.Field("textData", &CardViewBehaviour::textData);
    s.Field("ProgressBar", &CardViewBehaviour::ProgressBar);
    s.Field("GlowTweeningBehaviour", &CardViewBehaviour::GlowTweeningBehaviour);
    s.Field("LabelNew", &CardViewBehaviour::LabelNew);
    s.Field("Icon", &CardViewBehaviour::Icon);
    s.Field("RarityIcon", &CardViewBehaviour::RarityIcon);
    s.Field("ManaCost", &CardViewBehaviour::ManaCost);
    s.Field("NewEffect", &CardViewBehaviour::NewEffect);
    s.Field("OpenContent", &CardViewBehaviour::OpenContent);
    s.Field("upgradeGlowFrame", &CardViewBehaviour::upgradeGlowFrame);
    s.Field("innerFrames", &CardViewBehaviour::innerFrames);
    s.Field("outerFrames", &CardViewBehaviour::outerFrames);
}

ProfileInstance* CardViewBehaviour::ProfileInst() {
    // A null result is not kept, so a tile made before the profile asks again on the next call.
    // Once found, the pointer is never refreshed.
    if (!_profileInstance) _profileInstance = ProfileOrNull();
    return _profileInstance;
}

void CardViewBehaviour::ListenToFullBar() {
    if (!ProgressBar || !ProgressBar->ProgressValue) return;
    // The same owner and callback replace the earlier subscription, so a tile filled again listens once.
    Listen(ProgressBar->ProgressValue->FullBarEvent, [this] {
        // The counts are read when the bar fills, not when the listener is made.
        const bool can = textData && textData->CanUpdate();
        SetStateCanUpdate(can, can ? CardGlowState::Update : CardGlowState::Rarity);
    });
}

void CardViewBehaviour::Init(const Database::BinaryCard& card) {
    // A reference that is already set is kept; otherwise the search covers inactive children too,
    // so a hidden text block is found.
    if (!textData) textData = object().GetInChildren<CardTextDataBehaviour>(Engine::Inactive::Include);
    binaryCard = card;
    SetRarity(card.rarity);
    // SetRarity only switches the looks. The value is stored here because SetStateColor passes it
    // to the glow.
    rarity = card.rarity;
    index = card.index;
    // Hides the card back that the face-down Init may have left on a reused tile.
    if (RarityIcon) RarityIcon->object().SetActive(false);
    const CardIcons* icons = CardIcons::Instance();
    // The record's own icon is used only while there is no CardIcons instance.
    SetIconSprite(icons ? icons->GetTexture(card.index) : card.icon);
    ListenToFullBar();
    // Runs last, since it reads `binaryCard` and may hide the bar.
    if (CurrentWindowIs<ShopWindowMarker>()) OpenTextInShop();
}

void CardViewBehaviour::Init(const Database::BinaryCardRandomRarity& randomRarity) {
    rarity = randomRarity.rarity;
    index = 0;
    SetRarityIconSprite(kCardBack);
    SetRarity(rarity);
    MakeGray(false);
}

void CardViewBehaviour::SetRarity(CardRarity value) {
    if (ProgressBar) ProgressBar->SetRarity(value);
    // The bar makes its own range check. Here a value above Legendary would match no frame and
    // hide them all, so the present frames are kept.
    if (static_cast<size_t>(value) > static_cast<size_t>(CardRarity::Legendary)) return;
    ShowRarityLook(innerFrames, value);
    ShowRarityLook(outerFrames, value);
}

void CardViewBehaviour::SetLabelNew(bool flag) {
    if (LabelNew) LabelNew->UpdateLableNew(binaryCard.index, flag);
}

void CardViewBehaviour::MakeGray(bool toggle) {
    isGray = toggle;
    if (Icon) SetGray(Icon->object(), toggle);
    if (RarityIcon) SetGray(RarityIcon->object(), toggle);
    for (auto& frame : outerFrames) {
        if (frame) SetGray(*frame, toggle);
    }
    if (upgradeGlowFrame) upgradeGlowFrame->SetEnabled(!toggle);
    // Only a shown cost is changed, so one enabled later needs another call to match the tile.
    if (ManaCost && ManaCost->activeSelf()) SetGray(*ManaCost, toggle);
}

void CardViewBehaviour::SetIconSprite(const std::string& address) {
    if (Icon) ShowPicture(*Icon, address);
}

void CardViewBehaviour::SetRarityIconSprite(const std::string& address) {
    if (!RarityIcon) return;
    ShowPicture(*RarityIcon, address);
    RarityIcon->object().SetActive(true);
}

void CardViewBehaviour::EnableManaImage(bool enable) {
    if (ManaCost) ManaCost->SetActive(enable);
}

void CardViewBehaviour::EnableNewEffect(bool value) {
    if (NewEffect) NewEffect->SetActive(value);
}

// The two arguments go separate ways: `can_update` reaches only the bar, while the glow comes from
// the stored counts. A request for Update with 3 copies of 10 still gives Rarity; only Tremor
// overrides the counts.
void CardViewBehaviour::SetStateCanUpdate(std::optional<bool> can_update, CardGlowState requested) {
    const bool counts = textData && textData->CanUpdate();
    CardGlowState next = counts ? CardGlowState::Update : CardGlowState::Rarity;
    if (requested == CardGlowState::Tremor) next = CardGlowState::Tremor;
    SetStateColor(next);
    if (!ProgressBar) return;
    // Without a profile the money counts as lacking, so the arrow does not jump. With one, an
    // exact match is enough: 100 soft pays a price of 100.
    bool enoughMoney = false;
    if (ProfileInstance* profile = ProfileInst()) {
        const uint32_t price = profile->inventory().GetCardData(index).SoftToUpgrade();
        enoughMoney = profile->Stock().GetCount(CurrencyType::Soft) >= price;
    }
    ProgressBar->SetCanUpdate(can_update, enoughMoney);
}

void CardViewBehaviour::SetStateColor(CardGlowState state) {
    if (GlowTweeningBehaviour) GlowTweeningBehaviour->Set(state, rarity);
    // Tremor is never remembered as the previous state. Going from Rarity to Tremor stores Rarity,
    // and a second Tremor leaves that in place.
    if (glowState != CardGlowState::Tremor) previousState = glowState;
    glowState = state;
}

// The remembered state is not Tremor, so this ends a tremor. The glow that follows is worked out
// from the current counts and may differ from the one before it.
void CardViewBehaviour::SetPreviousGlowState() { SetStateCanUpdate(textData && textData->CanUpdate(), previousState); }

void CardViewBehaviour::SetRaycastTarget(bool toggle) {
    if (Icon) Icon->raycastTarget = toggle;
    if (RarityIcon) RarityIcon->raycastTarget = toggle;
}

void CardViewBehaviour::BecomeRaycasted(bool flag) {
    if (upgradeGlowFrame) upgradeGlowFrame->raycastTarget = flag;
    SetRaycastTarget(flag);
}

void CardViewBehaviour::AddCurrencyBehaviour(CurrencyType type, uint32_t count, bool needCount) {
    // A currency component already on the tile is reused, so a second call refills it instead of
    // adding another.
    Engine::Ref<CurrencyCardBehaviour> currency = object().Get<CurrencyCardBehaviour>();
    if (!currency) currency = Engine::Ref<CurrencyCardBehaviour>(&object().Add<CurrencyCardBehaviour>());
    currency->view = Engine::Ref<CardViewBehaviour>(this);
    if (ProgressBar) currency->CountText = ProgressBar->CountText;
    currency->Init(type, count, needCount);
}

void CardViewBehaviour::OpenTextInShop() {
    ProfileInstance* profile = ProfileInst();
    if (!profile) return;
    const auto& decks = profile->Decks();
    const auto listed = [&](const std::vector<uint16_t>& list) {
        return std::find(list.begin(), list.end(), binaryCard.index) != list.end();
    };
    bool show = listed(decks.NotFound()) || listed(decks.Unavailable());
    const ClientCardData owned = profile->inventory().GetCardData(binaryCard.index);
    // A listed card at level 0 stays shown as new whatever its count. At level 2 it does so with 0
    // copies, but not with 5.
    if (owned.level > 0) show = show && owned.count == 0;
    if (OpenContent) OpenContent->SetActive(show);
    SetLabelNew(show);
    // The bar is the opposite of the open content: the tile shows one or the other.
    if (ProgressBar) ProgressBar->object().SetActive(!show);
}

}  // namespace Tarvex::Client
