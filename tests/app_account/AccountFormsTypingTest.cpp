// The account forms while a person types, on every device profile: the keyboard moves
// neither the title bar nor its back button, which stays below the status bar and still
// takes a tap; the focused field shows between the title bar and the keyboard, and the
// form's confirming button can be scrolled there and tapped. Each field lies inside the
// box drawn for it.
#include "src/account/ChangePasswordViewController.h"
#include "src/account/LoginViewController.h"
#include "src/account/TieMailboxViewController.h"
#include "src/account/TiePhoneViewController.h"
#include "src/ui/BackButton.h"
#include "src/ui/LoginTextField.h"
#include "tests/app_account/AccountScreenFixture.h"

#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIButton.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The status bar's band at the screen's top, in points.
constexpr CGFloat kStatusBarBand = 20;

enum class FormKind { LogIn, Registration, ChangePassword, BindPhone, BindMail };

struct TypedForm {
    FormKind kind;
    const char* name;
};

const TypedForm kTypedForms[] = {
    {FormKind::LogIn, "log-in"},
    {FormKind::Registration, "registration"},
    {FormKind::ChangePassword, "change password"},
    {FormKind::BindPhone, "bind phone"},
    {FormKind::BindMail, "bind e-mail"},
};

const char* const kTypingDevices[] = {"iphone6", "iphone4s", "iphone6plus"};

// A form on screen: its fields, the box drawn behind each, its confirming button.
struct FormOnScreen {
    std::shared_ptr<BaseViewController> screen;
    std::vector<LoginTextField*> fields;
    std::vector<UIView*> boxes;  // the field itself where it draws its own box
    UIButton* confirm = nullptr;
};

CGRect screenRect(const UIView& view)
{
    return view.convertRectToView(view.bounds(), nullptr);
}

bool liesInside(CGRect inner, CGRect outer)
{
    const CGFloat slack = 1e-6;
    return inner.minX() >= outer.minX() - slack && inner.minY() >= outer.minY() - slack &&
        inner.maxX() <= outer.maxX() + slack && inner.maxY() <= outer.maxY() + slack;
}

std::string rectText(CGRect r)
{
    return "(" + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + ", " + std::to_string(r.width()) + ", " +
        std::to_string(r.height()) + ")";
}

// Whether no holder of `view` cuts any of it off.
bool nothingCutOff(const UIView& view)
{
    for (const UIView* holder = view.superview(); holder; holder = holder->superview())
        if (holder->clipsToBounds() && !liesInside(screenRect(view), screenRect(*holder)))
            return false;
    return true;
}

class AccountFormsTypingTest : public AccountScreenFixture {
protected:
    void useDevice(const std::string& name)
    {
        const DeviceProfile& device = *DeviceProfile::named(name);
        DeviceProfile::setCurrent(device);
        navigation.reset();
        window = UIWindow::create(CGRectMake(0, 0, device.widthPoints, device.heightPoints));
    }

    // The form reached as a person reaches it: the log-in screen pushed (its registration
    // tab tapped), the other forms pushed over the account screen.
    FormOnScreen openForm(FormKind kind)
    {
        FormOnScreen form;
        if (kind == FormKind::LogIn || kind == FormKind::Registration) {
            auto screen = open<LoginViewController>();
            if (kind == FormKind::Registration) {
                for (const auto& tab : screen->midView()->subviews())
                    if (tab->tag() == 1)
                        tap(*tab);
            }
            const bool logIn = kind == FormKind::LogIn;
            UIView& box = logIn ? *screen->loginView() : *screen->registView();
            for (long tag : {LoginViewController::kUserNameTag, LoginViewController::kPasswordTag,
                     LoginViewController::kTelephoneTag})
                if (auto* field = dynamic_cast<LoginTextField*>(box.viewWithTag(tag))) {
                    form.fields.push_back(field);
                    form.boxes.push_back(&box);
                }
            form.confirm = logIn ? screen->loginButton().get() : screen->registButton().get();
            form.screen = screen;
            return form;
        }
        pushOnNewStack(UIViewController::create());  // the account screen
        if (kind == FormKind::ChangePassword) {
            auto screen = push(ChangePasswordViewController::create());
            form.fields = {screen->passwordField().get(), screen->confirmField().get()};
            form.confirm = screen->confirmButton().get();
            form.screen = screen;
        } else {
            std::shared_ptr<TieValueViewController> screen;
            if (kind == FormKind::BindPhone)
                screen = push(TiePhoneViewController::create());
            else
                screen = push(TieMailboxViewController::create());
            form.fields = {screen->field().get()};
            form.confirm = screen->confirmButton().get();
            form.screen = screen;
        }
        form.boxes.assign(form.fields.begin(), form.fields.end());
        window->layoutIfNeeded();
        return form;
    }

    // Scrolls the scroll view holding `view`, as far as it goes, toward bringing the view's
    // bottom to the keyboard's top (a person's drag).
    static void scrollAboveKeyboard(UIView& view, CGFloat keyboardTop)
    {
        for (UIView* holder = view.superview(); holder; holder = holder->superview()) {
            auto* scroll = dynamic_cast<UIScrollView*>(holder);
            if (!scroll)
                continue;
            const CGFloat past = screenRect(view).maxY() - keyboardTop;
            if (past > 0) {
                const CGFloat y = std::clamp(scroll->contentOffset().y + past, scroll->minimumContentOffset().y,
                    scroll->maximumContentOffset().y);
                scroll->setContentOffset(CGPointMake(scroll->contentOffset().x, y));
            }
            return;
        }
    }
};

TEST_F(AccountFormsTypingTest, WhileTypingTheTitleBarStaysAndTheFieldAndButtonComeAboveTheKeyboard)
{
    for (const char* device : kTypingDevices) {
        for (const TypedForm& c : kTypedForms) {
            for (std::size_t index = 0;; ++index) {
                useDevice(device);
                FormOnScreen form = openForm(c.kind);
                if (index >= form.fields.size())
                    break;
                SCOPED_TRACE(std::string(device) + ", " + c.name + ", field " + std::to_string(index));
                BaseViewController& screen = *form.screen;
                auto bar = screen.topTitleView();
                auto back = screen.backBtn();
                const CGRect barBefore = screenRect(*bar), backBefore = screenRect(*back);

                LoginTextField& field = *form.fields[index];
                tap(field);
                ASSERT_TRUE(field.isFirstResponder());
                ASSERT_TRUE(platform::Keyboard::shared().isShown());
                const CGFloat keyboardTop = platform::Keyboard::shared().shownFrame().minY();

                // The title bar and its back button where they were, below the status bar.
                EXPECT_EQ(screenRect(*bar), barBefore);
                EXPECT_EQ(screenRect(*back), backBefore);
                for (const auto& part : bar->subviews()) {
                    if (part->isHidden() || part->alpha() <= 0)
                        continue;
                    EXPECT_GE(screenRect(*part).minY(), kStatusBarBand) << rectText(screenRect(*part));
                }

                // The field between the title bar and the keyboard, nothing of it cut off.
                const CGRect shown = screenRect(field);
                EXPECT_GE(shown.minY(), barBefore.maxY()) << rectText(shown);
                EXPECT_LE(shown.maxY(), keyboardTop + 1e-9) << rectText(shown);
                EXPECT_TRUE(nothingCutOff(field)) << rectText(shown);

                // The confirming button comes above the keyboard, where a finger reaches it.
                scrollAboveKeyboard(*form.confirm, keyboardTop);
                const CGRect button = screenRect(*form.confirm);
                const CGPoint middle{button.midX(), button.midY()};
                EXPECT_GT(middle.y, barBefore.maxY()) << rectText(button);
                EXPECT_LT(middle.y, keyboardTop) << rectText(button);
                UIView* hit = window->hitTest(middle);
                EXPECT_TRUE(hit && (hit == form.confirm || hit->isDescendantOfView(form.confirm))) << rectText(button);

                // The back button takes the tap: the form leaves.
                tap(*back);
                advance(1);
                const auto& stack = navigation->viewControllers();
                EXPECT_EQ(std::find(stack.begin(), stack.end(), form.screen), stack.end());
            }
        }
    }
}

TEST_F(AccountFormsTypingTest, EveryFieldLiesInsideTheBoxDrawnForIt)
{
    for (const char* device : kTypingDevices) {
        for (const TypedForm& c : kTypedForms) {
            useDevice(device);
            FormOnScreen form = openForm(c.kind);
            ASSERT_FALSE(form.fields.empty());
            for (std::size_t i = 0; i < form.fields.size(); ++i) {
                SCOPED_TRACE(std::string(device) + ", " + c.name + ", field " + std::to_string(i));
                LoginTextField& field = *form.fields[i];
                UIView& box = *form.boxes[i];
                EXPECT_TRUE(liesInside(screenRect(field), screenRect(box)))
                    << rectText(screenRect(field)) << " in " << rectText(screenRect(box));
                // Where its text and caret go keeps clear of the box's rounded corners.
                const CGFloat corner = box.layer().cornerRadius;
                const CGRect writing = field.convertRectToView(field.editingRectForBounds(field.bounds()), nullptr);
                EXPECT_TRUE(liesInside(writing, CGRectInset(screenRect(box), corner, 0)))
                    << rectText(writing) << " in " << rectText(screenRect(box));
            }
        }
    }
}

}  // namespace
