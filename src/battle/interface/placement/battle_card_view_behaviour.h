#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/audio/sound_source.h"
#include "data/database/unit_tables.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class BattleDeckBehaviour;

/// The picture of a hand card: frame by rarity, portrait, cost, the new-card badge, and grey while it cannot be
/// afforded.
class BattleCardViewBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleCardViewBehaviour>& s);

    void Init(const Database::BinaryCard& card);
    void SetRarity(Database::CardRarity rarity);
    void SetGray(bool gray);
    void SetNew(bool isNew);
    /// Kept for the card's animation events; the hand card has no glow.
    void Glow(bool) {}
    uint16_t CardIndex() const { return cardIndex; }
    bool IsGray() const { return isGray; }

    Engine::Ref<Engine::UiImage> GlowImage, Frame, cardIconMask, innerFrame;
    /// The portrait: its picture is the sprite named by the card's icon, when the sprites have it.
    Engine::Ref<Engine::UiImage> Icon;
    /// The frame: the picture whose sprite the rarity picks, and the part that greys with the portrait.
    Engine::Ref<Engine::Graphic> outerFrame;
    /// Faces drawn for each rarity, Common to Legendary; the rarity's face shows, the others hide.
    std::vector<Engine::Ref<Engine::Object>> rarityFaces;
    Engine::Ref<Engine::Text> manaText;
    std::string simpleMask, legendMask, simpleOuterFrame, legendOuterFrame, simpleInnerFrame, legendInnerFrame;
    std::string outerFrameSpriteCommon, outerFrameSpriteRare, outerFrameSpriteEpic, outerFrameSpriteLegendary;
    Engine::Ref<Engine::Object> NewCardObject;
    /// The sound of a card that becomes affordable again.
    Engine::Ref<SoundSource> cardReady;

private:
    void SetGrayMaterial(bool gray);

    uint16_t cardIndex = 0;
    bool isGray = false;
};

/// Greys the card while the free mana falls short of it, or marks it as able to replace a placed squad.
class BattleCardManaBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleCardManaBehaviour>& s) {
        s.Field("replaceIcon", &BattleCardManaBehaviour::replaceIcon);
        s.Field("manaIcon", &BattleCardManaBehaviour::manaIcon);
    }

    /// `deck` answers which placed card costs the most.
    void Init(int manaCost, const BattleDeckBehaviour& deck);

    Engine::Ref<Engine::Object> replaceIcon;
    Engine::Ref<Engine::Object> manaIcon;

protected:
    void Update() override;

private:
    int maxMana = 0;
    int manaCost = 0;
    int lastManaUsed = 0;
    bool inited = false;
    bool firstRun = true;
    Engine::Ref<BattleCardViewBehaviour> viewBehaviour;
    Engine::Ref<const BattleDeckBehaviour> deck;
};

}  // namespace Tarvex::Client
