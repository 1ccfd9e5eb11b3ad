/*
 * Keeps one process-wide application object that owns its delegate, drives it through the
 * application's life, routes the URLs it opens and answers notification registrations. Each
 * life-cycle step skips itself when the application is already in its target state, calls the
 * delegate, then posts the matching notification. URLs are reduced to a lower-cased scheme, and
 * registered handlers are checked before the built-in web schemes. Registration answers are posted
 * to the main run loop with a guard from life_, so reset() drops any answer still queued.
 */
#include "platform/uikit/UIApplication.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cctype>
#include <glib.h>

namespace {
// Returns the lower-cased text before the first colon. It returns empty when there is no colon,
// when the colon comes first, or when that text holds anything but letters, digits, plus, minus or
// dot. For example "Tel:555" gives "tel" and "a b:c" gives empty.
std::string schemeOf(const std::string& url)
{
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    std::string scheme = url.substr(0, colon);
    if (!std::all_of(scheme.begin(), scheme.end(),
            [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool isWebScheme(const std::string& scheme)
{
    return scheme == "http" || scheme == "https";
}

// The application's state changes reach observers (the push client's badge reset among
// them) after the delegate has heard of them, as on the device.
void postApplicationNotification(const char* name)
{
    NSNotificationCenter::defaultCenter().postNotificationName(name);
}
}  // namespace

// A function-local static, built on first call and kept until exit; reset() is how a run starts
// fresh.
UIApplication* UIApplication::sharedApplication()
{
    static UIApplication application;
    return &application;
}

UIWindow* UIApplication::keyWindow() const
{
    return UIWindow::keyWindow();
}

const std::vector<UIWindow*>& UIApplication::windows() const
{
    return UIWindow::allWindows();
}

void UIApplication::registerURLScheme(const std::string& scheme, URLHandler handler)
{
    // Removing first keeps one entry per scheme, so registering again replaces the handler. The
    // appended colon lets schemeOf parse a bare name, so "Tel" is stored as "tel".
    unregisterURLScheme(scheme);
    schemes_.emplace_back(schemeOf(scheme + ":"), std::move(handler));
}

void UIApplication::unregisterURLScheme(const std::string& scheme)
{
    std::string key = schemeOf(scheme + ":");
    schemes_.erase(std::remove_if(schemes_.begin(), schemes_.end(), [&](const auto& s) { return s.first == key; }),
        schemes_.end());
}

bool UIApplication::canOpenURL(const std::string& url) const
{
    std::string scheme = schemeOf(url);
    if (scheme.empty())
        return false;
    return isWebScheme(scheme) ||
        std::any_of(schemes_.begin(), schemes_.end(), [&](const auto& s) { return s.first == scheme; });
}

bool UIApplication::openURL(const std::string& url)
{
    // Recorded before any check, so even a URL without a usable scheme shows in openedURLs.
    openedURLs_.push_back(url);
    std::string scheme = schemeOf(url);
    if (scheme.empty())
        return false;
    // Handlers are tried before the web check, so a handler registered for http or https takes
    // those URLs and its answer is returned.
    for (auto& [name, handler] : schemes_)
        if (name == scheme) {
            URLHandler open = handler;  // the handler may register or unregister schemes
            return open(url);
        }
    return isWebScheme(scheme);
}

// The SHA-256 of the sandbox's seed, by GLib's own digest: OpenSSL's would start its
// providers and read its configuration at every launch, for the registration the launch
// asks for. The push server keeps the token it was given, so its value must stay.
std::vector<std::uint8_t> UIApplication::deviceToken()
{
    // The digest depends only on the sandbox home, so one home always yields the same 32 bytes.
    const std::string seed = "moravi-device-token:" + Sandbox::home();
    GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
    g_checksum_update(checksum, reinterpret_cast<const guchar*>(seed.data()), gssize(seed.size()));
    std::vector<std::uint8_t> token(std::size_t(g_checksum_type_get_length(G_CHECKSUM_SHA256)));
    gsize length = token.size();
    g_checksum_get_digest(checksum, token.data(), &length);
    g_checksum_free(checksum);
    return token;
}

void UIApplication::registerUserNotificationSettings(const UIUserNotificationSettings& settings)
{
    settings_ = settings;
    // settings_ changes at once and the delegate hears later. delegate_ is read when the task
    // runs, so a delegate set after this call still gets the answer.
    RunLoop::main().post([this, guard = life_.guard(), settings] {
        if (!guard.expired() && delegate_)
            delegate_->didRegisterUserNotificationSettings(this, settings);
    });
}

void UIApplication::registerForRemoteNotifications()
{
    registeredForRemote_ = true;
    RunLoop::main().post([this, guard = life_.guard()] {
        if (!guard.expired() && delegate_)
            delegate_->didRegisterForRemoteNotificationsWithDeviceToken(this, deviceToken());
    });
}

void UIApplication::registerForRemoteNotificationTypes(unsigned types)
{
    remoteTypes_ = types;
    registerForRemoteNotifications();
}

void UIApplication::unregisterForRemoteNotifications()
{
    registeredForRemote_ = false;
    remoteTypes_ = 0;
}

bool UIApplication::launch(const Json& launchOptions)
{
    // With no delegate the launch counts as successful. The application becomes active even when
    // the delegate returns false.
    bool launched = delegate_ ? delegate_->didFinishLaunchingWithOptions(this, launchOptions) : true;
    becomeActive();
    return launched;
}

void UIApplication::becomeActive()
{
    // Already active: no delegate call and no notification, so repeated calls report once.
    if (state_ == UIApplicationState::Active)
        return;
    state_ = UIApplicationState::Active;
    if (delegate_)
        delegate_->applicationDidBecomeActive(this);
    postApplicationNotification("UIApplicationDidBecomeActiveNotification");
}

void UIApplication::resignActive()
{
    if (state_ != UIApplicationState::Active)
        return;
    state_ = UIApplicationState::Inactive;
    if (delegate_)
        delegate_->applicationWillResignActive(this);
    postApplicationNotification("UIApplicationWillResignActiveNotification");
}

void UIApplication::enterBackground()
{
    // An active application reports resigning before backgrounding; from Inactive this step does
    // nothing.
    resignActive();
    if (state_ == UIApplicationState::Background)
        return;
    state_ = UIApplicationState::Background;
    if (delegate_)
        delegate_->applicationDidEnterBackground(this);
    postApplicationNotification("UIApplicationDidEnterBackgroundNotification");
}

void UIApplication::enterForeground()
{
    // From Inactive this only becomes active; will-enter-foreground is reported only when leaving
    // Background.
    if (state_ == UIApplicationState::Background) {
        state_ = UIApplicationState::Inactive;
        if (delegate_)
            delegate_->applicationWillEnterForeground(this);
        postApplicationNotification("UIApplicationWillEnterForegroundNotification");
    }
    becomeActive();
}

void UIApplication::terminate()
{
    // The delegate hears resign and background, unless already there, before will-terminate; the
    // state stays Background.
    enterBackground();
    if (delegate_)
        delegate_->applicationWillTerminate(this);
    postApplicationNotification("UIApplicationWillTerminateNotification");
}

bool UIApplication::openURLFromOutside(
    const std::string& url, const std::string& sourceApplication, const Json& annotation)
{
    return delegate_ ? delegate_->openURL(this, url, sourceApplication, annotation) : false;
}

void UIApplication::receiveRemoteNotification(const Json& userInfo)
{
    if (delegate_)
        delegate_->didReceiveRemoteNotification(this, userInfo);
}

void UIApplication::simulateMemoryWarning()
{
    if (delegate_)
        delegate_->applicationDidReceiveMemoryWarning(this);
    // A copy, so windows opened or closed by a controller during the warning don't change the list
    // being walked.
    auto windows = UIWindow::allWindows();
    for (UIWindow* window : windows)
        if (auto root = window->rootViewController())
            root->deliverMemoryWarning();
}

void UIApplication::reset()
{
    // Voiding the token first keeps answers queued before the reset from reaching the next
    // delegate.
    life_.reset();
    delegate_.reset();
    openedURLs_.clear();
    schemes_.clear();
    networkActivityIndicatorVisible_ = false;
    statusBarStyle_ = UIStatusBarStyle::Default;
    statusBarHidden_ = false;
    badgeNumber_ = 0;
    idleTimerDisabled_ = false;
    settings_.reset();
    registeredForRemote_ = false;
    remoteTypes_ = 0;
    state_ = UIApplicationState::Inactive;
}
