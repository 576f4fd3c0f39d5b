#include <gtest/gtest.h>

#include <string>

#include "engine/core/build_info.h"
#include "engine/core/content_node.h"
#include "engine/render/model.h"
#include "engine/scene/catalogue.h"

namespace Tarvex::Client {
namespace {

/// Every hero of the design data has a model of the size the menu stage and the battle expect: about 3.4 tall,
/// standing on the ground, within the triangle budget of a hero.
TEST(HeroModels, EachHeroStandsAboutThreeAndAHalfTallWithinItsBudget) {
    const Engine::Catalogue catalogue = Engine::Catalogue::Load(Engine::ProjectFolder() / "content");
    Engine::SetPalette(catalogue.Read("palette"));
    for (const std::string prefab : {"Rirudava", "ZuvAdu", "Dezaved", "Irva", "Sonnelon", "Meris", "Kelvara"}) {
        SCOPED_TRACE(prefab);
        const Engine::ModelData model = Engine::ReadModel(catalogue.Read("models/heroes/" + prefab), catalogue, prefab);
        const Engine::Bounds bounds = model.RestBounds();
        EXPECT_GE(model.mesh.TriangleCount(), 600u);
        EXPECT_LE(model.mesh.TriangleCount(), 900u);
        EXPECT_NEAR(bounds.min.y, 0.f, 0.1f);
        EXPECT_GE(bounds.max.y, 3.0f);
        EXPECT_LE(bounds.max.y, 4.2f);
    }
}

}  // namespace
}  // namespace Tarvex::Client
