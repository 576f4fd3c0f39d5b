#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "data/database/tutorial_tables.h"

namespace Tarvex::Server {

class BattleSimulation;

/// The events of one battle tutorial, played out on the game server. The current event waits for its trigger; when
/// the trigger comes the event runs and the next one waits. Every position reached is told to the client
/// (message 18) some steps apart, and the current one again from time to time, so that a client that lost its
/// messages finds its place again.
class TutorialScript {
public:
    /// A position is told no sooner than this after the one before.
    static constexpr int64_t kSendGap = 150;
    /// The current position is told again after this long without news.
    static constexpr int64_t kRepeatPeriod = 2000;
    /// A tap this soon after an advance is not counted: one card drop sends two.
    static constexpr int64_t kTapGrace = 250;

    TutorialScript(uint16_t index, const Database::BinaryTutorial& record) : index_(index), record_(&record) {}

    uint16_t index() const { return index_; }
    uint8_t current() const { return current_; }
    bool Finished() const { return current_ >= record_->events.size(); }
    /// The trigger that the current event waits for, none once every event has run.
    std::optional<Database::TutorialEventTrigger> Awaited() const;
    /// Whether the current event waits for the player: a tap of its message or a squad placed.
    bool WaitsForPlayer() const;

    /// Sets the battle up for the script, before it begins.
    void Prepare(BattleSimulation& simulation) const;
    /// The client is ready: position 0 is told first.
    void Start(int64_t now);
    /// A tutorial tap (17): counted only while the current event awaits one.
    void Tap(int64_t now, BattleSimulation& simulation);
    /// The human placed a squad.
    void PlayerSpawned(int64_t now, BattleSimulation& simulation);
    /// Timers, and the hold of the preparation clock while the script waits.
    void Step(int64_t now, BattleSimulation& simulation);
    /// The position to tell now, if one is due.
    std::optional<uint8_t> Due(int64_t now);

private:
    void Advance(int64_t now, BattleSimulation& simulation);
    /// What a fired event does to the battle.
    void Run(const Database::BinaryTutorialEvent& event, BattleSimulation& simulation);

    uint16_t index_ = 0;
    const Database::BinaryTutorial* record_;
    uint8_t current_ = 0;
    bool started_ = false;
    int64_t currentSince_ = 0;
    int64_t lastSent_ = 0;
    std::deque<uint8_t> untold_;
};

}  // namespace Tarvex::Server
