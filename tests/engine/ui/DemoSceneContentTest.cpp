#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "support/TestRuntime.h"

// The demo scene is content like any other: it must load without a problem
// even where no display exists to look at it.
TEST(DemoSceneContent, LoadsWithEveryPartOfTheLook) {
    testing_support::TestRuntime t;
    engine::RegisterRenderTypes(t.runtime.Types());
    engine::RegisterUiTypes(t.runtime.Types());
    auto load = t.runtime.Scenes().LoadSceneAsync("RenderDemo", engine::LoadSceneMode::Additive);
    t.Frames(2);
    ASSERT_TRUE(load->IsDone());
    ASSERT_FALSE(load->Failed()) << engine::FormatErrors(load->Errors());
    auto& scenes = t.runtime.Scenes();
    EXPECT_NE(scenes.FindObjectOfType<engine::Camera>(), nullptr);
    EXPECT_GE(scenes.FindObjectsOfType<engine::MeshRenderer>().size(), 8u);
    EXPECT_NE(scenes.FindObjectOfType<engine::ParticleSystem>(), nullptr);
    EXPECT_NE(scenes.FindObjectOfType<engine::Button>(), nullptr);
    EXPECT_EQ(scenes.FindObjectsOfType<engine::Text>().size(), 2u);
}
