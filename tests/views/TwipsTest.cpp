#include <gtest/gtest.h>

#include "views/common/Twips.h"

namespace pilkor::views {
namespace {

// The main surface (HP), the editor (HG) and the copied list (HL) at 96 dpi,
// where a pixel is 15 twips, and on monitors of 120 and 144 dpi.
TEST(ClientSize, IsTheOuterSizeLessTheBorderAndTitleBarAtTheMonitorsDpi) {
    struct Case {
        int dpi, outerWidth, outerHeight;
        PixelSize client;
    } cases[] = {
        {96, 8865, 3540, {583, 206}},  {96, 8865, 6345, {583, 393}},  {96, 8865, 8070, {583, 508}},
        {144, 8865, 3540, {874, 309}}, {144, 8865, 6345, {874, 589}}, {120, 8865, 3540, {728, 257}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientSize(c.outerWidth, c.outerHeight, c.dpi), c.client) << c.dpi << " dpi, " << c.outerHeight;
    EXPECT_EQ(ClientSize(8865, 3540), (PixelSize{583, 206})) << "96 dpi unless told";
}

// The About panel (8745 twips wide) fills the client width exactly.
TEST(ClientSize, TheAboutPanelFillsTheClientWidthAtEveryDpi) {
    for (int dpi : {96, 120, 144, 192}) EXPECT_EQ(Px(8745, dpi), ClientSize(8865, 3540, dpi).width) << dpi;
}

// Positions left of or above the window (work controls lie there) are cut
// toward zero, as at 15 twips a pixel.
TEST(Px, CutsTowardZeroLikeFifteenTwipsAPixelAt96Dpi) {
    for (int twips : {0, 14, 15, 8745, -14, -15, -16, -15000}) EXPECT_EQ(Px(twips), twips / 15) << twips;
    EXPECT_EQ(Px(8745, 144), 874);
    EXPECT_EQ(Px(-15, 144), -1);
}

}  // namespace
}  // namespace pilkor::views
