#include "platform/host/HostServices.h"

#include "platform/host/Overlays.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceAlerts.h"
#include "platform/uikit/UIApplication.h"

#include <utility>

namespace platform {

namespace {

// The schemes the outside apps answer to on the device.
const std::pair<const char*, OutsideApp> appSchemes[] = {
    {"weixin", OutsideApp::WeChat}, {"wechat", OutsideApp::WeChat},    {"mqq", OutsideApp::QQ},
    {"mqqapi", OutsideApp::QQ},     {"sinaweibo", OutsideApp::Weibo}, {"weibosdk", OutsideApp::Weibo},
    {"sms", OutsideApp::SMS},
};

} // namespace

void connectServices()
{
    OutsideApps::reset();
    UIApplication* app = UIApplication::sharedApplication();
    OutsideApps::setUrlOpener([](const std::string& url) {
        return UIApplication::sharedApplication()->openURLFromOutside(url);
    });
    ServiceAlerts::setPresenter([](const ServiceAlert& alert) { presentServiceAlert(alert); });
    for (const char* scheme : {"tel", "telprompt"})
        app->registerURLScheme(scheme, [](const std::string& url) {
            OutsideApps::record("telephone", "call", Json{{"url", url}});
            return true;
        });
    for (const auto& [scheme, outsideApp] : appSchemes) {
        OutsideApp which = outsideApp;
        app->registerURLScheme(scheme, [which](const std::string& url) {
            if (!OutsideApps::isInstalled(which))
                return false;
            OutsideApps::record(OutsideApps::nameOf(which), "open", Json{{"url", url}});
            return true;
        });
    }
}

void disconnectServices()
{
    OutsideApps::setUrlOpener(nullptr);
    ServiceAlerts::setPresenter(nullptr);
    OutsideApps::reset();
}

} // namespace platform
