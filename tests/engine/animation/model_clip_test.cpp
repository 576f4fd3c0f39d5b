/*
 * Plays a colour track on a mesh renderer and checks that the tint lands on the renderer's own
 * material and not on the one it shares with others. This needs a display and graphics besides the
 * usual animation fixture.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/animation/animation_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

/// With graphics open, as models need for their materials.
class ModelClipTest : public AnimationTest {
protected:
    // Must stay declared before the graphics, which are built from it; members are constructed in
    // order and destroyed in reverse.
    Display display{{.size = {32, 32}, .vsync = false}};
    Graphics graphics{runtime, display, files};
};

TEST_F(ModelClipTest, AColourTrackTintsAModelsOwnMaterial) {
    files.Add("animators/hit", R"(
states: {Hit: {clip: Flash}}
clips: {Flash: {length: 0.2, tracks: [{path: Body, property: color, keys: [[0, white], [0.2, red]]}]}}
)");
    Object& unit = scene.CreateObject("Unit");
    auto& body = unit.CreateChild("Body").Add<MeshRenderer>();
    const auto shared = graphics.SharedMaterial("lit");
    body.SetSharedMaterial(shared);
    unit.Add<Animator>().SetController("animators/hit");
    // Past the clip's 0.2 s, so the colour rests on the last key, red.
    Seconds(0.3f);
    EXPECT_EQ(body.material().GetColor("color"), Color::FromRgb(0xFF0000));
    EXPECT_NE(shared->GetColor("color"), Color::FromRgb(0xFF0000)) << "the shared material is left alone";
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
