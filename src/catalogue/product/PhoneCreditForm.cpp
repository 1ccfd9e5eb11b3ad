/*
 * Builds the phone-credit number form and works out where it sits while the keyboard is up. The
 * caller creates the two fields with makeNumberField, keeps them, and hands them to make. make
 * places them on a GiftPanel panel with their labels, the carrier prompt and the confirm button,
 * and wires the return keys and a background tap to move or end editing. topOver gets the form's
 * top from the keyboard and the title bar, and uses confirmFrame so both agree on where the button
 * sits. Sizes are design points scaled by the screen width and height factors, except kFormTop.
 */
#include "src/catalogue/product/PhoneCreditForm.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "src/catalogue/product/GiftPanel.h"
#include "src/core/Records.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"

#include <algorithm>

namespace PhoneCreditForm {
namespace {

// Not scaled: make and topOver both use 120 as it stands, so the form rests at the same top on
// every screen.
constexpr CGFloat kFormTop = 120;
constexpr CGFloat kSmallFontSize = 11;
constexpr CGFloat kFieldTop = 60;
// The second field and its label sit this far below the first, and makeNumberField and make use
// the same formula, so each label lines up with its field: 60*Y and 91*Y.
constexpr CGFloat kRepeatOffset = 31;
constexpr CGFloat kHeaderTop = 20;
// The prompt's place also feeds confirmFrame, so changing it moves the button and with it the
// raised position in topOver.
constexpr CGFloat kPromptTop = 130;
constexpr CGFloat kPromptHeight = 55;
constexpr CGFloat kConfirmGap = 20;
constexpr CGFloat kConfirmHeight = 43;
// Between the raised form's "确定" and the keyboard.
constexpr CGFloat kKeyboardGap = 4;

// The screen width less 30 scaled points on each side, which matches make's x of 30*X; a 375-point
// screen with factor 1 gives 315.
CGFloat formWidth()
{
    return screenSize().width - 60 * platform::screenWidthFactor();
}

// The confirm button's frame in the form: under the prompt.
CGRect confirmFrame()
{
    const CGFloat X = platform::screenWidthFactor();
    const CGFloat Y = platform::screenHeightFactor();
    // With both factors 1 and width 315, this is x 15, y 130+55+20 = 205, width 285 and height 43,
    // so maxY is 248, inside the panel's 260.
    return CGRectMake(15 * X, (kPromptTop + kPromptHeight + kConfirmGap) * Y, formWidth() - 30 * X, kConfirmHeight * Y);
}

}  // namespace

std::string carrierName(const Json& product)
{
    // A missing or unreadable "phoneType" reads as a value other than 1 or 2, so it falls to the
    // default carrier.
    switch (Records::integer(product, "phoneType")) {
    case 1: return "禾川";
    case 2: return "岚桥";
    default: return "青屿";
    }
}

std::string promptText(const Json& product)
{
    return "请填写归属内蒙古正常使用的" + carrierName(product) +
        "手机号码，异地、销户、欠费、停机等异常号码将无法为您赠送。";
}

std::shared_ptr<UITextField> makeNumberField(bool repeat)
{
    const CGFloat X = platform::screenWidthFactor();
    const CGFloat Y = platform::screenHeightFactor();
    // The first field sits at 60*Y and the repeat field at 91*Y, beside labels that run from 30*X
    // to 90*X.
    const CGFloat y = (kFieldTop + (repeat ? kRepeatOffset : 0)) * Y;
    // It ends 30 points (scaled) inside the form's right edge, as the labels start inside its
    // left: a number typed to the end of the field stays on the form.
    auto field = UITextField::create(CGRectMake(103 * X, y, formWidth() - (103 + 30) * X, 18 * Y));
    const UIFont font = UIFont::systemFontOfSize(kSmallFontSize);
    field->setFont(font);
    field->setTextColor(UIColor::whiteColor());
    field->setAttributedPlaceholder(NSAttributedString(repeat ? "请再次输入" : "请输入您的手机号",
        NSTextAttributes{.font = font, .foregroundColor = UIColor::rgb255(133, 133, 133)}));
    // Next on the first field and Done on the second match make's return handling: focus moves to
    // the second field, which then resigns.
    field->setReturnKeyType(repeat ? UIReturnKeyType::Done : UIReturnKeyType::Next);
    return field;
}

std::shared_ptr<UIView> make(const Json& product, const std::shared_ptr<UITextField>& number,
    const std::shared_ptr<UITextField>& repeat, UIControl::Action confirm)
{
    const CGFloat X = platform::screenWidthFactor();
    const CGFloat Y = platform::screenHeightFactor();
    const CGFloat width = formWidth();
    // The panel's height is scaled but its top, kFormTop, is not; topOver later moves only the y.
    auto form = GiftPanel::makePanel(CGRectMake(30 * X, kFormTop, width, 260 * Y));
    GiftPanel::addHeader(*form, kHeaderTop * Y);

    // Both labels use the field's y formula, so changing kFieldTop or kRepeatOffset moves labels
    // and fields together.
    for (bool again : {false, true}) {
        const CGFloat y = (kFieldTop + (again ? kRepeatOffset : 0)) * Y;
        auto label = GiftPanel::addLabel(
            *form, CGRectMake(30 * X, y, 60 * X, 18 * Y), again ? "再次输入" : "手机号码", kSmallFontSize);
        label->setTextColor(UIColor::rgb255(186, 186, 186));
    }
    // The fields keep the frames makeNumberField gave them, so they must come from it to land
    // beside their labels.
    form->addSubview(number);
    form->addSubview(repeat);
    // As in any form of the phone: the return key goes on to the second field and from
    // there puts the keyboard away; a tap beside the fields puts it away too.
    std::weak_ptr<UITextField> next = repeat;
    number->addTarget(
        [next](UIControl*) {
            if (auto field = next.lock())
                field->becomeFirstResponder();
        },
        UIControlEventEditingDidEndOnExit);
    repeat->addTarget([](UIControl* field) { field->resignFirstResponder(); }, UIControlEventEditingDidEndOnExit);
    // The tap's view is the form, and endEditing(true) resigns whichever field is being edited in
    // it.
    form->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([](UIGestureRecognizer* tap) { tap->view()->endEditing(true); }));

    auto prompt = GiftPanel::addLabel(*form, CGRectMake(33 * X, kPromptTop * Y, width - 66 * X, kPromptHeight * Y),
        promptText(product), kSmallFontSize);
    // Zero lines lets the carrier prompt wrap over as many lines as fit its 55-point height.
    prompt->setNumberOfLines(0);
    prompt->setTextAlignment(NSTextAlignment::Center);

    GiftPanel::addConfirmButton(*form, confirmFrame(), std::move(confirm));
    return form;
}

CGFloat topOver(std::optional<CGFloat> keyboardTop, CGFloat titleBarBottom)
{
    if (!keyboardTop)
        return kFormTop;
    // The top that puts the button's bottom kKeyboardGap above the keyboard: with factor 1,
    // keyboard top 300 gives 300-4-248 = 48.
    const CGFloat raised = *keyboardTop - kKeyboardGap - confirmFrame().maxY();
    // The header sits kHeaderTop*Y below the form's top, so this top puts the header exactly at
    // the title bar's bottom: a bar ending at 64 gives 44.
    const CGFloat highest = titleBarBottom - kHeaderTop * platform::screenHeightFactor();
    // With the numbers above, max(48, 44) = 48 and min(120, 48) = 48; a keyboard top of 400 gives
    // 148, which the min brings back to 120, so the form is never lowered below its resting place.
    return std::min(kFormTop, std::max(raised, highest));
}

}  // namespace PhoneCreditForm
