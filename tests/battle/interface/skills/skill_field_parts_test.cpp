#include <gmock/gmock.h>

#include "battle/interface/skills/arena_zones.h"
#include "battle/interface/skills/speed_up_arrow.h"
#include "client/app/client_world.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::ArenaZonesBehaviour;
using Client::SpeedUpSkilArrowController;

class SkillFieldPartsTest : public BattleWorldFixture {
protected:
    void Steps(int count) {
        for (int step = 0; step < count; ++step) runtime.Step(false);
    }
    Engine::Object& Zone(const char* name, float x, const char* tag) {
        Engine::Object& zone = scene.CreateObject(name);
        zone.SetTag(tag);
        zone.transform().SetPosition({x, 0, 0});
        zone.Add<Engine::BoxCollider>().size = {4, 0.1f, 4};
        return zone;
    }
};

// Straight under a point lies at most one ally quarter: it lights alone, other objects there do not count, and the
// battlefield's end takes the skill buttons' highlight requests along.
TEST_F(SkillFieldPartsTest, OneAllyQuarterLightsUnderAPointAndTheRequestsGoWithTheField) {
    Engine::Object& field = scene.CreateObject("Field");
    auto& zones = field.Add<ArenaZonesBehaviour>();
    Engine::Object& left = Zone("Left", -6, ArenaZonesBehaviour::kAllyZoneTag);
    Engine::Object& right = Zone("Right", 6, ArenaZonesBehaviour::kAllyZoneTag);
    Zone("Ground", 0, "Untagged").transform().SetPosition({0, -1, 0});

    zones.SetRegularPosition({-6, 0, 1});
    EXPECT_EQ(zones.HighLighted(), &left);
    zones.SetRegularPosition({6, 0, -1});
    EXPECT_EQ(zones.HighLighted(), &right) << "the other quarter takes over";
    zones.SetRegularPosition({0, 0, 0});
    EXPECT_EQ(zones.HighLighted(), nullptr) << "over plain ground nothing is lit";
    zones.HighlightAllyQuarter(&left);
    zones.UnlightAllyZone();
    EXPECT_EQ(zones.HighLighted(), nullptr);

    world->Create(Client::ArenaZoneHighlight{.allZone = true});
    world->Create(Client::ArenaZoneHighlight{});
    Engine::DestroyNow(field);
    EXPECT_TRUE(world->With<Client::ArenaZoneHighlight>().Entities().empty());
}

// The arrow pops up with its level's sprite; a new level while it shows hides it first and then shows the new one;
// hiding it ends with the image off.
TEST_F(SkillFieldPartsTest, TheSpeedUpArrowGoesThroughHiddenToChangeItsLevel) {
    Engine::Object& object = scene.CreateObject("Arrow");
    object.SetActive(false);
    auto& image = object.Add<Engine::UiImage>();
    auto& arrow = object.Add<SpeedUpSkilArrowController>();
    arrow.timeToShowUp = 0.5f;
    arrow.Arrow_1 = "one";
    arrow.Arrow_2 = "two";
    object.SetActive(true);
    EXPECT_FALSE(image.enabled());
    EXPECT_EQ(object.transform().localScale(), Vec3(0));

    arrow.ShowArrow(1);
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(image.sprite, "one");
    Steps(40);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1) << "back to its own scale after the punch";

    arrow.ShowArrow(2);
    EXPECT_EQ(image.sprite, "one") << "the first level hides before the second shows";
    Steps(40);
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(image.sprite, "two");
    Steps(40);
    arrow.HireArrow();
    Steps(40);
    EXPECT_FALSE(image.enabled());
    EXPECT_EQ(object.transform().localScale(), Vec3(0));
}

}  // namespace
}  // namespace Tarvex::Testing
