#pragma once
// UseGuideViewController: the usage guide, pushed from the alliance tab ("使用向导"); its
// pages end by returning to the tab's root screen.
#include "src/ui/GuideScreen.h"
#include "src/ui/UseGuideView.h"

class UseGuideViewController : public GuideScreen<UseGuideView> {
    MORAVI_CREATE(UseGuideViewController)

protected:
    UseGuideViewController() = default;
};
