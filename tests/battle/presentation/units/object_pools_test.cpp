/*
 * Checks a pool of scene objects kept by template name. A copy is free while it is inactive:
 * GetObject only finds it, and the caller takes it by activating it. When every copy is taken the
 * pool grows, and Back or a reset makes copies free again.
 */
#include <gmock/gmock.h>

#include "battle/presentation/units/object_pools.h"
#include "battle/presentation/units/unit_links.h"
#include "engine/scene/object.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

// Counts the calls, so the test sees that the reset reached the panel exactly once.
class PanelProbe : public Engine::Behaviour, public Client::UnitHealthPanel {
public:
    void Delete() override { ++deleted; }
    int deleted = 0;
};

class ObjectPoolsTest : public BattleWorldFixture {
protected:
    ObjectPoolsTest() {
        Engine::Object& root = scene.CreateObject("Pools");
        effects = &root.CreateChild("Effects").Add<Client::ObjectsPool>();
        prefab = &scene.CreateObject("Spark");
        prefab->SetActive(false);
        // One copy is made up front from an inactive template.
        effects->Init({{.amountToPool = 1, .prefab = Engine::Ref<Engine::Object>(*prefab)}});
    }

    Client::ObjectsPool* effects;
    Engine::Object* prefab;
};

TEST_F(ObjectPoolsTest, AnEffectPoolHandsOutFreeCopiesAndGrowsByOneWhenAllAreTaken) {
    Engine::Object* first = effects->GetObject("Spark");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), &effects->object());
    EXPECT_EQ(effects->GetObject("Spark"), first) << "a free copy is handed out until its user activates it";
    first->SetActive(true);
    Engine::Object* second = effects->GetObject("Spark");
    ASSERT_NE(second, nullptr);
    second->SetActive(true);
    // Both copies are active by now, so this call has to make another: one from Init and two by
    // growth give the three counted below.
    EXPECT_NE(effects->GetObject("Spark"), nullptr);
    EXPECT_EQ(effects->pooledObjects["Spark"].size(), 3u);

    // Giving a copy back makes it free again.
    first->Get<Client::BackToPool>()->Back();
    EXPECT_EQ(effects->GetObject("Spark"), first);
}

TEST_F(ObjectPoolsTest, AnUnknownNameGivesNothingAndTheResetsReachEveryObject) {
    EXPECT_EQ(effects->GetObject("Nothing"), nullptr);
    // Looks with count because operator[] would itself add an empty list under the name.
    EXPECT_EQ(effects->pooledObjects.count("Nothing"), 0u);

    Engine::Object* copy = effects->GetObject("Spark");
    copy->SetActive(true);
    PanelProbe& panel = copy->Add<PanelProbe>();
    effects->DisableHpBars();
    EXPECT_EQ(panel.deleted, 1);
    effects->DisableAllPulledObjects();
    EXPECT_FALSE(copy->activeSelf());

    // After clearing, even a known name gives null, so a pool has to be initialised again before
    // further use.
    effects->ClearPool();
    EXPECT_TRUE(effects->pooledObjects.empty());
    EXPECT_EQ(effects->GetObject("Spark"), nullptr) << "the templates went with the pool";
}

}  // namespace
}  // namespace Tarvex::Testing
