/*
 * Opens a Display and checks its size, its resize event and the picture it captures, then the
 * error raised when no video driver can start.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/render/display.h"
#include "engine/render/render_error.h"
#include "engine/render/renderer.h"

namespace Tarvex::Engine {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST(Display, OpensOffscreenReportsResizesAndAllowsOneAtATime) {
    Display display({.size = {320, 200}, .vsync = false});
    EXPECT_TRUE(HasGlContext());
    EXPECT_EQ(display.Size(), glm::ivec2(320, 200));
    EXPECT_THAT([] { Display second; }, testing::ThrowsMessage<RenderError>(HasSubstr("open already")));

    Tracked listener;
    std::vector<glm::ivec2> sizes;
    display.Resized.Add(listener, [&](glm::ivec2 size) { sizes.push_back(size); });
    display.SetSize({400, 300});
    display.OnResized({400, 300});  // the platform's event for the same change
    EXPECT_EQ(display.Size(), glm::ivec2(400, 300));
    // SetSize and OnResized report the same size, and listeners hear of it once.
    EXPECT_EQ(sizes, std::vector{glm::ivec2(400, 300)});

    // The whole new size is drawn, offscreen too.
    Renderer renderer(display);
    CameraView camera;
    camera.clearColor = Color::FromRgb(0x4FF0C8);
    renderer.Render(DrawList(), camera);
    const Image shot = display.Capture();
    EXPECT_EQ(shot.Size(), glm::ivec2(400, 300));
    // Column 399 lies beyond the old width of 320, so it has the clear colour only if drawing
    // follows the new size.
    EXPECT_EQ(shot.At(399, 0), Color::FromRgb(0x4FF0C8));
    display.Present();
}

TEST(Display, NoVideoDriverIsOneLineNamingTheCause) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied, because the setenv below may invalidate the pointer from getenv.
    const std::string kept = before ? before : "";
    setenv("SDL_VIDEODRIVER", "missing", 1);
    std::string message;
    try {
        Display display;
    } catch (const RenderError& error) {
        message = error.what();
    }
    // Put back before the checks, so that displays opened later in this process do not meet the
    // missing driver.
    setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    EXPECT_THAT(message, StartsWith("no OpenGL ES 3.0 display: the video system did not start"));
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_FALSE(HasGlContext());
}

}  // namespace
}  // namespace Tarvex::Engine
