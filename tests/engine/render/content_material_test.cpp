/*
 * Checks that a material written in a content file builds on a built-in one, is shared by its name
 * and reaches a renderer by that name.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/content_node.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "tests/support/memory_content.h"

namespace Tarvex::Engine {
namespace {

using Tarvex::Testing::MemoryContent;

TEST(ContentMaterials, ANamedMaterialStartsFromABuiltInOneAndAMistakeNamesItsFile) {
    Display display({.size = {64, 64}, .vsync = false});
    VirtualClock clock;
    Runtime runtime(clock);
    MemoryContent content;
    content.Add("materials/struck", "shader: lit\nflash: \"#FFFFFF80\"\ngrey: 0.25\n");
    content.Add("materials/wrong", "shader: nothing\n");
    Graphics graphics(runtime, display, content);

    // Kept as a reference so that the address can be compared after other materials have been
    // looked up.
    const auto& struck = graphics.SharedMaterial("struck");
    EXPECT_EQ(struck->GetShader(), graphics.SharedMaterial("lit")->GetShader());
    // The last two digits of "#FFFFFF80" are the alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_FLOAT_EQ(struck->GetColor("flash").a, 128 / 255.f);
    EXPECT_FLOAT_EQ(struck->GetFloat("grey"), 0.25f);
    EXPECT_EQ(&graphics.SharedMaterial("struck"), &struck) << "one shared material a name";
    EXPECT_FLOAT_EQ(graphics.SharedMaterial("lit")->GetFloat("grey"), 0) << "the built-in one is not changed";
    EXPECT_THAT([&] { graphics.SharedMaterial("wrong"); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("wrong.yaml")));
    EXPECT_THROW(graphics.SharedMaterial("missing"), std::invalid_argument);

    // A renderer told a new name draws with that material from then on.
    MeshRenderer& renderer = runtime.CreateScene("Test").CreateObject("Unit").Add<MeshRenderer>();
    renderer.SetMaterialName("struck");
    EXPECT_EQ(renderer.sharedMaterial(), struck);
    renderer.SetMaterialName("lit");
    EXPECT_EQ(renderer.sharedMaterial(), graphics.SharedMaterial("lit"));
}

}  // namespace
}  // namespace Tarvex::Engine
