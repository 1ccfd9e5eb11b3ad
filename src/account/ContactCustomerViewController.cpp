/*
 * Shows the customer-service contacts read from the bundle and reacts to taps on them. viewDidLoad
 * calls setFrame, which turns the settings into a three-entry Json list through contacts. For each
 * entry it places an icon button, pins a caption label under the button by constraints, and adds a
 * line under every caption except the last. The buttons are kept in buttonArray_, which
 * buttonClick walks so that only the tapped one stays selected; the telephone button then reads
 * the bundle again to dial.
 */
#include "src/account/ContactCustomerViewController.h"

#include "src/core/Records.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"

#include "platform/foundation/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/Utf16Index.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/LayoutConstraints.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "src/ui/Grey.h"

#include <cmath>

MORAVI_REGISTER_CONTROLLER(ContactCustomerViewController);

namespace {

// The telephone is the first entry that contacts builds, so its button gets tag 0 from the loop
// index.
constexpr long kTelephoneTag = 0;
// Per contact, on a 375 x 667 design: the icon widths, the icons' height, the first
// icon's distance below the title bar and the step between icons.
constexpr CGFloat kIconWidths[] = {20, 30, 45};
constexpr CGFloat kIconHeight = 37;
constexpr CGFloat kFirstIconTop = 28;
// Icon i has its top at kTitleBarHeight + (28 + i x 141) x sh; with sh = 1 the third icon starts
// 310 points below the title bar.
constexpr CGFloat kIconStep = 141;
constexpr CGFloat kCaptionGap = 11;
constexpr CGFloat kLineBelowCaption = 25;

Json contact(const char* name, const std::string& value)
{
    // caption reads these two keys back, so the name and the value must keep them.
    return {{"productName", name}, {"productVendorName", value}};
}

}  // namespace

void ContactCustomerViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("联系客服");
}

void ContactCustomerViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setFrame();
}

Json ContactCustomerViewController::contacts(const CustomerServiceContacts& settings)
{
    return Json::array({contact("客服电话", settings.displayedTelephone()), contact("客服QQ", settings.qq),
        contact("客服微信", settings.weChat)});
}

NSAttributedString ContactCustomerViewController::caption(const Json& contact, CGFloat sh)
{
    const std::string name = Records::textOrEmpty(contact, "productName");
    const std::string value = Records::textOrEmpty(contact, "productVendorName");
    // The value range starts at nameLength + 1 to skip the newline. Both lengths are counted in
    // UTF-16 units, the unit NSRange uses: "客服QQ" is 4 units, so its value starts at 5.
    NSMutableAttributedString text(stringWithFormat("%@\n%@", name, value));
    const std::size_t nameLength = platform::utf16Length(name);
    text.addAttributes({.font = UIFont::systemFontOfSize(15 * sh), .foregroundColor = UIColor::blackColor()},
        NSMakeRange(0, nameLength));
    text.addAttributes({.font = UIFont::systemFontOfSize(11 * sh), .foregroundColor = grey(147)},
        NSMakeRange(nameLength + 1, platform::utf16Length(value)));
    NSMutableParagraphStyle paragraph;
    paragraph.lineSpacing = 4;
    // Setting the paragraph style on the whole text makes the 4-point spacing apply between the
    // name line and the value line.
    text.addAttribute(NSParagraphStyleAttributeName, paragraph, NSMakeRange(0, text.length()));
    return text;
}

void ContactCustomerViewController::setFrame()
{
    const CGFloat width = screenSize().width;
    const CGFloat sw = platform::screenWidthFactor();
    const CGFloat sh = platform::screenHeightFactor();
    const Json list = contacts(CustomerServiceContacts::fromBundle());

    for (std::size_t i = 0; i < list.size(); ++i) {
        // floor keeps the width to whole points, so a width of 45 with sw = 1.1 gives 49.5, which
        // becomes 49.
        const CGFloat iconWidth = std::floor(kIconWidths[i] * sw);
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake((width - iconWidth) / 2, kTitleBarHeight + kFirstIconTop * sh + i * kIconStep * sh,
            iconWidth, kIconHeight * sh));
        button->setImage(UIImage::imageNamed(stringWithFormat("ContactCustomer-%d", int(i))), UIControlStateNormal);
        button->setTag(long(i));
        button->addTarget(weakSelfAs<ContactCustomerViewController>(), &ContactCustomerViewController::buttonClick,
            UIControlEventTouchUpInside);
        view()->addSubview(button);
        buttonArray_.push_back(button);

        auto label = UILabel::create();
        label->setNumberOfLines(0);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(grey(147));
        label->setAttributedText(caption(list[i], sh));
        view()->addSubview(label);
        mas_makeConstraints(label.get(), [&](ConstraintMaker& make) {
            make.top().equalTo(button->mas_bottom()).offset(kCaptionGap * sh);
            make.centerX().equalTo(button);
        });

        // Lines are drawn only between consecutive contacts, so the last caption gets none.
        if (i + 1 == list.size())
            continue;
        auto line = UIImageView::create();
        line->setImage(UIImage::imageNamed("lineImage"));
        view()->addSubview(line);
        mas_makeConstraints(line.get(), [&](ConstraintMaker& make) {
            make.size().equalTo(CGSizeMake(width, 0.5 * sh));
            // Each line sits 25 x sh below its caption's bottom and spans the full width from the
            // view's left edge.
            make.bottom().equalTo(label->mas_bottom()).offset(kLineBelowCaption * sh);
            make.left().equalTo(view());
        });
    }
}

void ContactCustomerViewController::buttonClick(UIButton& button)
{
    // Each button is selected exactly when its tag equals the tapped one's, which clears any
    // earlier choice.
    for (const auto& each : buttonArray_)
        each->setSelected(each->tag() == button.tag());
    if (button.tag() != kTelephoneTag)
        return;
    // Nothing is dialled when there is no application object or when the configured number has no
    // digit, since the URL is then empty.
    const std::string url = CustomerServiceContacts::fromBundle().telephoneURL();
    if (auto* application = UIApplication::sharedApplication(); application && !url.empty())
        application->openURL(url);
}
