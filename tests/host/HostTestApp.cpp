#include "tests/host/HostTestApp.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/Telephone.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/host/HostTestOverlays.h"

#include <cairo.h>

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
public:
    void viewDidLoad() override
    {
        view()->setBackgroundColor(UIColor::whiteColor());
        auto bar = UIView::create(CGRectMake(0, 0, 375, 64));
        bar->setBackgroundColor(UIColor::rgb255(220, 60, 60));
        view()->addSubview(bar);
        auto back = button("返回", CGRectMake(10, 25, 60, 34), UIColor::rgb255(180, 40, 40));
        std::weak_ptr<UIViewController> self = weak_from_this();
        back->addTarget([self](UIControl*) {
            if (auto screen = self.lock()) {
                note("back tapped");
                screen->navigationController()->popViewControllerAnimated(true);
            }
        }, UIControlEventTouchUpInside);
        bar->addSubview(back);
        view()->addSubview(label("商品详情", CGRectMake(20, 100, 300, 30), 22));
    }
};

class HomeScreen : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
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

        std::weak_ptr<HomeScreen> self = std::static_pointer_cast<HomeScreen>(shared_from_this());
        auto open = button("打开详情", CGRectMake(20, 105, 160, 40), UIColor::rgb255(0, 122, 255));
        open->addTarget([self](UIControl*) {
            if (auto screen = self.lock()) {
                auto detail = std::make_shared<DetailScreen>();
                detail->setHidesBottomBarWhenPushed(true);
                screen->navigationController()->pushViewController(detail, true);
            }
        }, UIControlEventTouchUpInside);
        root->addSubview(open);

        auto alert = button("弹出提示", CGRectMake(195, 105, 160, 40), UIColor::rgb255(88, 86, 214));
        alert->addTarget([self](UIControl*) {
            if (self.lock())
                showTestAlert(false, [self](long index, const std::string& typed) {
                    if (auto screen = self.lock())
                        screen->alertAnswered(index, typed);
                });
        }, UIControlEventTouchUpInside);
        root->addSubview(alert);

        field_ = UITextField::create(CGRectMake(20, 155, 230, 36));
        field_->setPlaceholder(std::string("请输入手机号"));
        field_->layer().borderWidth = 1;
        field_->layer().borderColor = UIColor::lightGrayColor();
        root->addSubview(field_);

        auto submit = button("提交", CGRectMake(260, 155, 95, 36), UIColor::rgb255(52, 199, 89));
        submit->setImage(picture("icon_ok", UIColor::whiteColor(), false), UIControlStateNormal);
        submit->addTarget([self](UIControl*) {
            if (auto screen = self.lock()) {
                screen->view()->endEditing(true);
                note("submitted " + screen->field_->text());
                showTestTip(screen->view(), "已提交：" + screen->field_->text(), 2);
            }
        }, UIControlEventTouchUpInside);
        root->addSubview(submit);

        auto ask = button("输入密码", CGRectMake(20, 200, 160, 36), UIColor::rgb255(255, 149, 0));
        ask->addTarget([self](UIControl*) {
            if (self.lock())
                showTestAlert(true, [self](long index, const std::string& typed) {
                    if (auto screen = self.lock())
                        screen->alertAnswered(index, typed);
                });
        }, UIControlEventTouchUpInside);
        root->addSubview(ask);

        auto share = button("分享", CGRectMake(195, 200, 160, 36), UIColor::rgb255(7, 193, 96));
        share->addTarget([](UIControl*) {
            if (!OutsideApps::isInstalled(OutsideApp::WeChat)) {
                note("wechat missing");
                return;
            }
            OutsideApps::handOver(OutsideApp::WeChat, "share", Json{{"title", "测试"}}, [](HandOverAnswer answer) {
                note(answer == HandOverAnswer::Ok ? "shared ok" : answer == HandOverAnswer::Cancel ? "shared cancel"
                                                                                                    : "shared fail");
            });
        }, UIControlEventTouchUpInside);
        root->addSubview(share);

        table_ = UITableView::create(CGRectMake(0, 250, 375, 368));
        table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self.lock()));
        table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self.lock()));
        table_->setRowHeight(44);
        root->addSubview(table_);
    }

    long numberOfRowsInSection(UITableView*, long) override { return 30; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        auto cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell)
            cell = UITableViewCell::create(UITableViewCellStyle::Default, std::string("row"));
        cell->textLabel()->setText("第" + std::to_string(path.row + 1) + "行");
        return cell;
    }
    void didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        table->deselectRowAtIndexPath(path, true);
        status_->setText("选中第" + std::to_string(path.row + 1) + "行");
        note("row " + std::to_string(path.row + 1));
    }

    // The alert's answer.
    void alertAnswered(long index, const std::string& typed)
    {
        status_->setText("按钮 " + std::to_string(index) + (typed.empty() ? "" : " 输入 " + typed));
        note("alert " + std::to_string(index) + (typed.empty() ? "" : " " + typed));
    }

private:
    std::shared_ptr<UILabel> status_;
    std::shared_ptr<UITextField> field_;
    std::shared_ptr<UITableView> table_;
};

class MineScreen : public UIViewController {
public:
    void viewDidLoad() override
    {
        view()->setBackgroundColor(UIColor::rgb255(238, 238, 238));
        view()->addSubview(label("我的页面", CGRectMake(20, 30, 300, 30), 22));
        auto call = button("拨打电话", CGRectMake(20, 80, 160, 40), UIColor::rgb255(0, 122, 255));
        call->addTarget([](UIControl*) {
            bool opened = UIApplication::sharedApplication()->openURL("tel://4001234567");
            note(std::string(opened ? "dialled" : "not dialled") + ", calls " +
                 std::to_string(Telephone::calls().size()));
        }, UIControlEventTouchUpInside);
        view()->addSubview(call);
    }
};

class HostTestAppDelegate : public UIApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UIApplication*, const Json&) override
    {
        const DeviceProfile& device = DeviceProfile::current();
        window_ = UIWindow::create(CGRectMake(0, 0, device.widthPoints, device.heightPoints));
        window_->setBackgroundColor(UIColor::whiteColor());
        window_->makeKeyAndVisible();

        auto home = UINavigationController::create(std::make_shared<HomeScreen>());
        home->setNavigationBarHidden(true);
        home->setTitle("首页");
        home->tabBarItem().setImage(picture("tab_home", UIColor::grayColor(), true));
        home->tabBarItem().setSelectedImage(picture("tab_home_click", UIColor::redColor(), true));
        auto mine = UINavigationController::create(std::make_shared<MineScreen>());
        mine->setNavigationBarHidden(true);
        mine->setTitle("我的");
        mine->tabBarItem().setImage(picture("tab_mine", UIColor::grayColor(), false));
        auto tabs = UITabBarController::create();
        tabs->setViewControllers({home, mine});
        tabs->tabBar().setTintColor(UIColor::redColor());
        tabs->tabBar().setTranslucent(false);
        window_->setRootViewController(tabs);
        note("launched");
        note("server " + ServerSetting::serverAddress());
        return true;
    }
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

MORAVI_REGISTER_APPLICATION_DELEGATE(HostTestAppDelegate);

} // namespace
