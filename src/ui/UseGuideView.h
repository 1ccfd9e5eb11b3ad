#pragma once
// UseGuideView: the pages of the usage guide, pushed from the alliance tab. Ending it
// returns to the root screen of the showing screen's navigation stack.
#include "src/ui/GuidePagesView.h"

class UseGuideView : public GuidePagesView {
public:
    // init: the pages on the main screen's size.
    static std::shared_ptr<UseGuideView> create();
    UseGuideView() = default;

protected:
    void endGuide() override;
};
