/*
 * Pins four physics layer constants to their exact text, so an altered space or spelling fails
 * here.
 */
#include <gtest/gtest.h>

#include "game/helpers/PhysicsLayers.h"

TEST(PhysicsLayers, NamesMatchTheAuthoredLayers) {
    EXPECT_EQ(game::PhysicsLayers::DeadPlayerFase1, "Dead Player Fase 1");
    EXPECT_EQ(game::PhysicsLayers::DeadPlayerFase2, "Dead Player Fase 2");
    EXPECT_EQ(game::PhysicsLayers::ThrowableIgnorePlayer, "Throwable Ignore Player");
    EXPECT_EQ(game::PhysicsLayers::Ground, "Ground");
}
