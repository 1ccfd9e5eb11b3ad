#include "platform/services/ApplicationBridge.h"

#include "platform/services/OutgoingLog.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceAlerts.h"
#include "platform/services/Telephone.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The bundle identifier an outside app calls back with, by the call-back's scheme.
std::string sourceApplicationOf(const std::string& url)
{
    if (url.rfind("wx", 0) == 0)
        return "com.tencent.xin";
    if (url.rfind("tencent", 0) == 0)
        return "com.tencent.mqq";
    if (url.rfind("wb", 0) == 0)
        return "com.sina.weibo";
    return {};
}

// The services' own alerts as the platform shows them: the first button cancels.
void presentAlert(const ServiceAlert& alert)
{
    std::optional<std::string> cancel;
    std::vector<std::string> others;
    for (const auto& button : alert.buttons) {
        if (!cancel)
            cancel = button;
        else
            others.push_back(button);
    }
    auto view = UIAlertView::create(alert.title, alert.message, std::weak_ptr<UIAlertViewDelegate>{}, cancel, others);
    view->show();  // a shown alert keeps itself alive until dismissed
}

}  // namespace

void connectServicesToApplication()
{
    auto* application = UIApplication::sharedApplication();
    OutsideApps::setUrlOpener([](const std::string& url) {
        return UIApplication::sharedApplication()->openURLFromOutside(url, sourceApplicationOf(url));
    });
    ServiceAlerts::setPresenter(presentAlert);
    for (const char* scheme : {"tel", "telprompt"})
        application->registerURLScheme(scheme, [](const std::string& url) { return Telephone::dial(url); });
    const std::pair<const char*, OutsideApp> appSchemes[] = {{"weixin", OutsideApp::WeChat},
        {"wechat", OutsideApp::WeChat}, {"mqq", OutsideApp::QQ}, {"mqqapi", OutsideApp::QQ},
        {"sinaweibo", OutsideApp::Weibo}, {"weibosdk", OutsideApp::Weibo}, {"sms", OutsideApp::SMS}};
    for (const auto& [scheme, app] : appSchemes) {
        application->registerURLScheme(scheme, [app = app](const std::string& url) {
            OutsideApps::record(OutsideApps::nameOf(app), "openedByURL", {{"url", url}});
            if (!OutsideApps::isInstalled(app))
                return false;
            OutgoingLog::open(url);
            return true;
        });
    }
    // The store pages of the install addresses, and web pages in the browser.
    for (const char* scheme : {"itms-apps", "itms", "http", "https"})
        application->registerURLScheme(scheme, [](const std::string& url) {
            OutgoingLog::open(url);
            return true;
        });
}

}  // namespace platform
