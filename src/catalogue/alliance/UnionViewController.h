#pragma once
// UnionViewController ("Ostrel"): the root screen of the third tab, the alliance's corner
// of the application. A fixed menu of six rows in two groups, each opening one page by
// class name: spread, agent and invitation; announcements, the usage guide and customer
// service. It sends no request and keeps nothing but its menu.
#include "src/ui/MenuScreen.h"

#include <string>

class UnionViewController : public MenuScreen {
    MORAVI_CREATE(UnionViewController)

    // Two groups of three rows.
    const Menu& showCellArray() const { return showCellArray_; }
    void setShowCellArray(Menu menu) { showCellArray_ = std::move(menu); }
    // The class of the screen a menu code (section x 10 + row) opens; empty for none.
    static std::string screenForCode(long code);

protected:
    UnionViewController();
    const Menu& shownMenu() override { return showCellArray_; }

private:
    Menu showCellArray_;
};
