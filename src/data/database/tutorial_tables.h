/*
 * Describes tutorial scripts as records and holds them in two tables keyed by index. A script
 * record owns a vector of step records, and each step pairs an event with the trigger that ends
 * it. Every record has a Fields template that passes its members to an Io object in a fixed order,
 * and a script's Fields calls the one of its steps through a lambda. A finished record enters its
 * table through Read, which moves it into Add.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/database/unit_tables.h"

// The scripts of the battle tutorial and of the menu tutorial: numbered lists of steps, each ended by a trigger.
namespace Tarvex::Database {

// The numbers are stored in the data, so an existing one must keep its meaning. The type is 32
// bits wide in memory but passes through U8, which leaves room for values up to 255.
enum class TutorialEvent : int32_t {
    Message = 0,
    Pause = 1,
    ResumeGame = 2,
    SpawnUnit = 3,
    EnableBot = 4,
    ResetCooldowns = 5,
    BlockCards = 6,
    UnblockCards = 7,
    SetMana = 8,
    ResetCards = 9,
    BlockSkills = 10,
    UnblockSkills = 11,
    UnblockSkill_1 = 12,
    UnblockSkill_2 = 13,
};

enum class TutorialEventTrigger : uint8_t {
    OnTap = 0,
    OnPlayerMinionSpawn = 1,
    OnBotMinionSpawn = 2,
    OnTimerEnd = 3,
    OnEnemyLoseOneStar = 4,
    OnMinionNearEnemy = 5,
    OnFullMana = 6,
    OnRageAlmostReady = 7,
    OnRageReady = 8,
};

enum class MenuTutorialEvent : uint8_t { Message = 0, Nothing = 1 };

// Numbered apart from the battle triggers: OnTimerEnd is 1 here and 3 there, so a raw number means
// nothing without knowing which script it came from.
enum class MenuTutorialEventTrigger : uint8_t {
    OnTap = 0,
    OnTimerEnd = 1,
    OnEnterNameFinish = 2,
    OnAllLootTurned = 3,
    OnStartBattleWith6Cards = 4,
    OnOpenLootboxWithCardsForUpgrade = 5,
    OnOpenArenaWIndow = 6,
    OnOpenHomeWindow = 7,
    OnOpenedLootBoxPopUp = 8,
    OnLootBoxReady = 9,
    OnOpenBattlePassWindow = 10,
    OnInactivityTimer = 11,
    OnAnyTap = 12,
};

// Both kinds of script carry one of these per step; None, the default, is the value for a step
// without one.
enum class AnalyticTutorialStep : uint8_t {
    None = 0,
    Start = 1,
    Battle1Loaded = 2,
    Battle1Start = 3,
    Battle1Finish = 4,
    Battle2Loaded = 5,
    BattlePointerOnCardToSummon = 6,
    Battle2Start = 7,
    Battle2Finish = 8,
    Battle3Loaded = 9,
    BattlePointerOnCardToMove = 10,
    Battle3Start = 11,
    Battle3Finish = 12,
    Battle4Loaded = 13,
    BattlePointerOnCardToChange = 14,
    Battle4Start = 15,
    TutorFinished = 16,
};

/// The menu onboarding steps reported to analytics (by number or by name). 14 and 15 are not steps.
enum class AnalyticOnBoardingStep : uint8_t {
    // Numbering starts at 1, so a zero-initialised value matches no step.
    PointerOnArenaReward = 1,
    TakeArenaReward = 2,
    ShowEnterName = 3,
    EnterName = 4,
    PointerOnHeroesButton = 5,
    PointerOnHero = 6,
    PointerOnUpgradeHero = 7,
    UpgradeHero = 8,
    PointerOnDecksButton = 9,
    PointerOnCardToUpgrade = 10,
    PointerOnCardInfo = 11,
    PointerOnUpgradeCard = 12,
    UpgradeCard = 13,
    PointerOnUseCardButton = 16,
    PointerOnCardToChange = 17,
    ChangeCard = 18,
    SecondArenaReached = 19,
};

/// A tutorial message is kept in 64 bytes: a length and at most 61 bytes of UTF-8.
inline constexpr size_t kTutorialMessageBytes = 61;

struct BinaryTutorialEvent {
    TutorialEvent type = TutorialEvent::Message;
    uint16_t timer = 0;
    TutorialEventTrigger trigger = TutorialEventTrigger::OnTap;
    uint16_t param_0 = 0;
    float param_x = 0;
    float param_y = 0;
    // The limit on messages counts bytes, not letters: text at two bytes a letter fits 30 letters,
    // as 31 would take 62 bytes.
    std::string message;
    AnalyticTutorialStep analytic_event = AnalyticTutorialStep::None;

    // The order of these calls is the order of the fields in the data, so moving, adding or
    // dropping one shifts everything after it. The record is a non-const reference so that an Io
    // can fill it.
    template <class Io>
    static void Fields(Io& io, BinaryTutorialEvent& r) {
        io.U8(r.type);
        io.U16(r.timer);
        io.U8(r.trigger);
        io.U16(r.param_0);
        io.F32(r.param_x);
        io.F32(r.param_y);
        io.Message(r.message);
        io.U8(r.analytic_event);
    }
};

/// A battle tutorial, played on its mission.
struct BinaryTutorial {
    uint16_t index = 0;
    uint16_t mission = 0;
    std::vector<BinaryTutorialEvent> events;

    template <class Io>
    static void Fields(Io& io, BinaryTutorial& r) {
        io.U16(r.index);
        io.U16(r.mission);
        // The lambda passes the same io on, so the steps continue the sequence right after the
        // mission.
        io.List(r.events, [&](BinaryTutorialEvent& event) { BinaryTutorialEvent::Fields(io, event); });
    }
};

struct BinaryMenuTutorialEvent {
    MenuTutorialEvent type = MenuTutorialEvent::Message;
    uint16_t timer = 0;
    MenuTutorialEventTrigger trigger = MenuTutorialEventTrigger::OnTap;
    std::string message;
    bool save_state = false;
    bool skip_on_start = false;
    AnalyticTutorialStep analytic_event = AnalyticTutorialStep::None;

    template <class Io>
    static void Fields(Io& io, BinaryMenuTutorialEvent& r) {
        io.U8(r.type);
        io.U16(r.timer);
        io.U8(r.trigger);
        io.Message(r.message);
        io.Bool(r.save_state);
        io.Bool(r.skip_on_start);
        io.U8(r.analytic_event);
    }
};

struct BinaryMenuTutorial {
    uint16_t index = 0;
    std::vector<BinaryMenuTutorialEvent> events;

    template <class Io>
    static void Fields(Io& io, BinaryMenuTutorial& r) {
        io.U16(r.index);
        io.List(r.events, [&](BinaryMenuTutorialEvent& event) { BinaryMenuTutorialEvent::Fields(io, event); });
    }
};

class Tutorial : public IndexedTable<BinaryTutorial> {
public:
    static Tutorial& Instance();
    // Takes the record by value and moves it on, so a caller that passes a temporary does not copy
    // the step list.
    void Read(BinaryTutorial tutorial) { Add(std::move(tutorial)); }
    /// The number of battle tutorials.
    int32_t TotalCount() const { return static_cast<int32_t>(Count()); }
};

/// Filled and kept; nothing looks it up.
class MenuTutorial : public IndexedTable<BinaryMenuTutorial> {
public:
    static MenuTutorial& Instance();
    void Read(BinaryMenuTutorial tutorial) { Add(std::move(tutorial)); }
};

}  // namespace Tarvex::Database
