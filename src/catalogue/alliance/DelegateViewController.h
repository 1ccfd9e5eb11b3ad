#pragma once
// DelegateViewController ("我要代理"): the agent page, the spread page's frame showing the
// server's text constant 7 instead.
#include "src/catalogue/alliance/SpreadViewController.h"

class DelegateViewController : public SpreadViewController {
    MORAVI_CREATE(DelegateViewController)

    // Asks for the agent text only.
    void getContent() override;

protected:
    DelegateViewController() = default;
    // The spread page's title bar, titled "我要代理".
    void initialize() override;
};
