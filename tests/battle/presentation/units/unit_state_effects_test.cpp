/*
 * Runs unit behaviours in a battle world and checks what they leave visible: the mesh of a
 * stealthed unit, and an impact object that must not carry over when the unit is switched off and
 * on. Each test adds the battle, posts minion snapshots and runs two world frames, because a
 * minion has to exist before an object can be bound to it. After binding, `Frames` drives the
 * entity systems and the object behaviours in turn.
 */
#include <gmock/gmock.h>

#include "battle/presentation/field/entity_proxy_behaviour.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/skill_stealth_system.h"
#include "battle/presentation/units/unit_links.h"
#include "battle/presentation/units/unit_state_effects.h"
#include "data/database/records.h"
#include "engine/ecs/world.h"
#include "engine/scene/object.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::AssasinBehaviour;
using Database::EffectData;
using Database::MinionState;

class UnitStateEffectsTest : public BattleWorldFixture {
protected:
    /// A unit on `index`, bound to a new object with a body, carrying `T`.
    template <class T>
    T& BoundUnit(uint8_t index, bool enemy = false) {
        Engine::Object& object = scene.CreateObject("Unit" + std::to_string(index));
        Engine::Object& body = object.CreateChild("Geometry");
        auto& driver = object.Add<Client::MinionInitBehaviour>();
        driver.isEnemy = enemy;
        auto& part = object.Add<T>();
        if constexpr (std::is_same_v<T, AssasinBehaviour>) part.meshes = {Engine::Ref<Engine::Object>(body)};
        // Needs a minion that is already there: `front()` has no meaning on an empty list, so the
        // snapshot and the frames that turn it into a minion come before this call.
        const Engine::Entity entity = MinionsOf(index).front();
        // The binding goes both ways: the proxy leads from the object to its entity, and the link
        // leads from the entity to the object.
        object.Add<Client::EntityProxyBehaviour>().Entity = entity;
        Client::LinkObject(*world, entity, object);
        return part;
    }
    /// Frames of the entity systems and of the objects' behaviours.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            // The entities go first, so the behaviours stepped next see the state of this frame.
            // Each frame is worth 16 ms.
            FrameAt(Now() + 16);
            runtime.Step(false);
        }
    }
};

// More than the sixteen that a fixed table would hold hide at once; each hides once a period and shows again only
// when its stealth effect dies.
TEST_F(UnitStateEffectsTest, StealthHidesEachUnitOnceAndShowsItAgainWhileItsEffectDies) {
    AddBattle();
    constexpr uint8_t kUnits = 20;
    for (uint8_t index = 1; index <= kUnits; ++index) AddMinionSnapshot(index, 100);
    FrameAt(100);
    FrameAt(116);
    std::vector<AssasinBehaviour*> views;
    for (uint8_t index = 1; index <= kUnits; ++index) views.push_back(&BoundUnit<AssasinBehaviour>(index, true));
    std::vector<Engine::Entity> effects;
    // An effect names its unit by the minion's index, not by its entity, so effect 5 belongs to
    // the unit bound on index 5.
    for (uint8_t index = 1; index <= kUnits; ++index)
        effects.push_back(world->Create(EffectData{.source = index}, Database::EffectStealth{}));
    Frames(3);
    auto* stealth = world->GetExistingSystem<Client::SkillStealthSystem>();
    ASSERT_NE(stealth, nullptr);
    EXPECT_EQ(stealth->hidden().size(), kUnits);
    for (AssasinBehaviour* view : views) {
        EXPECT_TRUE(view->hidden());
        EXPECT_FALSE(view->meshes.front()->activeSelf()) << "gone from the enemy's sight";
    }
    // The effects die 500 ms from now, and the 40 frames after this cover 640 ms, enough to pass
    // the expiry.
    for (const Engine::Entity effect : effects) world->Add(effect, Database::StateDeath{.expire = Now() + 500});
    Frames(40);
    EXPECT_TRUE(stealth->hidden().empty());
    for (AssasinBehaviour* view : views) {
        EXPECT_FALSE(view->hidden());
        EXPECT_TRUE(view->meshes.front()->activeSelf()) << "back";
    }
}

TEST_F(UnitStateEffectsTest, AnUnhideWithoutAHideDoesNothingAndAnOwnAssassinStaysInSight) {
    AddBattle();
    AddMinionSnapshot(1, 100);
    FrameAt(100);
    FrameAt(116);
    AssasinBehaviour& own = BoundUnit<AssasinBehaviour>(1, false);
    // Nothing was hidden yet. If this started a reveal, `revealing` would be set on a unit that is
    // already in sight.
    own.Unhide();
    EXPECT_FALSE(own.revealing);
    own.Hide();
    Frames(2);
    EXPECT_TRUE(own.hidden());
    EXPECT_TRUE(own.meshes.front()->activeSelf()) << "its own side still sees it, as a ghost";
    own.object().SetActive(false);
    EXPECT_FALSE(own.hiding) << "a pooled unit's next life starts in sight";
}

TEST_F(UnitStateEffectsTest, TheCentaursImpactIsPutAwayWithTheUnit) {
    Database::MinionData minion;
    minion.state = MinionState::Skill2;
    AddBattle();
    AddMinionSnapshot(1, 100, minion);
    FrameAt(100);
    FrameAt(116);
    auto& centaur = BoundUnit<Client::CentaurRacingScript>(1);
    centaur.HITCentaurBoomEffect = Engine::Ref<Engine::Object>(centaur.object().CreateChild("Boom"));
    // Starts switched off, so that finding it active later can only be the script's work.
    centaur.HITCentaurBoomEffect->SetActive(false);
    Frames(2);
    EXPECT_TRUE(centaur.HITCentaurBoomEffect->activeSelf()) << "the impact shows with Skill2";
    centaur.object().SetActive(false);
    // No frame runs between the two switches and the check. The minion is still in Skill2, so a
    // further frame could show the impact again and hide what the deactivation did.
    centaur.object().SetActive(true);
    EXPECT_FALSE(centaur.HITCentaurBoomEffect->activeSelf()) << "and does not carry over into the next life";
}

}  // namespace
}  // namespace Tarvex::Testing
