/*
 * Builds one busy scene at each quality level and checks that what is drawn matches the level's
 * profile, then checks the list of levels itself. SetUp picks the level before it creates the
 * scene and runs three frames, so the render queue, the particle count and the lighting are filled
 * in when the test body reads them. The level is static state that outlives a test, which is why
 * TearDown sets it back to 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "support/TestRuntime.h"

namespace {

using engine::QualitySettings;
using engine::vec3;

// A busy view at each quality level: forty shadows spread in front of the camera (nearest at
// z = 5), a spark system with room for two hundred particles that bursts them all at once, and
// a post volume with a vignette.
class QualityLevels : public testing::TestWithParam<int> {
  protected:
    testing_support::TestRuntime t;
    engine::Renderer renderer;
    engine::ParticleSystem* sparks = nullptr;

    void SetUp() override {
        ASSERT_TRUE(QualitySettings::SetQualityLevel(GetParam()));
        t.Create("Camera").AddComponent<engine::Camera>();
        for (int i = 0; i < 40; ++i) {
            auto& shadowed = t.Create("Shadowed " + std::to_string(i));
            // Five columns from x = -2 to 2, with z one further for each object, from 5 to 44. No
            // two share a depth, so the z of a drawn shadow tells which object it belongs to.
            shadowed.transform().SetPosition(
                {static_cast<float>(i % 5) - 2.f, 0.5f, 5.f + static_cast<float>(i)});
            shadowed.AddComponent<engine::BlobShadow>();
        }
        auto& burst = t.Create("Sparks");
        burst.transform().SetPosition({0.f, 1.f, 8.f});
        sparks = &burst.AddComponent<engine::ParticleSystem>();
        sparks->maxParticles = 200;
        sparks->rateOverTime = 0.f;
        sparks->startLifetime = 5.f;
        // The burst time falls within the first frame of 1/60 s, and the 5 s lifetime keeps all
        // particles alive through the three frames run below.
        sparks->bursts = {{0.01f, 200}};
        auto& volume = t.Create("Post").AddComponent<engine::PostProcessVolume>();
        volume.profile.vignette.enabled = true;
        volume.profile.vignette.intensity = 0.4f;
        t.Frames(3);
    }
    void TearDown() override { QualitySettings::SetQualityLevel(2); }

    int ShadowsDrawn() const {
        int quads = 0;
        // A shadow is a quad of two triangles, so six indices; a batch with 60 indices holds ten
        // shadows.
        for (const auto& batch : renderer.Queue().ShadowBatches())
            quads += static_cast<int>(batch.indexCount) / 6;
        return quads;
    }
    // The farthest shadow drawn.
    float FarthestShadow() const {
        // Reads the corners of the quads, so the result is the far edge of a shadow and not its
        // centre. With no quads it is 0.
        float farthest = 0.f;
        for (const auto& v : renderer.Queue().QuadVertices()) farthest = std::max(farthest, v.position.z);
        return farthest;
    }
};

TEST_P(QualityLevels, EachLevelDrawsWhatItsBudgetsAllow) {
    const engine::QualityProfile& level = QualitySettings::Current();
    EXPECT_EQ(ShadowsDrawn(), std::min(40, level.shadowBudget)) << level.name;
    // With a budget of 10 the kept shadows are centred at z = 5 to 14 and the limit is 15.6.
    // Spending the budget in another order would let in a shadow beyond it.
    EXPECT_LT(FarthestShadow(), 5.f + static_cast<float>(std::min(40, level.shadowBudget)) + 0.6f)
        << "the budget goes to the shadows nearest the camera";
    // The burst asks for the full 200, so the count shows the cap after scaling. The cast drops
    // fractions: a budget of 0.5 would leave 100.
    EXPECT_EQ(sparks->ParticleCount(), static_cast<int>(200 * level.particleBudget));
    const engine::FrameLighting& lighting = renderer.Lighting();
    EXPECT_EQ(lighting.postProcessing, level.postProcessing);
    // The volume switches the vignette on at every level, so only the level can have turned it off
    // here.
    EXPECT_EQ(lighting.post.vignette.enabled, level.postProcessing);
    EXPECT_FLOAT_EQ(lighting.renderScale, level.renderScale);
    EXPECT_EQ(lighting.antiAliasing, level.antiAliasing);
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityLevels, testing::Values(0, 1, 2),
                         [](const auto& info) { return QualitySettings::Names()[info.param]; });

TEST(QualityLevelList, CostsRiseFromLowestToHighest) {
    const auto& levels = QualitySettings::Levels();
    ASSERT_EQ(levels.size(), 3u);
    // Starts at 1 because each level is compared with the one before it. Anti-aliasing may stay
    // equal between neighbours; the other three must rise.
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GT(levels[i].renderScale, levels[i - 1].renderScale) << levels[i].name;
        EXPECT_GT(levels[i].shadowBudget, levels[i - 1].shadowBudget) << levels[i].name;
        EXPECT_GT(levels[i].particleBudget, levels[i - 1].particleBudget) << levels[i].name;
        EXPECT_GE(levels[i].antiAliasing, levels[i - 1].antiAliasing) << levels[i].name;
    }
    EXPECT_FALSE(levels.front().postProcessing);
    EXPECT_EQ(levels.back().renderScale, 1.f);
    EXPECT_FALSE(QualitySettings::SetQualityLevel(3));
    EXPECT_FALSE(QualitySettings::SetQualityLevel(-1));
    // The refused calls leave the level alone, and 2 is the value that the TearDown above puts
    // back.
    EXPECT_EQ(QualitySettings::QualityLevel(), 2);
}

}  // namespace
