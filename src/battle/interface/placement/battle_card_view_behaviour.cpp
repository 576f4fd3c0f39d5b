/*
 * Draws a hand card and keeps its look in step with the mana left. BattleCardViewBehaviour fills
 * in portrait, cost, rarity frame and badge once, in Init. BattleCardManaBehaviour, on the same
 * object, then watches the shared count of used mana. When that count changes it decides whether
 * the card is affordable, could replace a placed squad, or neither, and only the last case greys
 * the card through SetGray.
 */
#include "battle/interface/placement/battle_card_view_behaviour.h"

#include "battle/interface/placement/battle_deck_behaviour.h"
#include "battle/interface/placement/placement_scene.h"
#include "client/app/client_world.h"
#include "client/app/settings_assets.h"
#include "client/audio/sound_source.h"
#include "client/profile/profile_instance.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "widgets/picture.h"

namespace Tarvex::Client {
namespace {

// With no world, or when the inventory throws a logic_error for the card, the card counts as not
// new and its set-up goes on without the badge.
bool IsNewCard(uint16_t card) {
    ClientWorld* world = PlacementScene::World();
    if (!world) return false;
    try {
        return world->Profile().inventory().GetCardData(card).isNew;
    } catch (const std::logic_error&) {
        return false;
    }
}

void SetImage(Engine::Graphic* graphic, const std::string& sprite, Engine::ImageType type) {
    // A null graphic, or one that is not a UiImage, fails the cast and is skipped. An empty sprite
    // name keeps the picture already set, yet the draw type still changes.
    auto* image = dynamic_cast<Engine::UiImage*>(graphic);
    if (!image) return;
    if (!sprite.empty()) image->sprite = sprite;
    image->type = type;
}

/// Puts the interface's grey material on every graphic of the object and below it, or takes it off.
void SetGrey(Engine::Graphic* root, bool gray) {
    // Inside the class the name SetGray finds the member, which hides the free function, so the
    // methods reach it through this wrapper.
    if (root) SetGray(root->object(), gray);
}

}  // namespace

void BattleCardViewBehaviour::Describe(Engine::Schema<BattleCardViewBehaviour>& s) {
    s.Field("GlowImage", &BattleCardViewBehaviour::GlowImage);
    s.Field("Frame", &BattleCardViewBehaviour::Frame);
    s.Field("Icon", &BattleCardViewBehaviour::Icon);
    s.Field("cardIconMask", &BattleCardViewBehaviour::cardIconMask);
    s.Field("outerFrame", &BattleCardViewBehaviour::outerFrame);
    s.Field("innerFrame", &BattleCardViewBehaviour::innerFrame);
    s.Field("manaText", &BattleCardViewBehaviour::manaText);
    s.Field("simpleMask", &BattleCardViewBehaviour::simpleMask);
    s.Field("legendMask", &BattleCardViewBehaviour::legendMask);
    s.Field("simpleOuterFrame", &BattleCardViewBehaviour::simpleOuterFrame);
    s.Field("legendOuterFrame", &BattleCardViewBehaviour::legendOuterFrame);
    s.Field("simpleInnerFrame", &BattleCardViewBehaviour::simpleInnerFrame);
    s.Field("legendInnerFrame", &BattleCardViewBehaviour::legendInnerFrame);
    s.Field("outerFrameSpriteCommon", &BattleCardViewBehaviour::outerFrameSpriteCommon, Engine::NameKind::Sprite);
    s.Field("outerFrameSpriteRare", &BattleCardViewBehaviour::outerFrameSpriteRare, Engine::NameKind::Sprite);
    s.Field("outerFrameSpriteEpic", &BattleCardViewBehaviour::outerFrameSpriteEpic, Engine::NameKind::Sprite);
    s.Field("outerFrameSpriteLegendary", &BattleCardViewBehaviour::outerFrameSpriteLegendary, Engine::NameKind::Sprite);
    s.Field("NewCardObject", &BattleCardViewBehaviour::NewCardObject);
    s.Field("cardReady", &BattleCardViewBehaviour::cardReady);
    s.Field("rarityFaces", &BattleCardViewBehaviour::rarityFaces);
}

void BattleCardViewBehaviour::Init(const Database::BinaryCard& card) {
    cardIndex = card.index;
    SetRarity(card.rarity);
    if (manaText) manaText->SetText(std::to_string(card.manaCost));
    if (Icon) {
        const CardIcons* icons = CardIcons::Instance();
        // The shared icon set picks the picture by card index; without that set the card's own
        // icon name is used.
        ShowPicture(*Icon, icons ? icons->GetTexture(card.index) : card.icon);
    }
    if (NewCardObject) NewCardObject->SetActive(IsNewCard(card.index));
}

void BattleCardViewBehaviour::SetRarity(Database::CardRarity rarity) {
    const auto shown = static_cast<size_t>(rarity);
    // The enum's number is the index into rarityFaces. A list too short for it, such as an empty
    // one, leaves the faces as they were instead of hiding them all.
    if (shown < rarityFaces.size()) {
        for (size_t face = 0; face < rarityFaces.size(); ++face) {
            if (rarityFaces[face]) rarityFaces[face]->SetActive(face == shown);
        }
    }
    const std::string* outer = nullptr;
    switch (rarity) {
        case Database::CardRarity::Common: outer = &outerFrameSpriteCommon; break;
        case Database::CardRarity::Rare: outer = &outerFrameSpriteRare; break;
        case Database::CardRarity::Epic: outer = &outerFrameSpriteEpic; break;
        case Database::CardRarity::Legendary:
            // Legendary pictures are drawn whole, while the other rarities use sliced ones and
            // share an inner frame and mask, so this case sets all three images itself and
            // returns.
            SetImage(outerFrame.Get(), legendOuterFrame, Engine::ImageType::Simple);
            SetImage(innerFrame.Get(), legendInnerFrame, Engine::ImageType::Simple);
            SetImage(cardIconMask.Get(), legendMask, Engine::ImageType::Simple);
            return;
        // An unknown rarity leaves the three images alone, and returning here keeps the null outer
        // from being dereferenced below.
        default: return;
    }
    SetImage(outerFrame.Get(), *outer, Engine::ImageType::Sliced);
    SetImage(innerFrame.Get(), simpleInnerFrame, Engine::ImageType::Sliced);
    SetImage(cardIconMask.Get(), simpleMask, Engine::ImageType::Sliced);
}

void BattleCardViewBehaviour::SetGray(bool gray) {
    // A card starts out not grey, so a first SetGray(false) ends here and the ready sound plays
    // only on a real change from grey to normal.
    if (isGray == gray) return;
    isGray = gray;
    SetGrey(Icon.Get(), gray);
    SetGrey(outerFrame.Get(), gray);
    if (!gray && cardReady) cardReady->Play();
}

void BattleCardViewBehaviour::SetNew(bool isNew) {
    if (NewCardObject) NewCardObject->SetActive(isNew);
}

void BattleCardManaBehaviour::Init(int cost, const BattleDeckBehaviour& hand) {
    manaCost = cost;
    deck = Engine::Ref<const BattleDeckBehaviour>(hand);
    inited = true;
    // Read once, so a limit that changes later is not seen until Init runs again.
    maxMana = PlacementScene::MaxMana();
    viewBehaviour = object().Get<BattleCardViewBehaviour>();
}

void BattleCardManaBehaviour::Update() {
    if (!inited) return;
    const int32_t used = BattleDeckBehaviour::totalUsedMana();
    // lastManaUsed starts at 0, which is also a real count, so firstRun forces the first
    // evaluation.
    if (used == lastManaUsed && !firstRun) return;
    firstRun = false;
    const bool shortOfMana = maxMana - used < manaCost;
    const int onField = deck ? deck->MaxManaCostCardOnField() : 0;
    // Replacing gives back the cost of one placed squad, so the dearest one decides. With a
    // maximum of 10, 8 used and a cost of 4, only 2 are free; a placed card of 3 makes it 10 + 3 -
    // 8 = 5, enough to replace, while one of 1 gives 3 and the card goes grey.
    const bool replaceable = shortOfMana && maxMana + onField - used >= manaCost;
    if (viewBehaviour) viewBehaviour->SetGray(shortOfMana && !replaceable);
    if (replaceIcon) replaceIcon->SetActive(replaceable);
    if (manaIcon) manaIcon->SetActive(!replaceable);
    lastManaUsed = used;
}

}  // namespace Tarvex::Client
