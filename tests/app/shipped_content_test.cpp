/*
 * Loads the project's content folder and runs the catalogue check with the behaviours that
 * RegisterAll adds, so a single problem in the returned list fails the test and is printed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app/register_all.h"
#include "engine/core/build_info.h"
#include "engine/scene/catalogue.h"

namespace Tarvex::App {
namespace {

TEST(ShippedContent, EverySceneAndTemplateLoadsStrictlyWithTheGamesBehaviours) {
    const Engine::Catalogue catalogue = Engine::Catalogue::Load(Engine::ProjectFolder() / "content");
    EXPECT_THAT(Engine::CheckCatalogue(catalogue, [](Engine::Registry& registry) { RegisterAll(registry); }),
                testing::IsEmpty());
}

}  // namespace
}  // namespace Tarvex::App
