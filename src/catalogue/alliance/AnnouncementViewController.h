#pragma once
// AnnouncementViewController ("Moravi公告"): the alliance's announcements, the server's
// page "notice.html" in a web view below the title bar, loaded afresh on every visit.
// A page that cannot be loaded leaves the web view blank.
#include "src/ui/BaseViewController.h"

class AnnouncementViewController : public BaseViewController {
    MORAVI_CREATE(AnnouncementViewController)

    // The web view (0, 64, screen width, screen height - 64), loading the page.
    void viewDidLoad() override;

protected:
    AnnouncementViewController() = default;
    // The title bar "Moravi公告" (the view loads, see viewDidLoad).
    void initialize() override;
};
