/*
 * Follows the server's tutorial script during a battle. TutorialSnapshotSystem creates the
 * TutorialInstance from the first snapshot and afterwards moves it one step at a time. Each step
 * leaves an EventCaptureInstance entity and a queued event, which OnUpdate raises to listeners.
 * BlockCardsAndSkillsSystem consumes the captures that concern cards and skills, and
 * TutorialResultSystem removes the instance and the battle when the battle reaches its result.
 * Changes made through Commands() take effect after the update, so code here must not expect to
 * read them back at once.
 */
#include "tutorial/battle/tutorial_snapshot_system.h"

#include <algorithm>

#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "tutorial/messages/tutorial_message_spawner.h"

namespace Tarvex::Client {

using Database::BattleInstance;
using Database::BinaryTutorial;
using Database::BinaryTutorialEvent;
using Database::EventCaptureInstance;
using Database::TutorialEvent;
using Database::TutorialInstance;
using Database::TutorialSnapshot;

namespace {

// An unknown tutorial counts as having no events, which makes the range check of the reconnection
// replay fail and nothing is replayed.
size_t EventCount(uint16_t tutorial) {
    const BinaryTutorial* record = Database::Tutorial::Instance().Find(tutorial);
    return record ? record->events.size() : 0;
}

bool IsCardsKind(TutorialEvent kind) {
    return kind == TutorialEvent::BlockCards || kind == TutorialEvent::UnblockCards;
}

bool IsSkillsKind(TutorialEvent kind) {
    return kind == TutorialEvent::BlockSkills || kind == TutorialEvent::UnblockSkills ||
           kind == TutorialEvent::UnblockSkill_1 || kind == TutorialEvent::UnblockSkill_2;
}

/// Whether `kind` undoes `other` in the replay: block against any unblock of the same pair.
bool Opposes(TutorialEvent kind, TutorialEvent other) {
    // There are only two card kinds, so two different ones always oppose each other.
    if (IsCardsKind(kind) && IsCardsKind(other)) return kind != other;
    if (IsSkillsKind(kind) && IsSkillsKind(other)) {
        // True when exactly one of the two is BlockSkills. BlockSkills against UnblockSkill_1
        // opposes; UnblockSkill_1 against UnblockSkill_2 does not, so both unblocks can be
        // replayed.
        return (kind == TutorialEvent::BlockSkills) != (other == TutorialEvent::BlockSkills);
    }
    return false;
}

}  // namespace

void TutorialSnapshotSystem::OnCreate() { RequireForUpdate(world().With<BattleInstance>()); }

void TutorialSnapshotSystem::OnUpdate() {
    Engine::World& world = this->world();
    if (world.With<TutorialInstance>().Count() == 0) {
        const auto snapshots = world.With<TutorialSnapshot>().Entities();
        if (snapshots.empty()) return;
        // The snapshot is not destroyed here. On the next update it equals the new instance, and
        // AdvanceInstance removes it as a repeat.
        StartInstance(world.Get<TutorialSnapshot>(snapshots.front()).instance);
        // The instance exists once the commands have played back after this update.
        return;
    }
    AdvanceInstance();
    // Also raises the event that a reconnection queued in the update before. It was queued first,
    // so it comes ahead of a step advanced in this frame.
    while (!events_.empty()) {
        const BinaryTutorialEvent event = std::move(events_.front());
        events_.pop_front();
        stepEvent_.Invoke(event);
    }
}

void TutorialSnapshotSystem::StartInstance(const TutorialInstance& first) {
    const TutorialInstance instance{.index = first.index, .currentTrigger = first.currentTrigger};
    const Engine::Entity entity = Commands().Create();
    Commands().Add(entity, instance);
    Capture(instance.GetCurrentTriggerEvent().type);
    PlayPreviousTutorialsTriggersIfReconnected(instance);
}

void TutorialSnapshotSystem::PlayPreviousTutorialsTriggersIfReconnected(const TutorialInstance& first) {
    const size_t k = first.currentTrigger;
    // At step 0 nothing has fired yet, and a step at or past the end of the script has no valid
    // place to look back from.
    if (k < 1 || k >= EventCount(first.index)) return;
    events_.push_back(first.GetPreviousCurrentTriggerEventByIndex(static_cast<uint8_t>(k - 1)));
    // The latest run of one kind of each pair is replayed, one capture an event of it.
    for (const auto pair : {IsCardsKind, IsSkillsKind}) {
        std::vector<TutorialEvent> met;
        // The condition decrements before the body runs, so the walk starts at k - 2 and goes back
        // to 0. With k = 4, event 3 was queued above and events 2, 1 and 0 are examined here.
        for (size_t i = k - 1; i-- > 0;) {
            const TutorialEvent kind = first.GetPreviousCurrentTriggerEventByIndex(static_cast<uint8_t>(i)).type;
            if (!pair(kind)) continue;
            const bool opposed =
                std::ranges::any_of(met, [kind](TutorialEvent earlier) { return Opposes(kind, earlier); });
            // Opposed kinds are remembered too, which ends the run for good. For Unblock, Block,
            // Unblock the walk back captures the last one, finds Block opposed, and then finds the
            // first Unblock opposed by that Block; without this it would be captured as well.
            met.push_back(kind);
            if (!opposed) Capture(kind);
        }
    }
}

void TutorialSnapshotSystem::AdvanceInstance() {
    Engine::World& world = this->world();
    const Engine::Entity tutorialEntity = world.GetSingletonEntity<TutorialInstance>();
    // Every snapshot of the frame is compared with this one copy, as the instance in the world
    // changes only when the commands play back.
    const TutorialInstance copy = world.Get<TutorialInstance>(tutorialEntity);
    bool advanced = false;
    world.With<TutorialSnapshot>().Each([&](Engine::Entity entity, TutorialSnapshot& snapshot) {
        // The cast wraps the difference to 0..255, so a trigger of 0 after 255 is still one step
        // ahead. A snapshot two steps behind gives 254 and is left waiting.
        const auto step = static_cast<uint8_t>(snapshot.instance.currentTrigger - copy.currentTrigger);
        if (step == 0 || (step == 1 && advanced)) {
            // A repeat, or a second advance of this frame from the same step.
            Commands().Destroy(entity);
            return;
        }
        if (step != 1) return;  // early or late: examined again on later frames
        advanced = true;
        Commands().Set(tutorialEntity, snapshot.instance);
        // The event that fired belongs to the step being left, so it is read from the copy and not
        // from the new snapshot.
        const BinaryTutorialEvent fired = copy.GetCurrentTriggerEvent();
        Capture(fired.type);
        events_.push_back(fired);
        Commands().Destroy(entity);
    });
}

void TutorialSnapshotSystem::Capture(TutorialEvent kind) {
    const Engine::Entity entity = Commands().Create();
    Commands().Add(entity, EventCaptureInstance{._event = kind});
}

void TutorialResultSystem::OnCreate() {
    RequireForUpdate(world().With<BattleInstance>());
    RequireForUpdate(world().With<TutorialInstance>());
}

// OnCreate requires both records, so front() and the singleton lookup have an entity to return.
// Once they are destroyed the requirements fail, and the system rests until another tutorial
// battle.
void TutorialResultSystem::OnUpdate() {
    Engine::World& world = this->world();
    const Engine::Entity battle = world.With<BattleInstance>().Entities().front();
    if (world.Get<BattleInstance>(battle).status != Database::BattleInstanceStatus::Result) return;
    world.Destroy(world.GetSingletonEntity<TutorialInstance>());
    world.Destroy(battle);
}

WhatToDo WhatToDoOf(TutorialEvent kind) {
    switch (kind) {
        case TutorialEvent::BlockCards: return WhatToDo::BlockCards;
        case TutorialEvent::UnblockCards: return WhatToDo::UnblockCards;
        case TutorialEvent::BlockSkills: return WhatToDo::BlockSkills;
        case TutorialEvent::UnblockSkills: return WhatToDo::UnblockSkills;
        case TutorialEvent::UnblockSkill_1: return WhatToDo::UnblockSkill_1;
        case TutorialEvent::UnblockSkill_2: return WhatToDo::UnblockSkill_2;
        default: return WhatToDo::Nothing;
    }
}

void BlockCardsAndSkillsSystem::OnCreate() {
    RequireForUpdate(world().With<BattleInstance>());
    RequireForUpdate(world().With<TutorialInstance>());
}

void BlockCardsAndSkillsSystem::OnUpdate() {
    // Cleared on every update, so a frame without captures leaves an empty list and not the values
    // of the frame before.
    actions_.clear();
    world().With<EventCaptureInstance>().Each([&](Engine::Entity entity, EventCaptureInstance& capture) {
        const WhatToDo action = WhatToDoOf(capture._event);
        // Captures of other kinds stay in the world, untouched by this system.
        if (action == WhatToDo::Nothing) return;
        actions_.push_back(action);
        Commands().Destroy(entity);
    });
}

void RegisterTutorialSystems(SystemTypeList& types) {
    types.push_back(SystemTypeOf<TutorialSnapshotSystem>());
    types.push_back(SystemTypeOf<TutorialResultSystem>());
    types.push_back(SystemTypeOf<BlockCardsAndSkillsSystem>());
    types.push_back(SystemTypeOf<TutorialMessageSpawnSystem>());
}

}  // namespace Tarvex::Client
