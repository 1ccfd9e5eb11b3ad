// The home screen's floating promotion: a picture over the whole screen, laid on the key
// window once it has loaded, that opens the promotion page when tapped and goes after 6
// seconds, at a tap on its close button, or at a tap on itself.
#include "platform/foundation/DelayedCall.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/WebImage.h"
#include "src/catalogue/home/FloatingWindowJumpViewController.h"
#include "src/catalogue/home/MoraviViewController.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"
#include "src/ui/FloatingButton.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/ScreenPushing.h"

namespace {

constexpr double kShowSeconds = 6.0;

struct Promotion {
    std::string imagePath;  // relative to the image base
    std::string link;       // the page's address; empty: the picture opens nothing
};

// The answer's constants 13 (the picture) and 14 (the link), entries 0 and 1 in id order.
// A short or malformed list, a missing text or an empty picture path: no promotion. An
// empty link is an unset constant: the picture still shows.
std::optional<Promotion> promotionOf(const Json& answer)
{
    const Json& picture = Records::field(Records::element(Records::contentList(answer), 0), "str");
    const Json& link = Records::field(Records::element(Records::contentList(answer), 1), "str");
    if (!picture.is_string() || !link.is_string() || picture.get_ref<const std::string&>().empty())
        return std::nullopt;
    return Promotion{picture.get<std::string>(), link.get<std::string>()};
}

}  // namespace

void MoraviViewController::getfloatingWindow()
{
    request<MoraviViewController>(
        kRequestFloatingWindow, {}, nullptr, [](MoraviViewController& self, bool success, const ServiceAnswer& answer) {
            if (success)
                self.floatingWindowAnswered(answer);
        });
}

void MoraviViewController::floatingWindowAnswered(const ServiceAnswer& answer)
{
    const std::optional<Promotion> promotion = promotionOf(answer.value());
    if (!promotion)
        return;
    auto button = FloatingButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRect{CGPointZero, screenSize()});
    button->setUrl(promotion->link);
    auto weak = weakSelfAs<MoraviViewController>();
    button->addTarget(weak, &MoraviViewController::floatWindowClick, UIControlEventTouchUpInside);

    const std::optional<NSURL> url = Records::urlWithEscapesDecoded(Records::imageURL(promotion->imagePath));
    const auto placeholder = UIImage::imageNamed("placeholderImage");
    sd_setBackgroundImageWithURL(button.get(), url, UIControlStateHighlighted, placeholder);
    // The picture shows once the loader is done with it, with the placeholder when it
    // failed; the completion holds the button until then.
    sd_setBackgroundImageWithURL(button.get(), url, UIControlStateNormal, placeholder,
        [weak, button](std::shared_ptr<UIImage>, const ImageLoadError&, const std::optional<NSURL>&) {
            UIWindow* window = UIApplication::sharedApplication()->keyWindow();
            if (!window)
                return;
            window->addSubview(button);
            // The delayed call holds the button until it runs, even when a tap removed it.
            performAfterDelay(button, kShowSeconds, [weak, button] {
                if (auto self = weak.lock())
                    self->hideFloatWindow(*button);
            });
        });
}

void MoraviViewController::floatWindowClick(FloatingButton& button)
{
    button.removeFromSuperview();
    if (button.url().value_or("").empty())
        return;
    auto page = FloatingWindowJumpViewController::create();
    page->setJumpURL(button.url());
    ScreenPushing::pushHidingTabBar(*this, page);
}

void MoraviViewController::hideFloatWindow(FloatingButton& button)
{
    button.removeFromSuperview();
}
