#pragma once
// UserGuideViewController: the first-launch guide, the window's root at the first launch
// (and at the first launch after a version change) until its pages end in the tab bar
// shell.
#include "src/ui/GuideScreen.h"
#include "src/ui/UserGuideView.h"

class UserGuideViewController : public GuideScreen<UserGuideView> {
    MORAVI_CREATE(UserGuideViewController)

protected:
    UserGuideViewController() = default;
};
