#pragma once
// UseGuideView: the pages of the usage guide, pushed from the alliance tab. Ending it
// returns to the root screen of the showing screen's navigation stack.
#include "src/ui/GuidePagesView.h"

class UseGuideView : public GuidePagesView {
    MORAVI_CREATE(UseGuideView)

protected:
    UseGuideView() = default;
    void endGuide() override;
};
