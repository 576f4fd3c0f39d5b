/*
 * Renders models into small pictures with clear backgrounds and checks how they are framed. The
 * tests go from a finished picture, through the camera that a model's bounds lead to, up to a list
 * in YAML that becomes named sprites of the user interface. Models are simple boxes held in
 * memory, so expected rows, columns and distances can be worked out by hand. Framing is measured
 * by scanning the picture for opaque pixels.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/core/content_node.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/portrait.h"
#include "engine/render/portrait_sprites.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_system.h"

#include "tests/support/memory_content.h"

namespace Tarvex::Engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using Tarvex::Testing::MemoryContent;

/// A team-coloured post 1.8 tall: what a unit's portrait must frame.
constexpr std::string_view kPost = "parts: {root: [{box: {at: [0, 0.9, 0], size: [0.3, 1.8, 0.1]}, paint: team}]}\n";

/// The rows of the picture that hold something opaque, top and bottom.
std::pair<int, int> OpaqueRows(const Image& image) {
    // Both start beyond the picture, so the first opaque pixel sets them. A picture with nothing
    // opaque returns {height, -1}, which the fill check then rejects as -1.
    int top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y).a < 0.5f) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {top, bottom};
}

// The fixture keeps its content in memory and lets tests add to it after the graphics are built.
// Later entries are found because they are looked up when a model is asked for. The graphics are
// declared last, since they take the members above them.
class Portraits : public testing::Test {
protected:
    VirtualClock clock;
    Runtime runtime{clock};
    Display display{DisplaySettings{.size = {64, 64}, .vsync = false}};
    MemoryContent content{{{"models/post", std::string(kPost)},
                           {"models/pebble", "parts: {root: [{box: {at: [0, 0.1, 0], size: 0.2}, paint: white}]}\n"}}};
    Graphics graphics{runtime, display, content};
};

TEST_F(Portraits, FilmTheModelInTheTeamColourOnAClearGround) {
    PortraitShot shot;
    shot.size = {120, 140};
    // Without a turn the post shows its broad side squarely, which keeps its edges predictable.
    shot.turn = 0;
    const Image picture = RenderPortrait(graphics, "post", shot);
    ASSERT_EQ(picture.Size(), glm::ivec2(120, 140));

    EXPECT_EQ(picture.At(2, 2).a, 0) << "the corners stay clear for the card beneath";
    EXPECT_EQ(picture.At(117, 137).a, 0);
    const Color middle = picture.At(60, 70);
    EXPECT_EQ(middle.a, 1);
    EXPECT_GT(middle.b, middle.r + 0.3f) << "the own team's blue, lit";

    // It fills about `fill` of the height, with its aim point a little above the middle of the picture.
    const auto [top, bottom] = OpaqueRows(picture);
    // Both rows belong to the figure, hence the + 1: rows 10 to 121 are 112 rows, or 0.8 of 140.
    const float filled = static_cast<float>(bottom - top + 1) / 140.f;
    EXPECT_NEAR(filled, shot.fill, 0.06f);
    // The aim is a fraction of the figure's height from its feet, and the camera centres on it.
    // With an aim of 0.55 and 0.8 filled, the figure's middle would lie at 70 + 0.05 * 0.8 * 140 =
    // 75.6, a little below the picture's.
    EXPECT_NEAR((top + bottom) / 2.f, 70 + (shot.aim - 0.5f) * filled * 140, 6);
}

TEST_F(Portraits, SeveralModelsMakeOneFigureFramedWhole) {
    content.Add("models/left", "parts: {root: [{box: {at: [-1, 0.9, 0], size: [0.3, 1.8, 0.1]}, paint: team}]}\n");
    PortraitShot shot;
    shot.size = {140, 120};
    shot.turn = 0;
    const std::vector<std::string> both{"post", "left"};
    const Image picture = RenderPortrait(graphics, both, shot);
    // Rows 60 across: the post right of the middle, the other one to its left, both inside the picture.
    std::vector<int> opaque;
    for (int x = 0; x < picture.width; ++x) {
        if (picture.At(x, 60).a == 1) opaque.push_back(x);
    }
    ASSERT_FALSE(opaque.empty());
    // An opaque pixel in the first or last column would mean that the figure is cut off.
    EXPECT_GT(opaque.front(), 0);
    EXPECT_LT(opaque.back(), picture.width - 1);
    EXPECT_LT(opaque.front(), 60) << "the left one";
    EXPECT_GT(opaque.back(), 80) << "the post";
    EXPECT_THROW(RenderPortrait(graphics, std::vector<std::string>{}, shot), std::invalid_argument);
}

TEST_F(Portraits, TheCameraKeepsToThePortraitDistances) {
    const PortraitShot shot;
    const auto distance = [&](const Bounds& bounds) {
        const CameraView camera = PortraitCamera(bounds, shot);
        EXPECT_EQ(camera.fieldOfView, 22);
        // The y of a unit forward vector is minus the sine of the pitch, so the arcsine gives the
        // angle back.
        EXPECT_NEAR(glm::degrees(std::asin(-camera.Forward().y)), 6, 1e-3f) << "pitched down";
        const Vec3 aim{bounds.Centre().x, bounds.min.y + shot.aim * (bounds.max.y - bounds.min.y), bounds.Centre().z};
        return glm::distance(camera.position, aim);
    };
    EXPECT_NEAR(distance({Vec3(-0.1f, 0, -0.1f), Vec3(0.1f, 0.2f, 0.1f)}), 5, 1e-4f) << "a pebble: no nearer than 5";
    // At 22 degrees of view, six units of height would need over 15 units of distance to fit. The
    // limit wins over showing the whole shape.
    EXPECT_NEAR(distance({Vec3(-3, 0, -3), Vec3(3, 6, 3)}), 7, 1e-4f) << "a tower: no farther than 7";
    const float unit = distance({Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 1.8f, 0.5f)});
    EXPECT_GT(unit, 5);
    EXPECT_LT(unit, 7);
}

TEST_F(Portraits, ScenerySetsItsOwnPitchAndScale) {
    PortraitShot shot;
    shot.pitch = 40;
    const Bounds island{Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0.4f, 0.5f)};
    EXPECT_NEAR(glm::degrees(std::asin(-PortraitCamera(island, shot).Forward().y)), 40, 1e-3f);

    const auto opaque = [&](float scale) {
        // A fresh shot, so the pitch of 40 set above does not carry over.
        PortraitShot each;
        each.size = {32, 40};
        each.scale = scale;
        const Image picture = RenderPortrait(graphics, "post", each);
        int count = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) count += picture.At(x, y).a > 0 ? 1 : 0;
        }
        return count;
    };
    // The distance stops at the nearest; a model scaled below that fills less of the picture.
    EXPECT_LT(opaque(0.1f), opaque(1) / 4);
}

TEST_F(Portraits, TheListBecomesSpritesAndItsMistakesNameTheLine) {
    UiSystem ui(runtime);
    // The three entries cover the defaults, settings of their own and a figure of several models.
    content.Add(
        "portraits",
        "size: [32, 40]\nportraits:\n  portraits/Post: {model: post}\n  portraits/Pebble: {model: pebble, turn: 10, "
        "fill: 0.5}\n  portraits/Both: {model: [post, pebble]}\n");
    EXPECT_EQ(LoadPortraits(ui, graphics, content, "portraits"), 3u);
    EXPECT_TRUE(ui.FindSprite("portraits/Both"));
    const UiSprite* post = ui.FindSprite("portraits/Post");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->frame.size, Vec2(32, 40));
    ASSERT_TRUE(post->texture);
    EXPECT_EQ(post->texture->Size(), glm::ivec2(32, 40));

    // The list with the ghost stands here twice, once for the place the message must name and once
    // for the reason. The faulty portrait is on the third line of its text.
    const std::vector<std::pair<std::string, std::string>> broken{
        {"size: [32, 40]\nportraits:\n  portraits/Ghost: {model: ghost}\n", "portraits.yaml:3"},
        {"size: [32, 40]\nportraits:\n  portraits/Ghost: {model: ghost}\n", "no content models/ghost"},
        {"size: [0, 40]\nportraits: {}\n", "1 to 1024 pixels"},
        {"size: [32, 40]\nportraits:\n  portraits/Post: {model: post, fill: 0}\n", "fill"},
        {"size: [32, 40]\nportraits:\n  portraits/Post: {model: post, pitch: 91}\n", "pitch is degrees down"},
        {"size: [32, 40]\nportraits:\n  portraits/Post: {model: post, scale: 0}\n", "scale is above 0"},
        {"size: [32, 40]\nportraits:\n  portraits/Post: {model: post, colour: red}\n", "colour"},
        {"size: [32, 40]\nportraits:\n  portraits/Post: {model: []}\n", "names no model"},
        {"size: [32, 40]\nportraits:\n  portraits/Two: {model: [post, ghost]}\n", "no content models/ghost"},
    };
    for (const auto& [text, expected] : broken) {
        // Adding under a name already in use replaces the text, so each round reads its own broken
        // list.
        content.Add("portraits", text);
        EXPECT_THAT([&] { LoadPortraits(ui, graphics, content, "portraits"); },
                    ThrowsMessage<ContentError>(HasSubstr(expected)))
            << text;
    }
}

}  // namespace
}  // namespace Tarvex::Engine
