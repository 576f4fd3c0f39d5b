#pragma once

#include <cstdint>
#include <vector>

#include "client/ui/tarvex_button.h"
#include "client/ui/ui_timer.h"
#include "client/ui/window_manager.h"
#include "data/database/loot_tables.h"
#include "engine/animation/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "widgets/card_view.h"
#include "widgets/loot_box_view.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

class LootBoxBehaviour;
class LootBoxPreviewSource;
class ProfileInstance;

/// The bubble that shows the one named card a box may hold, over the row that counts it.
class LootCardPopUpBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<LootCardPopUpBehaviour>& s);

    /// A new card view of `binaryCard` under `BubbleRect` (the one before is destroyed) and the count.
    void Init(const Database::BinaryCard& binaryCard, uint16_t cardsCount);
    void Show();
    /// Plays "CloseBubble", whose end hides the bubble.
    void Close();
    void BumpAnimationClosed();

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Object> BubbleRect;
    std::string CardPrefab = "widgets/card_tile";
    Engine::Ref<Engine::Text> Count;
    Engine::Ref<Engine::Object> card;
};

/// One row of a box's contents: an icon and an amount, a currency range or a count of cards of a rarity. A row may
/// have the card bubble linked to it, which shows while the pointer rests on the row.
class LootSlotBeahaviour : public Engine::Behaviour,
                           public Engine::PointerEnterHandler,
                           public Engine::PointerExitHandler {
public:
    static void Describe(Engine::Schema<LootSlotBeahaviour>& s);

    /// "min" or "min - max".
    void Init(CurrencyType type, int32_t valueMin, uint32_t valueMax);
    /// "x count", grouped in threes.
    void Init(CardRarity rarity, uint16_t count);
    /// Links the bubble and moves it onto the row's icon (it stays where it is in the hierarchy).
    void EnablePopUpCard(LootCardPopUpBehaviour& bubble);
    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;

    Engine::Ref<Engine::Text> ValueText;
    Engine::Ref<Engine::UiImage> Icon;
    Engine::Ref<LootCardPopUpBehaviour> LootPopUp;
};

/// The contents panel of a box: the currency and card rows above, for the player's arena, and below the gems and
/// the rarer cards, with the bubble of a named card.
class LootBoxPopUpDataBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<LootBoxPopUpDataBehaviour>& s);

    void Init(const Database::BinaryLoot& box, uint16_t battlefield, bool isShop);
    void ResetData();

    /// The upper rows' range of a currency with the arena bonus: v + floor(float(bonus × v) × 0.01), 16 bits.
    static uint16_t WithBonus(uint16_t value, int32_t bonus);
    /// The upper card count: total + floor(float(total) × 0.01 × float(bonus)), single precision in that order.
    static int32_t CardsWithBonus(uint16_t total, int32_t bonus);
    /// An option's card count: floor(float(bonus + percent) × 0.01), 16 bits.
    static uint16_t OptionCards(int32_t bonus, uint16_t percent);

    std::string LootSlotPrefab;
    std::string LootSlotMiniPrefab;
    Engine::Ref<LootCardPopUpBehaviour> LootCardPopUp;
    Engine::Ref<Engine::Object> CurrenciesLayout, MiniCardsLayout, MiniHardLayout;
    Engine::Ref<Engine::Text> ArenaNumberText, BoxTitleText;

    std::vector<Engine::Ref<LootSlotBeahaviour>> currenciesUpList, currenciesDownList;
    bool isDownCars = true;
    Database::BinaryLoot BinaryBox;
    uint8_t battlefieldNumber = 0;
    int32_t settingsPercent = 0;

private:
    LootSlotBeahaviour* MakeRow(const std::string& prefab, const Engine::Ref<Engine::Object>& parent, bool down);
};

/// The advert that takes minutes off the unlocking box's timer.
class BoxTimeSkipBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BoxTimeSkipBehaviour>& s);

    /// Box skips are left in this period and an advert is ready.
    bool AdReady() const;
    void Skip();
    void ShowAdSuccess() {}

    Engine::Ref<Engine::Text> SkipText;

protected:
    void Start() override;
};

/// The pop-up of a closed, queued or unlocking slot: the box, its possible contents and the player's actions
/// (start unlocking, skip for gems, skip part by an advert, or the battle pass).
class LootBoxPopUpWindowBehaviour : public WindowBehaviour {
public:
    static void Describe(Engine::Schema<LootBoxPopUpWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    /// Open or skip buttons, the advert or the promotion, from the profile.
    void UpdateButtons();
    void StartOpening();
    void SkipLoot();
    void OnBattlePass();
    void MissClick();
    LootBoxViewBehaviour* LootBoxView() const { return lootBoxView_.Get(); }
    LootBoxBehaviour* BoxToOpen() const { return boxToOpen_.Get(); }

    /// The seconds a skip of the slot's box would skip now: those left while it unlocks, else its whole (or
    /// boosted) time.
    static uint32_t SecondsToSkip(const LootBoxBehaviour& slot, const ProfileInstance& profile, Engine::UtcTime now);

    Engine::Ref<Engine::Animator> WindowAnimator;
    Engine::Ref<LootBoxPopUpDataBehaviour> LootDataBehaviour;
    Engine::Ref<Engine::Object> BoxContainer;
    Engine::Ref<TarvexButton> OpenButton;
    Engine::Ref<Engine::Text> OpenButtonText;
    Engine::Ref<TarvexButton> SkipWaitingButton;
    Engine::Ref<ButtonWithPriceViewBehaviour> SkipWaitingButtonPriceBehaviour;
    Engine::Ref<Engine::Object> CommentText;
    Engine::Ref<UITimerBehaviour> Timer;
    Engine::Ref<Engine::Text> BattlePassText;
    Engine::Ref<Engine::Object> BattlePass;
    Engine::Ref<BoxTimeSkipBehaviour> TimeSkip;
    Engine::Ref<Engine::Object> BattonCont;
    float ScaleMultiPlier = 0.6f;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    void ShowOpenButtons(const std::string& key);
    void ShowSkipButtons(const LootBoxBehaviour& slot, const ProfileInstance& profile);
    void CopyView(const Database::BinaryLoot& loot);
    void ShowPreview(LootBoxPreviewSource& source);
    void Close();

    Engine::Ref<LootBoxBehaviour> boxToOpen_;
    Engine::Ref<LootBoxViewBehaviour> lootBoxView_;
    bool listening_ = false;
};

}  // namespace Tarvex::Client
