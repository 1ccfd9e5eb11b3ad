/*
 * Builds the test application the host scripts drive: a delegate sets up a window with two tabs,
 * each a navigation controller with a hidden bar around a screen. The home screen has labels, a
 * text field, buttons that open alerts or share, and a 30-row table. The second screen holds
 * buttons that call outside services and views arranged to test hit-testing. Every handler records
 * what happened in the process-wide events list, which the tests read and clear between runs, and
 * the delegate also records launch, the server address, call-backs and termination.
 */
#include "tests/host/HostTestApp.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/Telephone.h"
#include "platform/services/WXApi.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/host/HostTestOverlays.h"

#include <cairo.h>

// One function-level static list serves the whole process. It persists across runs until a test
// clears it.
std::vector<std::string>& HostTestApp::events()
{
    static std::vector<std::string> list;
    return list;
}

namespace {

void note(const std::string& event)
{
    HostTestApp::events().push_back(event);
}

// A named picture drawn here (the bundle has no images the tests may rely on).
std::shared_ptr<UIImage> picture(const std::string& name, UIColor colour, bool round)
{
    auto context = DrawingContext::forImage(CGSizeMake(40, 40), 2);
    if (round)
        context.fillRoundedRect(CGRectMake(0, 0, 40, 40), 20, colour);
    else
        context.fillRect(CGRectMake(4, 4, 32, 32), colour);
    auto drawn = context.takeImage();
    // cairo_surface_reference gives the new image its own reference to the drawn surface, so the
    // surface outlives the image that drew it.
    return UIImage::fromSurface(cairo_surface_reference(drawn->surface()), drawn->scale(), name);
}

std::shared_ptr<UIButton> button(const std::string& title, CGRect frame, UIColor colour)
{
    auto b = UIButton::create(frame);
    b->setTitle(title, UIControlStateNormal);
    b->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    b->setBackgroundColor(colour);
    b->layer().cornerRadius = 6;
    return b;
}

std::shared_ptr<UILabel> label(const std::string& text, CGRect frame, double size = 17)
{
    auto l = UILabel::create(frame);
    l->setText(text);
    l->setFont(UIFont::systemFontOfSize(size));
    return l;
}

class DetailScreen : public UIViewController {
    MORAVI_CREATE(DetailScreen)
    void viewDidLoad() override
    {
        view()->setBackgroundColor(UIColor::whiteColor());
        auto bar = UIView::create(CGRectMake(0, 0, 375, 64));
        bar->setBackgroundColor(UIColor::rgb255(220, 60, 60));
        view()->addSubview(bar);
        auto back = button("返回", CGRectMake(10, 25, 60, 34), UIColor::rgb255(180, 40, 40));
        // The handler holds only a weak pointer, so the button does not keep its screen alive. A
        // tap after the screen is gone does nothing.
        std::weak_ptr<UIViewController> self = weak_from_this();
        back->addTarget(
            [self](UIControl*) {
                if (auto screen = self.lock()) {
                    note("back tapped");
                    screen->navigationController()->popViewControllerAnimated(true);
                }
            },
            UIControlEventTouchUpInside);
        bar->addSubview(back);
        view()->addSubview(label("商品详情", CGRectMake(20, 100, 300, 30), 22));
    }

protected:
    DetailScreen() = default;
};

class HomeScreen : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
    MORAVI_CREATE(HomeScreen)
    void viewDidLoad() override
    {
        auto root = view();
        root->setBackgroundColor(UIColor::whiteColor());
        root->addSubview(label("欢迎使用测试应用", CGRectMake(20, 30, 300, 30), 22));
        auto logo = UIImageView::create(CGRectMake(320, 28, 36, 36));
        logo->setImage(picture("test_logo", UIColor::rgb255(255, 140, 0), true));
        root->addSubview(logo);

        status_ = label("尚未操作", CGRectMake(20, 70, 335, 24), 15);
        root->addSubview(status_);

        // Every handler below takes this weak pointer, checks that the screen still exists and
        // returns if it does not.
        const auto self = weakSelfAs<HomeScreen>();
        auto open = button("打开详情", CGRectMake(20, 105, 160, 40), UIColor::rgb255(0, 122, 255));
        open->addTarget(
            [self](UIControl*) {
                if (auto screen = self.lock()) {
                    auto detail = DetailScreen::create();
                    // Hiding the bottom bar on push is what makes the tab bar, and its item texts,
                    // disappear on the detail screen.
                    detail->setHidesBottomBarWhenPushed(true);
                    screen->navigationController()->pushViewController(detail, true);
                }
            },
            UIControlEventTouchUpInside);
        root->addSubview(open);

        auto alert = button("弹出提示", CGRectMake(195, 105, 160, 40), UIColor::rgb255(88, 86, 214));
        alert->addTarget(
            [self](UIControl*) {
                if (self.lock())
                    showTestAlert(false, [self](long index, const std::string& typed) {
                        if (auto screen = self.lock())
                            screen->alertAnswered(index, typed);
                    });
            },
            UIControlEventTouchUpInside);
        root->addSubview(alert);

        field_ = UITextField::create(CGRectMake(20, 155, 230, 36));
        field_->setPlaceholder(std::string("请输入手机号"));
        field_->layer().borderWidth = 1;
        field_->layer().borderColor = UIColor::lightGrayColor();
        root->addSubview(field_);

        auto submit = button("提交", CGRectMake(260, 155, 95, 36), UIColor::rgb255(52, 199, 89));
        submit->setImage(picture("icon_ok", UIColor::whiteColor(), false), UIControlStateNormal);
        submit->addTarget(
            [self](UIControl*) {
                if (auto screen = self.lock()) {
                    // Ending editing first puts away the keyboard before the event and the tip are
                    // produced.
                    screen->view()->endEditing(true);
                    note("submitted " + screen->field_->text());
                    // The tip's last argument is 2; the tests see it during the same run and find
                    // it gone after waiting 2.5.
                    showTestTip(screen->view(), "已提交：" + screen->field_->text(), 2);
                }
            },
            UIControlEventTouchUpInside);
        root->addSubview(submit);

        auto ask = button("输入密码", CGRectMake(20, 200, 160, 36), UIColor::rgb255(255, 149, 0));
        ask->addTarget(
            [self](UIControl*) {
                if (self.lock())
                    showTestAlert(true, [self](long index, const std::string& typed) {
                        if (auto screen = self.lock())
                            screen->alertAnswered(index, typed);
                    });
            },
            UIControlEventTouchUpInside);
        root->addSubview(ask);

        auto share = button("分享", CGRectMake(195, 200, 160, 36), UIColor::rgb255(7, 193, 96));
        share->addTarget(
            [](UIControl*) {
                // The install state comes from the set command, and if the app counts as missing,
                // no hand-over starts.
                if (!OutsideApps::isInstalled(OutsideApp::WeChat)) {
                    note("wechat missing");
                    return;
                }
                OutsideApps::handOver(OutsideApp::WeChat, "share", Json{{"title", "测试"}}, [](HandOverAnswer answer) {
                    note(answer == HandOverAnswer::Ok          ? "shared ok"
                            : answer == HandOverAnswer::Cancel ? "shared cancel"
                                                               : "shared fail");
                });
            },
            UIControlEventTouchUpInside);
        root->addSubview(share);

        // The table spans y 250 to 618, so about eight 44-point rows are visible before any
        // scrolling.
        table_ = UITableView::create(CGRectMake(0, 250, 375, 368));
        // The screen serves as the table's data source and delegate, cast to each interface from
        // the shared pointer of itself.
        table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self.lock()));
        table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self.lock()));
        table_->setRowHeight(44);
        root->addSubview(table_);
    }

    long numberOfRowsInSection(UITableView*, long) override { return 30; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        // Only a newly made cell gets the held label, and a reused cell keeps it, so the tag
        // lookup below always finds it.
        auto cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = UITableViewCell::create(UITableViewCellStyle::Default, std::string("row"));
            // A label kept on a zero-frame view of the cell itself, beside its content view.
            auto holder = UIView::create(CGRectZero);
            auto held = label("", CGRectMake(15, 0, 200, 44));
            held->setTag(kHeldLabelTag);
            holder->addSubview(held);
            cell->addSubview(holder);
        }
        // Odd rows show their text in the held label, even rows in the cell's own.
        const std::string text = "第" + std::to_string(path.row + 1) + "行";
        // The index is 0-based: index 2 shows the third row's text in the held label, and index 3
        // shows the fourth row's text in the cell's own label.
        const bool odd = path.row % 2 == 0;
        cell->textLabel()->setText(odd ? "" : text);
        static_cast<UILabel*>(cell->viewWithTag(kHeldLabelTag))->setText(odd ? text : "");
        return cell;
    }
    void didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        table->deselectRowAtIndexPath(path, true);
        // The status label shows the 1-based row number the user sees, so the tests can expect it
        // on screen.
        status_->setText("选中第" + std::to_string(path.row + 1) + "行");
        note("row " + std::to_string(path.row + 1));
    }

    // The alert's answer.
    void alertAnswered(long index, const std::string& typed)
    {
        status_->setText("按钮 " + std::to_string(index) + (typed.empty() ? "" : " 输入 " + typed));
        note("alert " + std::to_string(index) + (typed.empty() ? "" : " " + typed));
    }

protected:
    HomeScreen() = default;

private:
    static constexpr long kHeldLabelTag = 7;
    std::shared_ptr<UILabel> status_;
    std::shared_ptr<UITextField> field_;
    std::shared_ptr<UITableView> table_;
};

class MineScreen : public UIViewController {
    MORAVI_CREATE(MineScreen)
    void viewDidLoad() override
    {
        view()->setBackgroundColor(UIColor::rgb255(238, 238, 238));
        view()->addSubview(label("我的页面", CGRectMake(20, 30, 300, 30), 22));
        auto call = button("拨打电话", CGRectMake(20, 80, 160, 40), UIColor::rgb255(0, 122, 255));
        call->addTarget(
            [](UIControl*) {
                bool opened = UIApplication::sharedApplication()->openURL("tel://4001234567");
                note(std::string(opened ? "dialled" : "not dialled") + ", calls " +
                    std::to_string(Telephone::calls().size()));
            },
            UIControlEventTouchUpInside);
        view()->addSubview(call);

        auto share = button("分享到微信", CGRectMake(195, 80, 160, 40), UIColor::rgb255(7, 193, 96));
        share->addTarget(
            [](UIControl*) {
                // A webpage message with a title sent through WXApi, which the next screen listing
                // reports as a share.
                auto page = WXWebpageObject::object();
                page->webpageUrl = "http://example.com/gift/7";
                auto request = std::make_shared<SendMessageToWXReq>();
                request->message = WXMediaMessage::message();
                request->message->title = "免费礼品";
                request->message->mediaObject = page;
                note(WXApi::sendReq(request) ? "sent to wechat" : "not sent to wechat");
            },
            UIControlEventTouchUpInside);
        view()->addSubview(share);

        auto web = button("打开网页", CGRectMake(20, 130, 160, 40), UIColor::rgb255(0, 122, 255));
        web->addTarget([](UIControl*) { UIApplication::sharedApplication()->openURL("https://example.com/help"); },
            UIControlEventTouchUpInside);
        view()->addSubview(web);

        auto notice = label("礼品券\n已领取", CGRectMake(20, 180, 200, 50));
        // numberOfLines 0 lets the label show both lines of its text.
        notice->setNumberOfLines(0);
        view()->addSubview(notice);

        // Controls that show only images: a button's image, a button's image over its
        // background, and an image view that takes taps.
        auto close = UIButton::create(CGRectMake(20, 240, 44, 44));
        close->setImage(picture("btn_close", UIColor::grayColor(), true), UIControlStateNormal);
        close->addTarget([](UIControl*) { note("close tapped"); }, UIControlEventTouchUpInside);
        view()->addSubview(close);
        auto more = UIButton::create(CGRectMake(80, 240, 44, 44));
        more->setBackgroundImage(picture("btn_more_bg", UIColor::blueColor(), false), UIControlStateNormal);
        more->setImage(picture("icon_more", UIColor::whiteColor(), true), UIControlStateNormal);
        more->addTarget([](UIControl*) { note("more tapped"); }, UIControlEventTouchUpInside);
        view()->addSubview(more);
        auto banner = UIImageView::create(CGRectMake(140, 240, 44, 44));
        banner->setImage(picture("banner_ad", UIColor::redColor(), false));
        // Taps reach the recogniser only because user interaction is turned on for this image
        // view.
        banner->setUserInteractionEnabled(true);
        banner->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>([](UIGestureRecognizer*) { note("banner tapped"); }));
        view()->addSubview(banner);
        // Decoration under the banner's level: a finger reaches it, but nothing answers.
        auto covered = UIImageView::create(CGRectMake(200, 240, 44, 44));
        covered->setImage(picture("covered_icon", UIColor::rgb255(52, 199, 89), true));
        view()->addSubview(covered);
        // An opaque cover with the page's own background colour, larger than the icon on every
        // side, so the icon is drawn but every touch on it lands on the cover.
        auto cover = UIView::create(CGRectMake(195, 235, 54, 54));
        cover->setBackgroundColor(UIColor::rgb255(238, 238, 238));
        view()->addSubview(cover);

        // A wide label whose text sits left, in a view that takes taps; a button covers
        // the label's right half.
        auto line = UIView::create(CGRectMake(20, 300, 335, 30));
        line->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>([](UIGestureRecognizer*) { note("line tapped"); }));
        line->addSubview(label("左边的字", CGRectMake(0, 0, 335, 30)));
        view()->addSubview(line);
        view()->addSubview(button("按钮", CGRectMake(150, 300, 205, 30), UIColor::rgb255(0, 122, 255)));

        // A card that takes taps, its labels on a zero-frame view under a clear cover, the
        // second label also under a painted patch.
        auto card = UIView::create(CGRectMake(20, 340, 335, 80));
        card->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>([](UIGestureRecognizer*) { note("card tapped"); }));
        // The zero-frame holder puts both labels inside the card. The tests expect a tap that
        // passes through the cover's unpainted part to reach the card's recogniser.
        auto holder = UIView::create(CGRectZero);
        holder->addSubview(label("卡片里的字", CGRectMake(10, 10, 200, 24)));
        holder->addSubview(label("卡片里被盖住的字", CGRectMake(10, 46, 200, 24)));
        card->addSubview(holder);
        auto clearCover = UIView::create(card->bounds());
        // The patch spans y 40 to 80 of the card, over the second label (y 46 to 70) but clear of
        // the first (y 10 to 34).
        auto patch = UIView::create(CGRectMake(0, 40, 335, 40));
        patch->setBackgroundColor(UIColor::rgb255(238, 238, 238));
        clearCover->addSubview(patch);
        card->addSubview(clearCover);
        view()->addSubview(card);
    }

protected:
    MineScreen() = default;
};

class HostTestAppDelegate : public UIApplicationDelegate {
public:
    // The window takes the current device profile's size in points, so the same app fills the
    // screen of any --device choice.
    bool didFinishLaunchingWithOptions(UIApplication*, const Json&) override
    {
        const DeviceProfile& device = DeviceProfile::current();
        window_ = UIWindow::create(CGRectMake(0, 0, device.widthPoints, device.heightPoints));
        window_->setBackgroundColor(UIColor::whiteColor());
        window_->makeKeyAndVisible();

        auto home = UINavigationController::create(HomeScreen::create());
        home->setNavigationBarHidden(true);
        home->setTitle("首页");
        home->tabBarItem().setImage(picture("tab_home", UIColor::grayColor(), true));
        // Only the home tab has a selected image. It shows tab_home_click while selected and
        // tab_home once tab 1 is chosen.
        home->tabBarItem().setSelectedImage(picture("tab_home_click", UIColor::redColor(), true));
        auto mine = UINavigationController::create(MineScreen::create());
        mine->setNavigationBarHidden(true);
        mine->setTitle("我的");
        mine->tabBarItem().setImage(picture("tab_mine", UIColor::grayColor(), false));
        auto tabs = UITabBarController::create();
        tabs->setViewControllers({home, mine});
        tabs->tabBar().setTintColor(UIColor::redColor());
        tabs->tabBar().setTranslucent(false);
        window_->setRootViewController(tabs);
        // The registered app id is the prefix of the call-back URL that comes back after a share.
        WXApi::registerApp("wx0123456789abcdef");
        note("launched");
        // The address is read at launch, after the host has applied any server option.
        note("server " + ServerSetting::serverAddress());
        return true;
    }
    // Incoming URLs, such as the share answer, are only recorded and always accepted.
    bool openURL(UIApplication*, const std::string& url, const std::string&, const Json&) override
    {
        note("call-back " + url);
        return true;
    }
    void applicationWillTerminate(UIApplication*) override { note("terminate"); }
    std::shared_ptr<UIWindow> window() const override { return window_; }

private:
    std::shared_ptr<UIWindow> window_;
};

// The delegate is registered by class name so the host can create it from the name it is given at
// launch.
MORAVI_REGISTER_APPLICATION_DELEGATE(HostTestAppDelegate);

}  // namespace
