#pragma once

#include <deque>
#include <vector>

#include "client/app/system_types.h"
#include "data/battle/minion_records.h"
#include "data/database/tutorial_tables.h"
#include "engine/core/event.h"
#include "engine/ecs/system.h"

// The battle tutorial as the game server reports it (message 18): where the script stands, which of its events have
// fired, and one step event a fired event for the tutorial messages.
namespace Tarvex::Client {

/// Turns tutorial snapshots into the tutorial instance, capture records of the fired events and step events.
/// Runs in the simulation root while a battle record exists.
class TutorialSnapshotSystem : public Engine::System {
public:
    using StepEvent = Engine::Event<Database::BinaryTutorialEvent>;

    /// Raised on the main thread, once a fired event, in the order the events fired. Made with the system.
    StepEvent& TutorialStepEvent() { return stepEvent_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// The first snapshot of a battle: the instance, the capture of its current event, and what a reconnection
    /// must see again.
    void StartInstance(const Database::TutorialInstance& first);
    /// Replays the last fired event and the latest blocking state of cards and skills.
    void PlayPreviousTutorialsTriggersIfReconnected(const Database::TutorialInstance& first);
    /// Compares every snapshot with the instance; at most one advance a frame.
    void AdvanceInstance();
    void Capture(Database::TutorialEvent kind);

    StepEvent stepEvent_;
    std::deque<Database::BinaryTutorialEvent> events_;
};

/// Ends the tutorial instance, and the battle record with it, when a tutorial battle reaches its result.
class TutorialResultSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// What a blocking event asks of the hand and the skill buttons.
enum class WhatToDo : uint8_t {
    Nothing = 0,
    BlockCards = 1,
    UnblockCards = 2,
    BlockSkills = 3,
    UnblockSkills = 4,
    UnblockSkill_1 = 5,
    UnblockSkill_2 = 6,
};

/// The blocking kind of a tutorial event, or Nothing for the other kinds.
WhatToDo WhatToDoOf(Database::TutorialEvent kind);

/// Consumes the capture records of the card- and skill-blocking events. The client shows no blocking: the values of
/// a frame are kept until the next update and acted on by nobody.
class BlockCardsAndSkillsSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;

    /// The blocking values taken in the last update, in the order their records were found.
    const std::vector<WhatToDo>& TakenActions() const { return actions_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<WhatToDo> actions_;
};

void RegisterTutorialSystems(SystemTypeList& types);

}  // namespace Tarvex::Client
