/*
 * Reuses the spread page, changing only its title and the text constant that getContent passes to
 * fetchText.
 */
#include "src/catalogue/alliance/DelegateViewController.h"

#include "platform/uikit/ClassRegistry.h"

MORAVI_REGISTER_CONTROLLER(DelegateViewController);

namespace {
constexpr int kAgentText = 7;
}  // namespace

void DelegateViewController::initialize()
{
    SpreadViewController::initialize();
    setTopViewWithTitle("我要代理");
}

void DelegateViewController::getContent()
{
    fetchText(kAgentText);
}
