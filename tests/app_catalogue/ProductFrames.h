#pragma once
// Comparing a view's frame with the design's scaled lengths (to a hundredth of a point).
#include "platform/uikit/UIView.h"

#include <gtest/gtest.h>
#include <string>

inline void expectFrame(const UIView* view, CGRect expected, const std::string& what)
{
    ASSERT_NE(view, nullptr) << what;
    const CGRect frame = view->frame();
    EXPECT_NEAR(frame.origin.x, expected.origin.x, 0.01) << what;
    EXPECT_NEAR(frame.origin.y, expected.origin.y, 0.01) << what;
    EXPECT_NEAR(frame.size.width, expected.size.width, 0.01) << what;
    EXPECT_NEAR(frame.size.height, expected.size.height, 0.01) << what;
}
