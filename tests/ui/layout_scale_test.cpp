/*
 * Checks the layout arithmetic on plain numbers, without opening a window: font heights go with
 * the screen's DPI, positions and sizes with the text height.
 */
#include "layout_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(Layout_scale, FontHeightFollowsTheScreenDensity) {
    // The heights keep the ratio of 13 to 120 DPI: 144 DPI gives 13 * 144 / 120 = 15.6, so 16.
    const std::pair<int, int> cases[] = {
        {120, 13}, {96, 10}, {144, 16}, {192, 21},
        {240, 26}, {72, 8},  {60, 7}, // 6.5: halves round up
        {59, 6},                      // 6.39
    };
    for (const auto& [dpi, height] : cases)
        EXPECT_EQ(layout::Font_height_for(dpi), height) << dpi << " DPI";
}

TEST(Layout_scale, PositionsAndSizesFollowTheTextHeight) {
    struct Case {
        int text_height;
        int design;
        int scaled;
    };
    // Each result is design * text height / 16, rounded to the nearest whole number: 490 at height
    // 14 is 428.75, so 429.
    const Case cases[] = {
        {16, 89, 89},   {16, 490, 490}, // the design's own text height changes nothing
        {14, 89, 78},                   // 77.875
        {14, 490, 429}, {14, 355, 311}, {18, 89, 100},
        {30, 89, 167},  {11, 490, 337}, {12, 2, 2}, // 1.5 rounds up
        {20, 2, 3},                                 // 2.5 rounds up
        {14, 4, 4},                                 // 3.5 rounds up
        {14, 0, 0},     {24, 1, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout::Scale(c.text_height)(c.design), c.scaled)
            << c.design << " at text height " << c.text_height;
}

TEST(Layout_scale, ARectangleScalesEachOfItsNumbers) {
    // 473 comes to 413.875 and 337 to 294.875, so both round up.
    EXPECT_EQ(layout::Scale(14)(layout::Rect{8, 8, 473, 337}), (layout::Rect{7, 7, 414, 295}));
    EXPECT_EQ(layout::Scale(16)(layout::Rect{24, 48, 441, 145}), (layout::Rect{24, 48, 441, 145}));
}

} // namespace
