#pragma once
// CustomTabBarController: the application's shell, three tabs built from a table of
// {"Controller", "Icon", "Title"}: the home list ("Moravi"), the user's tickets ("我的券")
// and the alliance ("Ostrel"). Each tab's root screen is made from its class name and
// wrapped in its own navigation controller; a class that does not exist (yet) is skipped.
#include "platform/foundation/JsonFwd.h"
#include "platform/uikit/UITabBarController.h"

class CustomTabBarController : public UITabBarController, public UITabBarControllerDelegate {
    MORAVI_CREATE(CustomTabBarController)
    // The tab table, in tab order.
    static const Json& tabTable();

    // The superclass's, then the tabs.
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override { UITabBarController::didReceiveMemoryWarning(); }

protected:
    CustomTabBarController() = default;
    // The table the tabs are built from: tabTable() (a subclass may build from another).
    virtual const Json& tabEntries() const { return tabTable(); }
};
