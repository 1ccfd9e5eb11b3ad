/*
 * Builds the one-field form that the bind and change screens share, and sends what is typed. Every
 * title, tip, tag, icon and parameter key comes from kind_, so a subclass differs only in the
 * TieValueKind it passes. initialize sets the bind title and setBoundValue may switch it later.
 * viewDidLoad builds the field and the button, and the button's touch runs sendTypedValue, which
 * drives the request and reacts to its outcome.
 */
#include "src/account/TieValueViewController.h"

#include "src/core/Keys.h"
#include "src/core/MessageAnswer.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/TextFieldCheckAlert.h"
#include "src/ui/LoginTextField.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenLeaving.h"
#include "src/ui/UIView+Category.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIButton.h"
#include "src/ui/Grey.h"
#include "src/ui/ScreenMetrics.h"

namespace {

// How long the empty-field tip and the success tip stay up, in seconds.
constexpr double kTieTipSeconds = 1.0;
// A refusal is the server's own sentence, often longer than the screen's tips.
constexpr double kTieRefusalSeconds = 2.0;
// Equal to kTieTipSeconds, so the pop comes as the success tip ends.
constexpr double kTieLeaveSeconds = 1.0;

}  // namespace

void TieValueViewController::initialize()
{
    BaseViewController::initialize();
    // Always the bind title at this point; setBoundValue switches it once a non-empty value
    // arrives.
    setTopViewWithTitle(kind_.bindTitle);
}

void TieValueViewController::setBoundValue(std::string value)
{
    boundValue_ = std::move(value);
    // Example: setBoundValue("") shows bindTitle, and any other text, such as "13800000000", shows
    // changeTitle.
    topTitleLabel()->setText(boundValue_.empty() ? kind_.bindTitle : kind_.changeTitle);
}

void TieValueViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(grey(238));
    buildForm();
}

void TieValueViewController::buildForm()
{
    // Horizontal sizes scale by s and vertical ones by v; with s = 1 the field sits 17 points in
    // from each side, hence width - 34.
    const CGFloat width = screenSize().width;
    const CGFloat s = platform::screenWidthFactor();
    const CGFloat v = platform::screenHeightFactor();

    auto field = LoginTextField::create(CGRectMake(17 * s, kTitleBarHeight + 19 * v, width - 34 * s, 35 * v));
    field->setPlaceholder(std::string(kind_.placeholder));
    field->setTag(kind_.fieldTag);
    field->setFont(UIFont::systemFontOfSize(13 * v));
    field->setBackgroundColor(UIColor::whiteColor());
    field->layer().cornerRadius = 10;
    field->setLeftView(UIImageView::create(UIImage::imageNamed(kind_.iconName)));
    field->setLeftViewMode(UITextFieldViewMode::Always);
    view()->addSubview(field);
    field_ = field;

    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    // The button's top is 30·v below the field's bottom, so the field has to be framed first.
    button->setFrame(CGRectMake(17 * s, UIViewCategory::bottom(*field) + 30 * v, width - 34 * s, 66 * v));
    button->setImage(UIImage::imageNamed("confirmBtn"), UIControlStateNormal);
    button->layer().cornerRadius = 10;
    // The target is a weak reference to this screen.
    button->addTarget(
        weakSelfAs<TieValueViewController>(), &TieValueViewController::sendTypedValue, UIControlEventTouchUpInside);
    view()->addSubview(button);
    confirmButton_ = button;
}

void TieValueViewController::sendTypedValue()
{
    // Closes the keyboard before any tip shows or the request starts.
    view()->endEditing(true);
    // Before the view loads field_ is null, so the text is empty and the empty tip shows.
    const std::string typed = field_ ? field_->text() : std::string();
    // Text that isStringNull rejects shows kind_.emptyTip and sends no request.
    if (TextFieldCheckAlert::isStringNull(typed)) {
        showHUDText(kind_.emptyTip, kTieTipSeconds);
        return;
    }
    // The typed text goes unchanged as the only parameter, under kind_.parameterKey; the callback
    // receives the screen by reference.
    request<TieValueViewController>(kRequestUserUpdate, {}, Json{{kind_.parameterKey, typed}},
        [](TieValueViewController& self, bool success, const ServiceAnswer& answer) {
            // A failed request ends here with no tip from this screen.
            if (!success)
                return;
            const MessageAnswer outcome = MessageAnswer::of(success, answer);
            if (outcome.isRefused()) {
                self.showHUDText(outcome.refusal(), kTieRefusalSeconds);
                return;
            }
            // An answer that is neither refused nor done shows nothing and keeps the screen in
            // place.
            if (!outcome.isDone())
                return;
            self.showHUDText(self.kind_.successTip, kTieTipSeconds);
            ScreenLeaving::popAfterDelay(self, kTieLeaveSeconds);
            // Listeners of getUserName learn that the account's value changed; this is posted
            // after the pop has been scheduled.
            NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::getUserName);
        });
}
