#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/app/settings_assets.h"
#include "client/ui/layout_widgets.h"
#include "data/database/loot_tables.h"
#include "data/database/unit_tables.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/card_progress_bar.h"
#include "widgets/upgrade_glow.h"

namespace Tarvex::Client {

class CardViewBehaviour;
class ProfileInstance;

/// The texts and counts of a card tile: mana cost, level, and the copies owned against those needed.
class CardTextDataBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<CardTextDataBehaviour>& s) {
        s.Field("view", &CardTextDataBehaviour::view);
        s.Field("ManaCost", &CardTextDataBehaviour::ManaCost);
        s.Field("Level", &CardTextDataBehaviour::Level);
    }

    void SetManaCost(uint8_t cost);
    /// Level 0 hides the text.
    void SetLevel(uint8_t level);
    void SetCount(uint32_t have, uint32_t need);
    /// The copies needed for the next level from the level table, then SetCount and SetLevel.
    void SetProgressBar(uint8_t level, uint16_t have);
    /// Adds copies to the bar; the glow follows when the bar's count reaches the need.
    void AddCards(uint32_t count);
    /// Texts present, and enough copies for a next level.
    bool CanUpdate() const { return ManaCost && Level && need > 0 && have >= need; }

    Engine::Ref<CardViewBehaviour> view;
    Engine::Ref<Engine::Text> ManaCost;
    Engine::Ref<Engine::Text> Level;
    uint32_t have = 0;
    uint32_t need = 0;
};

/// The picture of one card: portrait, rarity frames, mana cost, level, the copies bar, the new-card label, a grey
/// mode and the glow that says whether the card can be upgraded.
///
/// The rarity's looks are objects of the tile, one a rarity from common to legendary: `innerFrames` (the
/// rarity's gradient behind the portrait) and `outerFrames` (the frame over its corners). SetRarity shows the
/// rarity's and hides the others.
class CardViewBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<CardViewBehaviour>& s);

    /// Fills the tile from a card record. The full-bar listener is registered once, however often it is filled.
    void Init(const Database::BinaryCard& card);
    /// A face-down card of a rarity.
    void Init(const Database::BinaryCardRandomRarity& randomRarity);
    void SetRarity(CardRarity rarity);
    /// The label shows when `flag` holds and the card is new to the player.
    void SetLabelNew(bool flag);
    void MakeGray(bool toggle);
    void SetIconSprite(const std::string& address);
    void SetRarityIconSprite(const std::string& address);
    void EnableManaImage(bool enable);
    void EnableNewEffect(bool value);
    /// The glow follows the tile's own counts (Update or Rarity) unless `glowState` is Tremor.
    void SetStateCanUpdate(std::optional<bool> can_update, CardGlowState glowState);
    void SetPreviousGlowState();
    CardGlowState GetState() const { return glowState; }
    void SetRaycastTarget(bool toggle);
    void BecomeRaycasted(bool flag);
    /// Turns the tile into a currency tile of `count`, shown as "+count" when `needCount`.
    void AddCurrencyBehaviour(CurrencyType type, uint32_t count, bool needCount);
    void OpenTextInShop();

    uint16_t index = 0;
    Database::BinaryCard binaryCard;
    CardRarity rarity = CardRarity::Common;
    CardGlowState glowState = CardGlowState::Rarity;
    CardGlowState previousState = CardGlowState::Update;
    bool isGray = false;

    Engine::Ref<CardTextDataBehaviour> textData;
    Engine::Ref<CardProgressBarBehaviour> ProgressBar;
    Engine::Ref<UpgradeGlowTweeningBehaviour> GlowTweeningBehaviour;
    Engine::Ref<NewSubstracteBehaviour> LabelNew;
    Engine::Ref<Engine::UiImage> Icon;
    Engine::Ref<Engine::UiImage> RarityIcon;
    Engine::Ref<Engine::Object> ManaCost;
    Engine::Ref<Engine::Object> NewEffect;
    Engine::Ref<Engine::Object> OpenContent;
    Engine::Ref<Engine::Graphic> upgradeGlowFrame;
    std::vector<Engine::Ref<Engine::Object>> innerFrames;
    std::vector<Engine::Ref<Engine::Object>> outerFrames;

private:
    ProfileInstance* ProfileInst();
    void SetStateColor(CardGlowState state);
    void ListenToFullBar();

    ProfileInstance* _profileInstance = nullptr;
};

}  // namespace Tarvex::Client
