#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/display.h"
#include "engine/render/renderer.h"

namespace Tarvex::Engine {

/// An offscreen display and a renderer, shared by the tests of one suite, and a small target to draw into.
class GpuTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<Display>(DisplaySettings{.size = {160, 120}, .vsync = false});
        renderer_ = std::make_unique<Renderer>(*display_);
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        display_.reset();
    }
    void SetUp() override {
        target = std::make_unique<RenderTarget>(glm::ivec2(64, 64));
        renderer().BeginFrame();
    }
    void TearDown() override { target.reset(); }

    static Display& display() { return *display_; }
    static Renderer& renderer() { return *renderer_; }
    static const ShaderLibrary& shaders() { return renderer_->Shaders(); }

    /// A camera five units in front of the origin, looking at it.
    static CameraView FrontCamera() {
        CameraView camera;
        camera.position = {0, 0, -5};
        camera.fieldOfView = 40;
        camera.clearColor = Color::Black();
        return camera;
    }

    std::unique_ptr<RenderTarget> target;

private:
    static inline std::unique_ptr<Display> display_;
    static inline std::unique_ptr<Renderer> renderer_;
};

}  // namespace Tarvex::Engine
