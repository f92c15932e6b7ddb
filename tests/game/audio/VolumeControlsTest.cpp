/*
 * Drives the shipped volume panel through its own buttons and checks what each press leaves in the
 * data model, the preferences, the mixer and the lit steps. A test usually seeds the saved
 * volumes, calls Open to build the panel from its prefab, then clicks and reads the results back.
 * The two view pointers are null until Open has run, so nothing may touch them before it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoundWorld.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/VolumeControlView.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/feedback/IFeedbackObject.h"
#include "game/shared/SoundNames.h"

namespace {

using engine::AudioBus;

// The settings panel's volume controls, as shipped, on their own.
struct VolumeControls : sound_testing::SoundWorld {
    game::VolumeControlView* music = nullptr;
    game::VolumeControlView* effects = nullptr;

    void Open() {
        engine::ContentErrors problems;
        const engine::Prefab prefab = t.runtime.Content().LoadPrefab("prefabs/ui/VolumeControls", problems);
        ASSERT_TRUE(problems.empty()) << engine::FormatErrors(problems);
        engine::InstantiateOptions options;
        options.parent = &canvasObject.transform();
        engine::GameObject& root = container.InstantiatePrefab(prefab, options);
        // A view on any bus other than Music lands in the effects pointer, and a later view on the
        // same bus replaces an earlier one.
        for (auto* view : root.GetComponentsInChildren<game::VolumeControlView>()) {
            (view->bus == AudioBus::Music ? music : effects) = view;
        }
        ASSERT_TRUE(music && effects) << "one control for each";
        Frames(1);
    }

    static int LitSteps(const game::VolumeControlView& view) {
        int lit = 0;
        // A step counts as lit only when its colour equals the view's onColor exactly.
        for (const auto& step : view.steps) lit += step->Color() == view.onColor ? 1 : 0;
        return lit;
    }
    static std::string Shown(const game::VolumeControlView& view) { return view.valueText->GetText(); }
};

TEST_F(VolumeControls, ShowTheSavedVolumes) {
    dataModel->SetMusicVolume(0.6f);
    dataModel->SetEffectsVolume(0.f);
    // A failed ASSERT inside Open only returns from Open, so this wrapper ends the test before the
    // null views are used.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(music->Levels(), 5);
    EXPECT_EQ(LitSteps(*music), 3);
    EXPECT_EQ(Shown(*music), "60%");
    EXPECT_EQ(LitSteps(*effects), 0);
    EXPECT_EQ(Shown(*effects), "OFF");
    EXPECT_FALSE(effects->lowerButton->Interactable()) << "nothing below off";
    EXPECT_TRUE(effects->raiseButton->Interactable());
}

TEST_F(VolumeControls, EachPressStepsTheVolumeSavesItAndReachesTheMixer) {
    dataModel->SetMusicVolume(0.6f);
    ASSERT_NO_FATAL_FAILURE(Open());
    music->raiseButton->Click();
    EXPECT_FLOAT_EQ(dataModel->MusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(preferences.GetFloat("MusicVolume"), 0.8f) << "written to the preferences at once";
    EXPECT_FLOAT_EQ(audio.Volume(AudioBus::Music), 0.8f);
    EXPECT_EQ(Shown(*music), "80%");

    music->raiseButton->Click();
    music->raiseButton->Click();
    EXPECT_FLOAT_EQ(dataModel->MusicVolume(), 1.f) << "full is the top";
    EXPECT_FALSE(music->raiseButton->Interactable());

    // Seven presses are more than the five levels, so the volume reaches zero from any start and
    // the extra presses must not push it lower.
    for (int i = 0; i < 7; ++i) effects->lowerButton->Click();
    EXPECT_FLOAT_EQ(dataModel->EffectsVolume(), 0.f);
    // The fallback of -1 tells a stored zero from a key that was never written.
    EXPECT_FLOAT_EQ(preferences.GetFloat("EffectsVolume", -1.f), 0.f);
    EXPECT_EQ(Shown(*effects), "OFF");
    EXPECT_FLOAT_EQ(dataModel->MusicVolume(), 1.f) << "the other control is untouched";
}

TEST_F(VolumeControls, EffectsSwitchedOffSilenceTheGameAndTheButtonsOwnTaps) {
    dataModel->SetEffectsVolume(0.2f);
    ASSERT_NO_FATAL_FAILURE(Open());
    audio.ClearRecord();
    effects->lowerButton->Click();
    effects->raiseButton->Click();
    effects->lowerButton->Click();
    ASSERT_FLOAT_EQ(dataModel->EffectsVolume(), 0.f);
    // The three presses went 0.2 to 0, to 0.2, to 0. Clearing here drops whatever sounded while
    // the volume was up.
    audio.ClearRecord();
    music->raiseButton->Click();
    const struct Guard : game::IFeedbackObject {
    } guard;
    feedback->Feedback(&guard, engine::HapticType::HeavyImpact, game::FeedbackTypes::ComputerPlayerDies);
    EXPECT_TRUE(Effects().empty());
    EXPECT_GE(audio.TotalSilenced(), 1u);
}

TEST_F(VolumeControls, AnOddSavedValueShowsAsTheNearestStepAndOutOfRangeAsItsEnd) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // With five levels, 0.33 is 1.65 steps and lights 2, while 0.5 is 2.5 steps and lights 3.
    const std::pair<float, int> cases[] = {{0.33f, 2}, {0.5f, 3}, {-4.f, 0}, {9.f, 5}};
    for (const auto& [saved, lit] : cases) {
        dataModel->SetMusicVolume(saved);
        EXPECT_EQ(LitSteps(*music), lit) << saved;
    }
}

}  // namespace
