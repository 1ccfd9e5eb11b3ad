/*
 * Shows the test application's alerts and tips. showTestAlert first stores a new AlertAnswer in a
 * function-local static and then creates the alert with it as delegate, so the answer stays alive
 * while the alert is up. The answer passes the tapped index and any field text on to the caller's
 * callback. showTestTip puts a text-only progress overlay on a view and hides it after a delay.
 */
#include "tests/host/HostTestOverlays.h"

#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UITextField.h"

namespace {

class AlertAnswer : public UIAlertViewDelegate {
public:
    explicit AlertAnswer(std::function<void(long, const std::string&)> answered) : answered_(std::move(answered)) {}
    void clickedButtonAtIndex(UIAlertView* alert, long index) override
    {
        // Field 0 is asked for on every alert; when none comes back, the callback gets an empty
        // string.
        UITextField* field = alert->textFieldAtIndex(0);
        answered_(index, field ? field->text() : std::string());
    }

private:
    std::function<void(long, const std::string&)> answered_;
};

// The alert's delegate is weak; the shown one's is kept here.
std::shared_ptr<AlertAnswer>& currentAnswer()
{
    static std::shared_ptr<AlertAnswer> answer;
    return answer;
}

}  // namespace

void showTestAlert(bool withField, std::function<void(long index, const std::string& typed)> answered)
{
    // Replacing the stored answer releases the one kept for the previous alert.
    currentAnswer() = std::make_shared<AlertAnswer>(std::move(answered));
    auto alert = UIAlertView::create(std::string("提示"), std::string(withField ? "请输入密码" : "确定要继续吗？"),
        currentAnswer(), std::string("取消"), std::vector<std::string>{"确定"});
    if (withField)
        alert->setAlertViewStyle(UIAlertViewStyle::SecureTextInput);
    alert->show();
}

void showTestTip(const std::shared_ptr<UIView>& view, const std::string& text, double seconds)
{
    auto hud = ProgressHUD::showHUDAddedTo(*view, true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText(text);
    hud->setMargin(10);
    hud->setYOffset(100);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, seconds);
}
