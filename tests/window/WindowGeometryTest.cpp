#include "platform/host/WindowGeometry.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(WindowGeometryTest, TheWindowTakesTheDevicesOwnPixelsWhenTheyFitElseTheLargestZoomThatFits)
{
    struct Case {
        CGSize points;
        double scale;
        CGSize room;
        double zoom;
    };
    const Case cases[] = {
        {{375, 667}, 2, {1920, 1400}, 2},             // roomy: one display pixel for each drawn pixel
        {{375, 667}, 2, {1920, 1016}, 1016.0 / 667},  // a 1080p desktop: as tall as it may be
        {{414, 736}, 3, {600, 4000}, 600.0 / 414},    // narrow: as wide as it may be
        {{320, 480}, 2, {160, 240}, 0.5},             // smaller than the points
        {{375, 667}, 2, {0, 0}, 2},                   // no room known
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(zoomToFit(c.points, c.scale, c.room), c.zoom) << c.room.width << "x" << c.room.height;
}

TEST(WindowGeometryTest, ASpotOfTheWindowIsThePointOfTheScreenUnderIt)
{
    WindowGeometry geometry{{375, 667}, 2};
    EXPECT_EQ(geometry.width(), 750);
    EXPECT_EQ(geometry.height(), 1334);
    struct Case {
        double x, y;
        int windowWidth, windowHeight;
        CGPoint point;
    };
    const Case cases[] = {
        {374, 1160, 750, 1334, {187, 580}},  // at the window's own size
        {187, 580, 375, 667, {187, 580}},    // the desktop made it smaller
        {0, 0, 750, 1334, {0, 0}},
        {750, 1334, 750, 1334, {375, 667}},
    };
    for (const Case& c : cases) {
        CGPoint point = geometry.pointAt(c.x, c.y, c.windowWidth, c.windowHeight);
        EXPECT_DOUBLE_EQ(point.x, c.point.x) << c.x;
        EXPECT_DOUBLE_EQ(point.y, c.point.y) << c.y;
    }
}
