#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/app/settings_assets.h"
#include "client/audio/sound_source.h"
#include "client/profile/inventory.h"
#include "client/ui/window_manager.h"
#include "data/wire/observer_records.h"
#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "widgets/card_view.h"
#include "widgets/delayed_reward_target.h"
#include "widgets/loot_box_view.h"

namespace Tarvex::Client {

class LootBoxBehaviour;
class LootBoxWindowBehaviour;
class LootBoxViewSource;

/// One reward of an opened box: a card, or soft or hard currency, shown large and then in the grid. Its animator
/// shows it ("Appear", sped up on a tap), sends it off ("Viewed"), and brings it up in the grid ("AppearInGrid",
/// then "PlayGridAnim"); the animations' events set `appeared` and `appearedInGrid`.
class LootCardBehaviour : public Engine::Behaviour {
public:
    /// The most particles one reward drops: the emitters count them in a byte.
    static constexpr uint32_t kMaxParticles = 255;

    static void Describe(Engine::Schema<LootCardBehaviour>& s);

    void Init(uint16_t index, uint32_t count, LootCardType type, uint8_t indexInGrid);
    void PlayAppearSound();
    void AppearAnimationFinished();
    void Appeared() { appeared = true; }
    void AppearedInGrid() { appearedInGrid = true; }
    void PlayAppearEffect();
    /// A card is marked new; the object comes on and its animation plays.
    void ShowLoot();
    void DropParticles();
    CardRarity GetRarity() const { return type == LootCardType::Cards ? cardRarity : CardRarity::Common; }
    const Database::BinaryCard* BinaryCard() const;
    /// How many particles the reward drops: its count, at most kMaxParticles.
    uint8_t ParticleCount() const;

    uint32_t count = 0;
    LootCardType type = LootCardType::Soft;
    uint8_t indexInGrid = 0;
    CardRarity cardRarity = CardRarity::Common;
    bool appeared = false;
    bool appearedInGrid = false;
    ClientCardData PlayerCard;
    uint32_t currencyValue = 0;

    Engine::Ref<CardViewBehaviour> view;
    Engine::Ref<CardTextDataBehaviour> data;
    Engine::Ref<Engine::Text> AddCountText, CardNameText, RarityText;
    Engine::Ref<Engine::Object> UpgradeObject, LevelObject, OpenedEffect;
    Engine::Ref<SoundSource> audioSource;
    Engine::Ref<Engine::Animator> animator;

private:
    void InitCard(const Database::BinaryCard& card);
    void InitCurrency();
};

/// Makes the reward cards and lays them into the two rows of the final grid.
class LootGridBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<LootGridBehaviour>& s);

    /// A new card, hidden under `LootCardParent`, numbered in the grid by the cards made so far.
    LootCardBehaviour* AddLoot(uint32_t count, uint16_t index, LootCardType type);
    /// Odd places go to the upper row, even ones to the lower.
    void BackToGrid(LootCardBehaviour& lootCard);
    void ClearGrid();

    std::string LootCardPrefab;
    Engine::Ref<LootBoxWindowBehaviour> LootWindow;
    Engine::Ref<Engine::Object> LootCardParent, UpRowRect, DownRowRect;
    uint8_t LootCount = 0;
};

enum class LootBoxWindowState : uint8_t { Start = 0, WaitingResult = 1, GettingLoot = 2, Finished = 3 };

/// The full-screen window in which a box opens: card by card out of the box, each shown large, then all in the
/// grid, and on leaving the rewards fly to the menu's counters. For a main-menu slot it asks the server for the
/// reward itself; the loot result (66) reaches it through the window manager while it is current.
///
/// It has no time-out: it is left by taps alone, and every state leads to one that a tap can leave.
class LootBoxWindowBehaviour : public WindowBehaviour, public LootWindow {
public:
    static constexpr float kFirstCardDelay = 0.25f;
    static constexpr float kFirstCardAnimationDelay = 0.5f;
    static constexpr float kToGridDelay = 0.2f;
    static constexpr float kExplosionSoundDelay = 0.5f;
    static constexpr float kExplosionSkipSound = 0.8f;
    static constexpr float kOddGridDelay = 0.1f;
    static constexpr float kHideRevealDelay = 1.2f;
    static constexpr float kSpeedUp = 3;

    static void Describe(Engine::Schema<LootBoxWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    /// The server's loot result: the cards are made only while waiting for it.
    void Bang(const Database::PlayerUpdateLootEvent& loot);
    bool TakeLoot(const Database::PlayerUpdateLootEvent& loot) override;
    void Tap();
    void HoldPotentialTargets(uint32_t holdValue);
    void UnHoldTargets() { HoldPotentialTargets(0); }

    LootBoxWindowState State() const { return state; }
    LootCardBehaviour* currentCard() const;
    LootCardBehaviour* previousCard() const;
    uint8_t LootLeft() const;
    bool GettingLootComplete() const { return state == LootBoxWindowState::Finished; }
    const std::vector<Engine::Ref<LootCardBehaviour>>& Cards() const { return LootsList; }
    LootBoxViewBehaviour* BoxView() const { return BoxViewToOpen.Get(); }

    Engine::Ref<LootGridBehaviour> grid;
    Engine::Ref<DelayedRewardTargetBehaviour> SoftTarget, HardTarget;
    Engine::Ref<Engine::Object> LootCountObject;
    Engine::Ref<Engine::Text> LootCountText;
    Engine::Ref<Engine::Object> LootObject, FinalObject, BoxParent;
    Engine::Ref<Engine::Animator> LootContainerAnimator;
    Engine::Ref<Engine::Object> LootCardContainer, LootCardParent, TapToContinue;
    std::string tapLootBox, explosion;
    Engine::Ref<SoundSource> audioSource;
    float ScaleMultiPlier = 1;
    /// Raised when the window opens.
    Engine::Event<> OpenedLootWindow;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    void TakeBox();
    /// The source's view, taken over: a bought box as its shop left it, a claimed reward's box open.
    void TakeViewFrom(LootBoxViewSource& source);
    void Advance();
    void UpdateLootCount();
    void OpenNextLootCard();
    void LeaveCurrentCard(bool last);
    void StartExplosion();
    void ShowGrid();
    /// The full-screen rays and stars of the finish, on or off.
    static void FinishEffect(bool on);
    void SkipExplosion();
    void Leave();
    void PlayClip(const std::string& clip, float time);
    /// The held-back amount of the counter of `type` goes and the counter stops waiting, unless particles carry
    /// that currency.
    void ReleaseHold(const Engine::Ref<DelayedRewardTargetBehaviour>& target, LootCardType type);
    Engine::Routine RevealFirst();
    Engine::Routine ToGridLater(Engine::Ref<LootCardBehaviour> card, bool last);
    Engine::Routine ExplosionSound();
    Engine::Routine GridAppear();

    LootBoxWindowState state = LootBoxWindowState::Start;
    Engine::Ref<LootBoxBehaviour> BoxToOpen;
    Engine::Ref<LootBoxViewBehaviour> BoxViewToOpen;
    Database::LootSourceType _kostilLootSourceType = Database::LootSourceType::Battle;
    std::vector<Engine::Ref<LootCardBehaviour>> LootsList;
    uint8_t LootCardCursor = 0;
    bool exploded = false;
    bool particlesDropped_ = false;
};

}  // namespace Tarvex::Client
