#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/ui/tarvex_button.h"
#include "client/ui/ui_timer.h"
#include "data/database/loot_tables.h"
#include "data/database/settings.h"
#include "data/profile/profile_records.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_behaviours.h"
#include "engine/ui/text.h"
#include "widgets/loot_box_view.h"

namespace Tarvex::Client {

class ProfileInstance;

/// One loot-box slot of the main menu: it mirrors one box of the profile's loot record, owns the animated view of
/// that box under `BoxContainer`, counts the unlock down, and sends the slot's loot commands. Every updated profile
/// rebuilds it (Init); the profile is read through the mirror each time, never kept.
///
/// The view belongs to the slot while it lies under `BoxContainer`. The opening window takes it from there (and
/// destroys it); a view that has left is no longer driven, and the slot makes a new one when it needs one.
class LootBoxBehaviour : public Engine::Behaviour, public LootBoxSlot {
public:
    static void Describe(Engine::Schema<LootBoxBehaviour>& s);

    /// Rebuilds the slot from the profile's box at `number` - 1.
    void Init(uint8_t number);
    /// Applies the arena booster's look and asks the server to boost the unlocking box.
    void CheckBooster();
    /// Closed or Opened (arrival), Opened (timer end), Empty.
    void ChangeState(BoxState newState);
    void Click();
    void ClickOpenedBox();
    void OpenLootPopUp();
    /// The jump has ended (or the menu closed during it): the box rests and its arrival is confirmed.
    void Arrived() override;
    void SetTimer(uint32_t secondsToOpen);
    void OnTimerEnds();
    void UpdatePrice(uint32_t secondsToOpen);
    void ApplyBooster();
    void DiscardBooster();
    /// Hides the hint bubble of the menu tutorial's hand, when there is one.
    void CloseMessage();

    BoxState State() const { return state; }
    /// The profile's box of this slot; null when the profile has no such entry.
    const Database::PlayerProfileLootBox* PlayerBox() const;
    /// The finish moment of the slot's count-down.
    Engine::UtcTime FinishTime() const { return Timer ? Timer->FinishTime() : Engine::UtcTime{}; }
    /// The box view while this slot owns it (it lies under `BoxContainer`); empty once handed over or gone.
    LootBoxViewBehaviour* OwnedView() const;

    uint8_t number = 0;
    uint8_t indexInLoots = 0;
    Database::BinaryLoot BinaryBox;
    Database::LootSettings settings;
    BoxState state = BoxState::Empty;
    bool isJump = false;
    bool isBoost = false;
    Engine::Ref<LootBoxViewBehaviour> BoxView;

    // Scene values.
    Engine::Ref<Engine::Object> BoxContainer;
    Engine::Ref<Engine::LayoutElement> layoutElement;
    float ChestHeight = 0;
    float TotalHeight = 0;
    Engine::Ref<Engine::Object> DownButton;
    Engine::Ref<Engine::Object> ChestText;
    Engine::Ref<Engine::Text> ClosedText;
    Engine::Ref<Engine::Object> OpenText;
    Engine::Ref<Engine::Object> HardText;
    Engine::Ref<Engine::Text> HardPriceText;
    Engine::Ref<Engine::Object> OpenedText;
    /// The slot's backgrounds, one object a look; the look shows one and hides the others.
    Engine::Ref<Engine::Object> regular_bg, opened_bg, opening_bg, opening_boost_bg;
    Engine::Color OpeningTimerBackground{0.2f, 0.16f, 0.36f, 1};
    Engine::Color OpeningTimerBoosterBackground{0.9f, 0.45f, 0.1f, 1};
    Engine::Ref<UITimerBehaviour> Timer;
    Engine::Ref<Engine::Graphic> TimerBackground;
    Engine::Ref<TarvexButton> button;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// What a click does in the slot's state.
    void HandleClick();
    enum class Look { Empty, Closed, JumpToSlot, InQueue, Opening, Opened };
    /// The look that the profile's box asks for; none when the slot should stay as it is.
    std::optional<Look> ChooseLook(const Database::PlayerProfileLootBox& box) const;
    void ApplyLook(Look look);
    void ShowBackground(const Engine::Ref<Engine::Object>& shown);
    void SetHeight(float height);
    void SetClickable(bool clickable, bool locked);
    void UpdateView();
    void LoadView();
    void TakeLoadedView(const Engine::Ref<Engine::Object>& made, uint32_t load);
    void ForgetView();
    bool BoosterActive() const;
    ProfileInstance* Profile() const;

    bool pricing_ = false;
    bool timerListening_ = false;
    bool loading_ = false;
    /// Numbers the loads; a load that arrives after the slot was emptied is discarded.
    uint32_t load_ = 0;
};

/// The row of slots of the main menu: list position k shows the profile's box k as slot k + 1.
class LootBoxesBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<LootBoxesBehaviour>& s);

    /// Each slot from its profile box, up to the shorter of the two lists.
    void InitBoxes();
    /// Confirms the arrival of every box still jumping.
    void IfBoxArived();
    const std::vector<Engine::Ref<LootBoxBehaviour>>& GetBoxes() const { return LootBoxes; }

    std::vector<Engine::Ref<LootBoxBehaviour>> LootBoxes;
};

}  // namespace Tarvex::Client
