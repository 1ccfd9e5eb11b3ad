#pragma once
// The home screen in a navigation controller on a shown window, against the fake
// back-end, with stand-ins for the screens it opens. The configured city is the default
// one (呼和浩特, id "1").
#include "platform/foundation/ServerSetting.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/uikit/RefreshFooter.h"
#include "platform/uikit/RefreshHeader.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "src/catalogue/home/MoraviViewController.h"
#include "src/core/WyConfig.h"
#include "src/core/ZrServiceDataCentre.h"
#include "tests/app_catalogue/StandInScreens.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class CatalogueTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ServerSetting::setServerAddress(backend.address());
        WyConfig::currentConfig().rese();
        window = UIWindow::create(CGRectMake(0, 0, 375, 667));
    }
    void TearDown() override
    {
        // No request outlives its test.
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestStop();
        loop().runUntilIdle();
        window.reset();
        // Closes the kept-alive connections, so the back-end stops at once.
        ZrServiceDataCentre::sharedInstance()->setCreateHttpRequest(nullptr);
        RemoteImageLoader::shared().reset();
        ServerSetting::reset();
        PlatformTest::TearDown();
    }

    // Shows `root` in a navigation controller on the window, without waiting for answers.
    std::shared_ptr<UINavigationController> showInNavigation(std::shared_ptr<UIViewController> root)
    {
        navigation = UINavigationController::create(std::move(root));
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        return navigation;
    }

    UIViewController* topScreen() const { return navigation ? navigation->topViewController() : nullptr; }

    FakeBackend backend;
    StandInScreens standIns;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> navigation;
};

class HomeTest : public CatalogueTest {
protected:
    // The home screen made and shown; its first requests are under way.
    void open()
    {
        home = MoraviViewController::create();
        showInNavigation(home);
    }
    // The home screen shown with its first page loaded.
    void openLoaded()
    {
        open();
        runUntilIdle();
        backend.clearRequests();
    }

    UITableView& table() { return *home->tableView(); }
    UIButton& categoryButton(long tag)
    {
        return static_cast<UIButton&>(*home->productTypeView()->subviews().at(std::size_t(tag)));
    }
    void tapCategory(long tag) { categoryButton(tag).sendActionsForControlEvents(UIControlEventTouchUpInside); }
    // Starts the pull-down header's or the load-more footer's action (it runs on the loop).
    void pullDown() { table().refreshHeader()->beginRefreshing(); }
    void pullUp() { table().refreshFooter()->beginRefreshing(); }
    bool refreshing() { return table().refreshHeader()->isRefreshing() || table().refreshFooter()->isRefreshing(); }

    // The "id"s of the listed products, in order.
    std::vector<long> productIds()
    {
        std::vector<long> ids;
        for (const Json& product : home->productList())
            ids.push_back(product.value("id", -1L));
        return ids;
    }
    // The "categoryId"s of the listed products.
    std::set<long> categories()
    {
        std::set<long> found;
        for (const Json& product : home->productList())
            found.insert(product.value("categoryId", -1L));
        return found;
    }
    // The product-list requests the server received, as their "page" values.
    std::vector<std::string> requestedPages()
    {
        std::vector<std::string> pages;
        for (const ReceivedRequest& request : backend.requestsTo("product/list"))
            pages.push_back(request.query.at("page"));
        return pages;
    }

    std::shared_ptr<MoraviViewController> home;
};
