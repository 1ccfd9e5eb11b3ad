#pragma once
// UserGuideView: the pages of the first-launch guide. Ending it puts the tab bar shell on
// the window (showTabBar of the shared application's delegate).
#include "src/ui/GuidePagesView.h"

class UserGuideView : public GuidePagesView {
    MORAVI_CREATE(UserGuideView)

protected:
    UserGuideView() = default;
    void endGuide() override;
};
