/*
 * Builds the touch mark from its template, places it at a screen point and checks where it is
 * drawn and that it is gone about a second later.
 */
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "engine/scene/object.h"
#include "tests/client/ui/client_ui_fixture.h"

namespace Tarvex::Client::Testing {
namespace {

using TouchMarkTest = ClientUiTest;

TEST_F(TouchMarkTest, TheMarkOfATouchShowsUnderTheFingerAndGoesByItself) {
    // Made as the message makes it: without a parent, the touch's screen point as its position.
    const Engine::Ref<Engine::Object> made = runtime.templates().Instantiate("tutorial/battle/touch_mark", nullptr);
    ASSERT_TRUE(made);
    made->transform().SetLocalPosition(Vec3(200, 150, 0));
    Run(0.1f);
    ui.LayoutNow();
    const Engine::Ref<Engine::Object> mark = made->Find("Mark");
    ASSERT_TRUE(mark && mark->activeInHierarchy());
    const std::optional<Rect> shown = ui.ScreenRect(*mark);
    ASSERT_TRUE(shown);
    // The middle of the two corners is compared, so the size of the mark does not matter: corners
    // (180, 130) and (220, 170) would give exactly (200, 150).
    EXPECT_LT(glm::distance((shown->min + shown->max) * 0.5f, Vec2(200, 150)), 2)
        << "centred under the finger: " << shown->min.x << "," << shown->min.y << " " << shown->max.x << ","
        << shown->max.y;
    Run(1);
    // The reference turns false once its object is destroyed; nothing in the test destroys it.
    EXPECT_FALSE(made) << "it removes itself";
}

}  // namespace
}  // namespace Tarvex::Client::Testing
