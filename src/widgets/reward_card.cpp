/*
 * Fills a card tile with a reward, either a card with its count and new mark or an amount of
 * currency. RewardCardBehaviour hands currency on to the card view, while CurrencyCardBehaviour
 * sets the icon and amount on the view and label it refers to.
 */
#include "widgets/reward_card.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/database/unit_tables.h"
#include "engine/scene/object.h"
#include "widgets/card_view.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

void CurrencyCardBehaviour::Init(CurrencyType type, uint32_t count, bool needCount) {
    if (view) {
        const VisualContent* visual = VisualContent::Instance();
        // Types other than Hard fall back to the soft icon.
        const CurrencyType shown = type == CurrencyType::Hard ? CurrencyType::Hard : CurrencyType::Soft;
        if (visual) view->SetIconSprite(visual->GetCurrencyIcon(shown));
        view->EnableManaImage(false);
    }
    if (!CountText) return;
    CountText->object().SetActive(needCount);
    if (needCount) CountText->SetText("+" + std::to_string(count));
}

void RewardCardBehaviour::Init(uint16_t index, uint32_t count, LootCardType type) {
    if (!view) return;
    // Index 0 means no card, so the type is looked at for that index alone.
    if (index != 0) {
        Database::BinaryCard card;
        if (Database::Cards::Instance().Get(index, card)) view->Init(card);
        if (CardsCountText) {
            CardsCountText->object().SetActive(count != 0);
            if (count != 0) CardsCountText->SetText("+" + std::to_string(count));
        }
        // Without a profile the card counts as not new, which also clears a mark left by an
        // earlier Init.
        bool isNew = false;
        if (ProfileInstance* profile = ProfileOrNull()) isNew = profile->inventory().GetCardData(index).isNew;
        if (NewCardTitle) NewCardTitle->SetActive(isNew);
        view->EnableNewEffect(isNew);
        return;
    }
    if (type == LootCardType::Soft || type == LootCardType::Hard) {
        view->AddCurrencyBehaviour(type == LootCardType::Soft ? CurrencyType::Soft : CurrencyType::Hard, count, true);
    }
}

}  // namespace Tarvex::Client
