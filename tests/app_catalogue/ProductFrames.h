#pragma once
// Checking the product page's panels against the design: a view's frame compared with the
// design's scaled lengths (to a hundredth of a point), the three screens with their scale
// factors, and a panel's labels and buttons found by what they show.
#include "platform/foundation/DeviceProfile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

inline void expectFrame(const UIView* view, CGRect expected, const std::string& what)
{
    ASSERT_NE(view, nullptr) << what;
    const CGRect frame = view->frame();
    EXPECT_NEAR(frame.origin.x, expected.origin.x, 0.01) << what;
    EXPECT_NEAR(frame.origin.y, expected.origin.y, 0.01) << what;
    EXPECT_NEAR(frame.size.width, expected.size.width, 0.01) << what;
    EXPECT_NEAR(frame.size.height, expected.size.height, 0.01) << what;
}

// A device with the design's factors: X = width / 375, Y = height / 667 (568 / 667 on
// the 480-point-high screen).
struct ScaledScreen {
    DeviceProfile profile;
    double X, Y;
};

inline std::vector<ScaledScreen> scaledScreens()
{
    return {{DeviceProfile::iphone6(), 1, 1}, {DeviceProfile::iphone4s(), 320.0 / 375, 568.0 / 667},
        {DeviceProfile::iphone6plus(), 414.0 / 375, 736.0 / 667}};
}

// The panel's first label showing `text`, or null.
inline UILabel* labelShowing(const UIView& panel, const std::string& text)
{
    for (const auto& view : panel.subviews())
        if (auto* label = dynamic_cast<UILabel*>(view.get()); label && label->text() == text)
            return label;
    return nullptr;
}

// The panel's buttons, in the order they were added.
inline std::vector<UIButton*> buttonsOf(const UIView& panel)
{
    std::vector<UIButton*> found;
    for (const auto& view : panel.subviews())
        if (auto* button = dynamic_cast<UIButton*>(view.get()))
            found.push_back(button);
    return found;
}
