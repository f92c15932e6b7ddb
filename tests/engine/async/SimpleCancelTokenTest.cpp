/*
 * Checks that a cancel token begins uncancelled and that a second cancel leaves it cancelled.
 */
#include <gtest/gtest.h>

#include "engine/async/SimpleCancelToken.h"

namespace {

TEST(SimpleCancelToken, StaysCancelled) {
    engine::SimpleCancelToken token;
    EXPECT_FALSE(token.IsCancelled());
    token.Cancel();
    token.Cancel();
    EXPECT_TRUE(token.IsCancelled());
}

}  // namespace
