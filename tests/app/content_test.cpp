#include <gmock/gmock.h>

#include "app/app/game_host.h"
#include "app/app/register_all.h"
#include "engine/core/content_node.h"
#include "engine/scene/catalogue.h"

namespace Tarvex::App {
namespace {

/// What ships is what the game loads: every scene and template of the catalogue builds with every registered
/// class, strictly.
TEST(ShippedContent, EverySceneAndTemplateLoadsStrictly) {
    const Engine::Catalogue catalogue = Engine::Catalogue::Load(DefaultContentFolder());
    Engine::SetPalette(catalogue.Read("palette"));
    EXPECT_THAT(Engine::CheckCatalogue(catalogue, RegisterAll), testing::IsEmpty());
}

}  // namespace
}  // namespace Tarvex::App
