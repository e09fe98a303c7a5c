/*
 * Pins the layer table that the masks are built from: names to numbers, numbers to names, and
 * names to bits. Lookups that fail give -1 or an empty string, and an unknown name adds no bit to
 * a mask but is logged.
 */
#include "platform/physics/LayerMask.h"

#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

TEST(LayerMask, TheGamesLayersHaveFixedNumbersBothWays) {
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {{"Default", 0}, {"Hero", 1}, {"Enemy", 2}, {"Wall", 3}, {"Coin", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Boss"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // 17 fits in a 32-bit mask but has no name, while -1 and 32 lie just outside the range; the
    // answer is the same.
    EXPECT_EQ(LayerMask::LayerToName(17), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST(LayerMask, MasksHoldOneBitPerNamedLayerAndReportUnknownNames) {
    EXPECT_EQ(LayerMask::GetMask({"Enemy"}), 1 << 2);
    EXPECT_EQ(LayerMask::GetMask({"Hero", "Coin"}), (1 << 1) | (1 << 4));
    EXPECT_EQ(LayerMask::GetMask({}), 0);
    EXPECT_EQ(LayerMask::Bit(40), 0) << "a layer out of range matches no mask";
    Log::ResetOnce();
    Log::StartCapture();
    // The known name still counts: the result is Enemy's bit alone.
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Enemies"}), 1 << 2);
    EXPECT_TRUE(Log::CapturedContains("no physics layer named 'Enemies'"));
    Log::StopCapture();
}
