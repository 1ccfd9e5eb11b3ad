/*
 * Builds the read-only spread page: initialize sets the title bar, and viewDidLoad greys the
 * ground, brings the text view into being and asks for text constant 6 through getContent.
 * fetchText sends the constant-text request. On success it takes the answer's first entry's "str"
 * through textOfAnswer and shows it styled by setAttributeString; a failure leaves the view as it
 * was. getContent is virtual, so a subclass can ask for another constant while reusing the same
 * view and fetch path.
 */
#include "src/catalogue/alliance/SpreadViewController.h"

#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"

#include "platform/uikit/ClassRegistry.h"
#include "src/ui/Grey.h"
#include "src/ui/ScreenMetrics.h"

MORAVI_REGISTER_CONTROLLER(SpreadViewController);

namespace {

constexpr int kSpreadText = 6;
constexpr CGFloat kLineSpacing = 10;

}  // namespace

void SpreadViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("我要传播");
}

void SpreadViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(grey(238));
    // Touching contentTextView creates the view and adds it before any text arrives; the alpha of
    // 1 is set through that first access.
    contentTextView()->setAlpha(1);
    getContent();
}

std::shared_ptr<UITextView> SpreadViewController::contentTextView()
{
    if (!contentTextView_) {
        const CGSize screen = screenSize();
        auto text = UITextView::create(
            CGRectMake(15, kTitleBarHeight + 13, screen.width - 30, screen.height - kTitleBarHeight - 26));
        text->setBackgroundColor(UIColor::whiteColor());
        text->layer().cornerRadius = 6;
        text->layer().borderWidth = 0.5;
        text->layer().borderColor = grey(200);
        text->setTextColor(grey(106));
        text->setTextContainerInset(UIEdgeInsetsMake(15, 15, 15, 15));
        text->setEditable(false);
        contentTextView_ = text;
        view()->addSubview(text);
    }
    return contentTextView_;
}

NSMutableAttributedString SpreadViewController::setAttributeString(const std::string& text)
{
    NSMutableAttributedString attributed(text);
    NSMutableParagraphStyle paragraph;
    paragraph.lineSpacing = kLineSpacing;
    // The range covers the whole string, so an empty text gets an empty range and no attribute.
    attributed.addAttribute(NSParagraphStyleAttributeName, paragraph, NSMakeRange(0, attributed.length()));
    return attributed;
}

void SpreadViewController::getContent()
{
    fetchText(kSpreadText);
}

std::string SpreadViewController::textOfAnswer(const ServiceAnswer& answer)
{
    return Records::textOrEmpty(Records::element(Records::contentList(answer.value()), 0), "str");
}

void SpreadViewController::fetchText(int constantId)
{
    request<SpreadViewController>(kRequestConstText, {constantId}, nullptr,
        [](SpreadViewController& self, bool success, const ServiceAnswer& answer) {
            if (success)
                self.contentTextView()->setAttributedText(setAttributeString(textOfAnswer(answer)));
        });
}
