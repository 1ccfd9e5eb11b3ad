#pragma once
// UserGuideView: the pages of the first-launch guide. Ending it puts the tab bar shell on
// the window (showTabBar of the shared application's delegate).
#include "src/ui/GuidePagesView.h"

class UserGuideView : public GuidePagesView {
public:
    // init: the pages on the main screen's size.
    static std::shared_ptr<UserGuideView> create();
    UserGuideView() = default;

protected:
    void endGuide() override;
};
