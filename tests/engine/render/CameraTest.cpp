/*
 * Checks the mapping between world points and screen pixels in both directions, and which camera
 * counts as the main one. The fixture builds a runtime, a renderer and a tilted camera before each
 * projection test, and a test that needs a plain pose resets it. The round-trip cases send a world
 * point to the screen and bring it back by two routes: a ray through the pixel, and the pixel
 * together with its depth. The main-camera tests build their own runtime so that they control
 * which cameras exist.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/PrintVectors.h"
#include "support/TestRuntime.h"

namespace {

using engine::Camera;
using engine::vec2;
using engine::vec3;

class CameraProjection : public testing::Test {
  protected:
    testing_support::TestRuntime t;
    engine::Renderer renderer;  // 1080 x 1920 screen
    Camera* camera = nullptr;

    void SetUp() override {
        auto& go = t.Create("Camera");
        go.transform().SetPosition({1.f, 2.f, -10.f});
        go.transform().SetEulerAngles({15.f, 20.f, 0.f});
        camera = &go.AddComponent<Camera>();
    }
};

TEST_F(CameraProjection, WorldAxesLandWhereAPlayerExpects) {
    auto& go = camera->gameObject();
    // From the origin without rotation the expected values can be read off: a point on the +Z axis
    // lands at half of 1080 x 1920, which is (540, 960), and its z is the distance 10.
    go.transform().SetPosition({0.f, 0.f, 0.f});
    go.transform().SetRotation(engine::kIdentity);
    const vec3 centre = camera->WorldToScreenPoint({0.f, 0.f, 10.f});
    EXPECT_NEAR(centre.x, 540.f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint({1.f, 0.f, 10.f}).x, 540.f) << "+X is right";
    EXPECT_GT(camera->WorldToScreenPoint({0.f, 1.f, 10.f}).y, 960.f) << "+Y is up, screen y grows upwards";
    EXPECT_LT(camera->WorldToScreenPoint({0.f, 0.f, -10.f}).z, 0.f) << "behind the camera";
}

TEST_F(CameraProjection, ScreenCentreRayIsTheViewDirection) {
    const engine::Ray ray = camera->ScreenPointToRay({540.f, 960.f});
    const vec3 forward = camera->transform().Forward();
    EXPECT_NEAR(glm::dot(ray.direction, forward), 1.f, 1e-5f);
    // The cross product with a unit vector is as long as the offset perpendicular to it, so near
    // zero means the ray starts on the camera's forward axis, at whatever distance along it.
    EXPECT_NEAR(glm::length(glm::cross(ray.origin - camera->transform().Position(), forward)), 0.f, 1e-3f);
}

class ScreenRoundTrip : public CameraProjection, public testing::WithParamInterface<vec3> {};

TEST_P(ScreenRoundTrip, RayThroughAProjectedPointPassesThroughIt) {
    const vec3 world = GetParam();
    const vec3 screen = camera->WorldToScreenPoint(world);
    const engine::Ray ray = camera->ScreenPointToRay(vec2(screen));
    // With a unit direction this is the distance along the ray to the point nearest to world, so
    // what is left between the two points is the ray's miss.
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_NEAR(glm::distance(ray.GetPoint(along), world), 0.f, 2e-3f);
    // Here screen.z matters: the depth picks one world point out of all those behind the same
    // pixel.
    EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(screen), world), 0.f, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Camera, ScreenRoundTrip,
                         testing::Values(vec3(0, 0, 5), vec3(3, 1, 12), vec3(-4, -2, 30), vec3(10, 6, 80),
                                         vec3(1.f, 2.5f, 0.5f)));

TEST(CameraMain, IsTheEnabledCameraWithTheHighestDepth) {
    testing_support::TestRuntime t;
    engine::Renderer renderer;
    auto& low = t.Create("Low").AddComponent<Camera>();
    auto& high = t.Create("High").AddComponent<Camera>();
    high.depth = 5;
    low.depth = 1;
    EXPECT_EQ(Camera::Main(), &high);
    high.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &low);
    low.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraMain, FoundWithoutARendererToo) {
    testing_support::TestRuntime t;
    auto& camera = t.Create("Camera").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &camera);
}

}  // namespace
