/*
 * Checks that the engine reports a name that is not empty.
 */
#include <gtest/gtest.h>

#include "engine/Version.h"

TEST(Version, HasName) { EXPECT_STRNE(engine::EngineName(), ""); }
