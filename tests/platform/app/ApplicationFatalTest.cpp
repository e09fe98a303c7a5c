// A fatal error is the run's that reported it: a later run in the same process starts clean.
#include "platform/app/Application.h"
#include "platform/app/Harness.h"

#include <gtest/gtest.h>

TEST(ApplicationFatal, AFreshHarnessForgetsTheFatalErrorOfAnEarlierRun) {
    platform::Application::ReportFatal("the game data could not be read");
    ASSERT_TRUE(platform::Application::HasFatal());
    platform::Harness harness;
    EXPECT_FALSE(platform::Application::HasFatal());
    EXPECT_TRUE(platform::Application::FatalMessage().empty());
}
