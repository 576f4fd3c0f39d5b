/*
 * Checks how CameraView converts between world, screen and viewport points and builds rays, on a
 * screen of 1280 by 720. A screen point keeps its depth in front of the camera as z, and that is
 * what lets ScreenToWorld find the way back.
 */
#include <gmock/gmock.h>

#include "engine/render/camera_view.h"

namespace Tarvex::Engine {
namespace {

constexpr Vec2 kScreen{1280, 720};

// Stands off the origin and is turned about two axes, so a swapped axis or sign cannot cancel out
// unnoticed.
CameraView Camera(Projection projection) {
    CameraView camera;
    camera.projection = projection;
    camera.position = {1, 8, -20};
    camera.rotation = FromEuler({20, 10, 0});
    camera.fieldOfView = 24;
    camera.orthographicSize = 6;
    return camera;
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(CameraView, ScreenIsLeftHandedWithItsOriginLowerLeft) {
    CameraView camera;
    camera.position = {0, 0, 0};
    ExpectNear(camera.WorldToScreen({0, 0, 10}, kScreen), {640, 360, 10});
    const Vec3 rightAndUp = camera.WorldToScreen({1, 1, 10}, kScreen);
    EXPECT_GT(rightAndUp.x, 640);
    EXPECT_GT(rightAndUp.y, 360);
    EXPECT_LT(camera.WorldToScreen({0, 0, -10}, kScreen).z, 0) << "behind the camera";

    // A turn of 90 degrees about y looks along +x.
    camera.rotation = FromEuler({0, 90, 0});
    ExpectNear(camera.WorldToScreen({10, 0, 0}, kScreen), {640, 360, 10});
}

TEST(CameraView, ConversionsRoundTripForBothProjections) {
    for (const Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        CameraView camera = Camera(projection);
        camera.viewport = {{0.25f, 0.f}, {1.f, 0.5f}};
        camera.shake = {0.2f, -0.1f, 0};
        for (const Vec3 world : {Vec3(0, 0, 0), Vec3(3, -1, 5), Vec3(-4, 2, -6)}) {
            const Vec3 screen = camera.WorldToScreen(world, kScreen);
            ExpectNear(camera.ScreenToWorld(screen, kScreen), world);
            const Vec3 viewport = camera.WorldToViewport(world, kScreen);
            ExpectNear(Vec3(camera.ViewportToScreen(Vec2(viewport), kScreen), viewport.z), screen, 1e-2f);
            // The tolerance is smaller because the result is a fraction: 1e-5 of the 960 pixels
            // this viewport is wide is about 0.01 pixel, the same as above.
            ExpectNear(Vec3(camera.ScreenToViewport(Vec2(screen), kScreen), screen.z), viewport, 1e-5f);

            // The ray through the point's pixel passes through the point.
            const Ray ray = camera.ScreenPointToRay(Vec2(screen), kScreen);
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
            // The dot product is the distance along the ray only because the direction has length
            // 1, as checked just before.
            const float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.At(along), world, 2e-3f);
        }
    }
}

TEST(CameraView, ViewportPlacesTheCameraInPartOfTheScreen) {
    CameraView camera;
    camera.position = {0, 0, 0};
    // These are the lowest and highest corners, not a corner and a size. Across, 0.5 to 1 of 1280
    // is 640 to 1280 with its middle at 960; upwards, 360 to 720 has its middle at 540.
    camera.viewport = {{0.5f, 0.5f}, {1, 1}};
    ExpectNear(camera.WorldToScreen({0, 0, 5}, kScreen), {960, 540, 5});
    EXPECT_EQ(camera.ScreenToViewport({640, 360}, kScreen), Vec2(0, 0));
}

TEST(CameraView, OrthographicRaysAreParallel) {
    const CameraView camera = Camera(Projection::Orthographic);
    const Ray a = camera.ScreenPointToRay({0, 0}, kScreen);
    const Ray b = camera.ScreenPointToRay({1280, 720}, kScreen);
    ExpectNear(a.direction, b.direction, 1e-5f);
    ExpectNear(a.direction, camera.Forward(), 1e-5f);
    // Half the height is the orthographic size.
    EXPECT_NEAR(glm::distance(a.origin, b.origin), glm::length(Vec2(12 * 1280.f / 720.f, 12)), 1e-3f);
}

}  // namespace
}  // namespace Tarvex::Engine
