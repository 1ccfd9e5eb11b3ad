#pragma once
// The product page inside the running application: the tab bar shell of a second launch
// (stand-ins for the tab roots that are not in this build), the fake back-end, the
// WeChat stand-in answering through the application delegate, and a page pushed on the
// home tab the way the home list pushes it.
#include "demo/DemoData.h"
#include "platform/host/ScreenReader.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"
#include "src/catalogue/product/ProductInfoViewController.h"
#include "src/core/Keys.h"
#include "src/core/ZrServiceDataCentre.h"
#include "tests/flows/StartupFixture.h"

#include <string>
#include <vector>

class ProductPageFixture : public StartupFixture {
protected:
    // Stands for a screen whose subsystem has not landed in this build.
    class StandInScreen : public UIViewController {
        MORAVI_CREATE(StandInScreen)

    protected:
        StandInScreen() = default;
    };

    void SetUp() override
    {
        StartupFixture::SetUp();
        for (const char* name : {"MoraviViewController", "MyTicketViewController", "UnionViewController"})
            addStandIn(name);
        // Images are not found and leave no connection open, so the back-end stops at once.
        FakeBackend::Reply missingImage = FakeBackend::Reply::withStatus(404);
        missingImage.headers["Connection"] = "close";
        for (const Json& product : sampleProducts_) {
            backend.script(product.value("imagePath", ""), missingImage);
            for (const Json& image : product.value("productImages", Json::array()))
                backend.script(image.value("path", ""), missingImage);
        }
        ASSERT_TRUE(launch());  // the first launch shows the guide
        ASSERT_TRUE(launch());
        closePromotion();
        ASSERT_NE(delegate->customTBC(), nullptr);
        ASSERT_GE(delegate->customTBC()->viewControllers().size(), 2u);
    }

    void TearDown() override
    {
        page.reset();
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestStop();
        loop().runUntilIdle();
        // The connections close, so the back-end stops at once.
        ZrServiceDataCentre::sharedInstance()->setCreateHttpRequest(nullptr);
        RemoteImageLoader::shared().reset();
        StartupFixture::TearDown();
        for (const auto& name : standIns_)
            ControllerRegistry::shared().remove(name);
    }

    void addStandIn(const std::string& name)
    {
        if (ControllerRegistry::shared().contains(name))
            return;
        ControllerRegistry::shared().add<StandInScreen>(name);
        standIns_.push_back(name);
    }

    // A product of the sample data as the server lists it.
    Json demoProduct(int id) const
    {
        for (Json product : sampleProducts_)
            if (product.value("id", 0) == id) {
                std::string url = product.value("activityUrl", "");
                if (auto at = url.find("{{server}}"); at != std::string::npos)
                    url.replace(at, 10, backend.baseURL());
                product["activityUrl"] = url;
                return product;
            }
        ADD_FAILURE() << "no sample product " << id;
        return Json::object();
    }

    UINavigationController& homeNavigation()
    {
        return dynamic_cast<UINavigationController&>(*delegate->customTBC()->viewControllers()[0]);
    }

    // Pushes the page as the home list does and keeps it in `page`.
    void push(const Json& product, bool check = false)
    {
        page = ProductInfoViewController::create();
        page->setHidesBottomBarWhenPushed(true);
        page->setCheck(check);
        page->setInfoDic(product);
        homeNavigation().pushViewController(page, true);
    }

    // As push, then lets the page load (the survey lookup answered, its overlay gone).
    std::shared_ptr<ProductInfoViewController> open(const Json& product, bool check = false)
    {
        push(product, check);
        settle();
        return page;
    }

    // Back to the home list with no alert left and the server's log cleared, for the next case.
    void leavePage()
    {
        for (auto& alert : UIAlertView::shownAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        homeNavigation().popToRootViewControllerAnimated(false);
        page.reset();
        settle();
        backend.clearRequests();
    }

    // Lets the answers in and the animations and overlays finish.
    void settle()
    {
        loop().runUntilIdle();
        advance(ProgressHUD::fadeDuration + 0.5);
        loop().runUntilIdle();
    }

    void tapGetButton()
    {
        tap(CGPointMake(187.5, 667 - 25));
        settle();
    }

    // WeChat's answer to the pending share.
    void answerShare(HandOverAnswer answer)
    {
        ASSERT_TRUE(OutsideApps::answer(OutsideApp::WeChat, answer));
        settle();
    }

    // A request the server holds past the client's time-out: the clock passes it without
    // waiting for the answer, then the page settles.
    void passTimeOut()
    {
        advance(0);
        advance(ZrServiceDataCentre::timeoutInterval + 0.1);
        settle();
    }

    std::vector<Json> weChatShares() const
    {
        std::vector<Json> shares;
        for (const HandOver& handOver : OutsideApps::handOvers())
            if (handOver.app == OutsideApp::WeChat && handOver.kind == "share")
                shares.push_back(handOver.request);
        return shares;
    }

    std::vector<ReceivedRequest> giftRequests() const { return backend.requestsTo("prize/add"); }

    std::size_t pageObservations() const
    {
        return NSNotificationCenter::defaultCenter().observationCount(std::weak_ptr<void>(page));
    }

    bool screenShows(const std::string& text) const { return !platform::viewsShowing(text).empty(); }

    std::optional<std::string> tip() const { return platform::readScreen().tip; }

    std::string deviceIdentifier() const
    {
        return NSUserDefaults::standardUserDefaults().stringForKey(DefaultsKey::uduuid).value_or("");
    }

    std::shared_ptr<ProductInfoViewController> page;

private:
    std::vector<std::string> standIns_;
    const Json sampleProducts_ = demo::loadDemoData(demo::defaultDataDir()).products;
};
