/*
 * Puts a speech bubble over a unit on the battlefield. ShowMinionBubble looks the unit up with
 * FindBubbleUnit, instantiates the bubble template, and gives the unit to its FollowTargetRect and
 * the time to its BubbleLifetime.
 */
#include "tutorial/steps/minion_bubble.h"

#include "battle/presentation/effects/effect_lifetime_views.h"
#include "battle/presentation/units/unit_links.h"
#include "client/app/client_world.h"
#include "client/ui/layout_widgets.h"
#include "data/battle/minion_records.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "tutorial/messages/tutorial_message_behaviour.h"

namespace Tarvex::Client {

Engine::Object* FindBubbleUnit(Engine::World& world, uint16_t minionID, Database::BattlePlayerSide side) {
    Engine::Object* found = nullptr;
    world.With<SceneTransform, Database::MinionData, Database::EntityDatabase>().Each(
        [&](SceneTransform& bound, Database::MinionData& minion, Database::EntityDatabase& identity) {
            // Several units can share one design id, so the walk does not stop at a match: the
            // last one with a bound object wins, and a match without an object leaves the earlier
            // find in place.
            if (identity.db != minionID) return;
            if (side != Database::BattlePlayerSide::None && minion.side != side) return;
            if (bound.object) found = bound.object.Get();
        });
    return found;
}

void MinionBubble::Describe(Engine::Schema<MinionBubble>& s) {
    s.Field("tutorialMessage", &MinionBubble::tutorialMessage);
    s.Field("minionID", &MinionBubble::minionID);
    s.Field("minionSide", &MinionBubble::minionSide);
    s.Field("bubbleTime", &MinionBubble::bubbleTime);
    s.Field("heroMessagePrefab", &MinionBubble::heroMessagePrefab);
    s.Operation("ShowMinionBubble", &MinionBubble::ShowMinionBubble);
}

void MinionBubble::ShowMinionBubble() {
    ClientWorld* world = ClientWorld::Instance();
    Engine::Object* unit = world ? FindBubbleUnit(*world, minionID, minionSide) : nullptr;
    // Assigned on each call, so a failed search clears the unit of an earlier bubble instead of
    // keeping it.
    heroUnit_ = unit ? Engine::Ref<Engine::Object>(*unit) : Engine::Ref<Engine::Object>();
    // Without the unit the bubble still shows, following nothing.
    if (!unit) Engine::Log::Warning("the bubble of unit {} finds no such unit", minionID);
    // The bubble becomes a sibling of the message, not its child, so hiding the message does not
    // remove the bubble along with it.
    Engine::Object* parent = tutorialMessage ? tutorialMessage->object().parent() : object().parent();
    if (heroMessagePrefab.empty()) return;
    heroMessageInsance = runtime().templates().Instantiate(heroMessagePrefab, parent);
    if (!heroMessageInsance) return;
    // Inactive children are searched too, so both parts are found even if the template starts with
    // them switched off. Either may be missing.
    if (const auto follow = heroMessageInsance->GetInChildren<FollowTargetRect>(Engine::Inactive::Include))
        follow->target = heroUnit_;
    if (const auto lifetime = heroMessageInsance->GetInChildren<BubbleLifetime>(Engine::Inactive::Include)) {
        // Written before InitLifetime, so that the call finds this bubble's time and not the
        // template's.
        lifetime->Lifetime = static_cast<float>(bubbleTime);
        lifetime->InitLifetime();
    }
}

}  // namespace Tarvex::Client
