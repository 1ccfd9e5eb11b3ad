// The two ticket lists (usable; expired and used) against the fake back-end: what a row
// shows, collecting and consuming with the vendor's password, deleting, and answers that
// are no list or no answer at all.
#include "src/catalogue/tickets/TicketCell.h"
#include "src/catalogue/tickets/TicketPasswordAlert.h"
#include "src/catalogue/tickets/UnUsableTicketViewController.h"
#include "src/catalogue/tickets/UsableTicketViewController.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/host/Screenshot.h"
#include "tests/app_catalogue/TicketScreenFixture.h"
#include "tests/graphics/Pixels.h"

namespace {

class TicketListsTest : public TicketScreenFixture {
protected:
    // Each helper builds a fresh screen and hands it to the fixture's show, so the list request it
    // makes goes to the fake back-end before the test reads the rows.
    std::shared_ptr<UsableTicketViewController> showUsable()
    {
        auto screen = UsableTicketViewController::create();
        show(screen);
        return screen;
    }
    std::shared_ptr<UnUsableTicketViewController> showUnusable()
    {
        auto screen = UnUsableTicketViewController::create();
        show(screen);
        return screen;
    }
    // Counts only section 0, the one section these lists are checked in.
    static long rows(BaseViewController& screen) { return screen.tableView()->numberOfRowsInSection(0); }
    // Looks up the fake back-end's sample record whose id equals the given Json. The comparison
    // keeps the type, so 201 needs a number and "203" a string. It returns a null Json when no
    // record matches.
    Json prize(const Json& id)
    {
        for (const Json& p : backend.demo().prizes())
            if (p["id"] == id)
                return p;
        return nullptr;
    }
};

TEST_F(TicketListsTest, UsableRowShowsTicketPictureTextsAndCollectButton)
{
    auto screen = showUsable();
    EXPECT_EQ(screen->topTitleLabel()->text(), "可用礼品券");
    // The table starts 64 points down and is 603 points tall.
    EXPECT_EQ(screen->tableView()->frame(), CGRectMake(0, 64, 375, 603));
    auto request = backend.lastRequestTo("user/prizes");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->query.at("search_EQ_imei"), kDevice);
    ASSERT_EQ(rows(*screen), 1);
    // 162 is the row height that RowsScaleWithTheScreen also expects on the iPhone 6 profile.
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath({0, 0}).size.height, 162);

    auto cell = cellAt(*screen->tableView(), 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->backgroundColor(), UIColor::white(238.0 / 255));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);
    EXPECT_EQ(cell->firstImageView()->displayedImageName(), "usableTicket");
    EXPECT_EQ(cell->firstImageView()->frame(), CGRectMake(27, 11, 321, 140));

    // The title is one attributed string: the product name, a newline, then the vendor.
    const auto& title = cell->firstLabel()->attributedText();
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->string(), "竹纤维毛巾\n青城百货");
    EXPECT_EQ(title->attributesAtIndex(0).font->pointSize, 15);
    // Index 6 lies past the five characters of the name and the newline, so it checks the vendor's
    // first character.
    EXPECT_EQ(title->attributesAtIndex(6).font->pointSize, 11);
    EXPECT_EQ(title->attributesAtIndex(6).foregroundColor, UIColor::whiteColor());
    EXPECT_EQ(cell->firstLabel()->frame().origin, CGPointMake(35, 19));
    // A height over 30 points shows that the label has room for both lines.
    EXPECT_GT(cell->firstLabel()->frame().size.height, 30) << "both lines";

    EXPECT_EQ(cell->secondLabel()->text(),
        "领取地址：呼和浩特市新城区中山东路12号\n联系电话：0471-6901201\n"
        "有效期限：2040年01月01日\n友情提示：请在有效期内凭券到店领取，领取时请出示本券");
    EXPECT_EQ(cell->secondLabel()->frame().origin.y, 83);

    auto collect = cell->firstButton();
    EXPECT_EQ(collect->frame(), CGRectMake(269, 47, 66, 25));
    // The collect button's tag is the row, so a tap knows which ticket it belongs to.
    EXPECT_EQ(collect->tag(), 0);
}

TEST_F(TicketListsTest, RowsScaleWithTheScreen)
{
    DeviceProfile::setCurrent(DeviceProfile::iphone4s());
    // The row height is computed from the current device profile rather than fixed.
    EXPECT_NEAR(TicketCell::rowHeight(), 141.2204, 1e-4);
    DeviceProfile::setCurrent(DeviceProfile::iphone6());
    EXPECT_EQ(TicketCell::rowHeight(), 162);
}

// The list was a lighter grey (246) below its last card than between the cards (238).
TEST_F(TicketListsTest, OneGreyRunsFromTheFirstCardToTheScreensBottom)
{
    using graphics_test::Pixel;
    // 238 is the grey between the cards, from the cell's background of 238/255 white.
    const Pixel rowGrey{238, 238, 238, 255};
    for (const DeviceProfile& profile :
        {DeviceProfile::iphone6(), DeviceProfile::iphone4s(), DeviceProfile::iphone6plus()}) {
        DeviceProfile::setCurrent(profile);
        // A new window matches each profile's size, so the capture below covers that screen.
        window = UIWindow::create(CGRectMake(0, 0, profile.widthPoints, profile.heightPoints));
        for (bool usable : {true, false}) {
            const std::string what = std::string(profile.name) + (usable ? " usable" : " expired");
            std::shared_ptr<TicketListViewController> screen = usable
                ? std::shared_ptr<TicketListViewController>(showUsable())
                : std::shared_ptr<TicketListViewController>(showUnusable());
            ASSERT_GE(rows(*screen), 1) << what;
            const CGRect lastRow = screen->tableView()->rectForRowAtIndexPath({0, rows(*screen) - 1});
            // This needs at least 10 points below the last card, or the sample just under it would
            // fall on the card or off the screen.
            ASSERT_LT(64 + lastRow.maxY(), profile.heightPoints - 10) << what << ": room below the last card";
            const auto shot = platform::captureScreen();
            ASSERT_NE(shot, nullptr);
            // Beside the first card, just below the last one, and at the screen's bottom.
            const double scale = profile.scale;
            // Samples 2 points in from the left edge, with points turned into pixels by the
            // profile's scale.
            for (double y : {64 + 3.0, 64 + lastRow.maxY() + 3, profile.heightPoints - 2})
                EXPECT_EQ(graphics_test::pixelAt(*shot, int(2 * scale), int(y * scale)), rowGrey)
                    << what << " at y " << y;
        }
    }
}

TEST_F(TicketListsTest, ValidityIsTheDevicesLocalDateAndMalformedFieldsShowEmpty)
{
    const Json ticket = {{"validTime", 1459440000000}};  // 16:00 UTC, 31 March 2016
    DeviceProfile profile = DeviceProfile::iphone6();
    profile.timeZone = "Asia/Shanghai";
    DeviceProfile::setCurrent(profile);
    // Shanghai is eight hours ahead of UTC, so 16:00 UTC on 31 March is already 1 April there.
    EXPECT_EQ(TicketCell::validityDate(ticket), "2016年04月01日");
    profile.timeZone = "UTC";
    DeviceProfile::setCurrent(profile);
    EXPECT_EQ(TicketCell::validityDate(ticket), "2016年03月31日");
    // A numeric string is read as the same millisecond count.
    EXPECT_EQ(TicketCell::validityDate({{"validTime", "1459440000000"}}), "2016年03月31日");

    // A null time, a word, a missing key or a null record all give an empty date rather than a
    // wrong one.
    for (const Json& bad : {Json{{"validTime", nullptr}}, Json{{"validTime", "soon"}}, Json::object(), Json(nullptr)})
        EXPECT_EQ(TicketCell::validityDate(bad), "") << bad.dump();
    // A product that is not an object and a time that is an array still give every heading, each
    // with an empty value.
    EXPECT_EQ(TicketCell::detailText({{"product", "not a record"}, {"validTime", Json::array()}}),
        "领取地址：\n联系电话：\n有效期限：\n友情提示：");
    // A numeric telephone is shown as its digits, and a null address is shown as nothing.
    EXPECT_EQ(TicketCell::detailText({{"product", {{"fetchAddress", nullptr}, {"fetchTelephone", 4716901201}}}}),
        "领取地址：\n联系电话：4716901201\n有效期限：\n友情提示：");
}

TEST_F(TicketListsTest, CollectingWithTheVendorsPasswordTakesTheTicketOffTheList)
{
    auto screen = showUsable();
    ASSERT_EQ(rows(*screen), 1);
    // Tapping the collect button opens a password alert that carries the row as its tag.
    tap(*cellAt(*screen->tableView(), 0)->firstButton());

    auto alert = UIAlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "领取电子券");
    EXPECT_EQ(alert->alertViewStyle(), UIAlertViewStyle::SecureTextInput);
    EXPECT_EQ(alert->tag(), 0);
    // Clears the log so that the counts below only hold what answering the alert sends.
    backend.clearRequests();
    answerAlert("8888", "确定");

    auto fetch = backend.lastRequestTo("prize/fetch");
    ASSERT_TRUE(fetch.has_value());
    // The request carries the ticket's id and the password as typed.
    EXPECT_EQ(fetch->parameters, (Json{{"id", 201}, {"fetchPassword", "8888"}}));
    EXPECT_TRUE(tips().empty());
    // A successful collect fetches the usable list again, and the ticket no longer comes back in
    // it.
    EXPECT_EQ(requestCount("user/prizes"), 1u);  // fetched again
    EXPECT_EQ(rows(*screen), 0);
    // The fake back-end's record of 201 now has status 1.
    EXPECT_EQ(prize(201)["status"], 1);
}

TEST_F(TicketListsTest, WrongOrEmptyPasswordKeepsTheTicket)
{
    auto screen = showUsable();
    tap(*cellAt(*screen->tableView(), 0)->firstButton());
    backend.clearRequests();
    // An empty password is refused on the device, with a tip and no request.
    answerAlert("", "确定");
    EXPECT_EQ(tips(), std::vector<std::string>{"请输入密码"});
    EXPECT_TRUE(backend.requests().empty());
    // The tip goes away after 2 seconds plus the fade.
    advance(2 + ProgressHUD::fadeDuration);
    EXPECT_TRUE(tips().empty());

    tap(*cellAt(*screen->tableView(), 0)->firstButton());
    answerAlert("0000", "确定");
    // The server's refusal text is shown as the tip.
    EXPECT_EQ(tips(), std::vector<std::string>{"商家密码错误"});
    advance(1 + ProgressHUD::fadeDuration);
    EXPECT_TRUE(tips().empty());
    // A refusal still fetches the list again once, and the ticket stays in it.
    EXPECT_EQ(requestCount("user/prizes"), 1u);
    EXPECT_EQ(rows(*screen), 1);
    EXPECT_EQ(prize(201)["status"], 0);

    tap(*cellAt(*screen->tableView(), 0)->firstButton());
    backend.clearRequests();
    // Cancelling sends nothing, even with a right password typed.
    answerAlert("8888", "取消");
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(TicketListsTest, AFailedCollectLosesNothingAndFetchesNothing)
{
    // Runs once with a server error and once with an answer that never comes in time.
    for (auto reply : {FakeBackend::Reply::withStatus(500), FakeBackend::Reply::timeout()}) {
        auto screen = showUsable();
        ASSERT_EQ(rows(*screen), 1);
        backend.scriptOnce("prize/fetch", reply);
        backend.clearRequests();
        // Calls the collect step directly, so no alert is involved.
        screen->fetchTicket(0, "8888");
        settle(reply);
        if (reply.delay == 0) {  // a request held past the time-out is logged only when answered
            EXPECT_EQ(requestCount("prize/fetch"), 1u);
        }
        // A failure neither fetches the list again nor shows a tip.
        EXPECT_EQ(requestCount("user/prizes"), 0u);
        EXPECT_EQ(rows(*screen), 1);
        EXPECT_TRUE(tips().empty());
    }
}

TEST_F(TicketListsTest, NothingIsSentForARowOutsideTheListOrATicketWithoutId)
{
    // The only ticket in the list has no id.
    backend.script(
        kUsableOfDevice, FakeBackend::Reply::json({{"content", Json::array({{{"productName", "无编号"}}})}}));
    auto screen = showUsable();
    ASSERT_EQ(rows(*screen), 1);
    backend.clearRequests();
    // Row 0 has no id, rows 1 and 7 lie past the one-row list, and -1 is negative, so no case has
    // a ticket to send.
    for (long row : {0L, 1L, 7L, -1L})
        screen->fetchTicket(row, "8888");
    runUntilIdle();
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(TicketListsTest, AnswersThatAreNoListShowAnEmptyListWithoutATip)
{
    const BadAnswers replies = badAnswersThenTimeOut({
        {"no content", FakeBackend::Reply::json(Json::object())},
        {"content null", FakeBackend::Reply::json({{"content", nullptr}})},
        {"an object for the content", FakeBackend::Reply::json({{"content", {{"id", 201}}}})},
        {"an empty list", FakeBackend::Reply::json({{"content", Json::array()}})},
        {"a bare array", FakeBackend::Reply::json(Json::array({{{"id", 201}}}))},
    });
    for (const auto& [what, reply] : replies) {
        // Each bad answer is scripted once for each of the two list requests.
        backend.scriptOnce(kUsableOfDevice, reply);
        backend.scriptOnce(kUnusableOfDevice, reply);
        auto usable = UsableTicketViewController::create();
        auto unusable = UnUsableTicketViewController::create();
        // Both screens are shown before settling, so each one receives its single scripted answer.
        show(usable, false);
        navigation->pushViewController(unusable, false);
        settle(reply);
        EXPECT_EQ(rows(*usable), 0) << what;
        EXPECT_EQ(rows(*unusable), 0) << what;
        EXPECT_TRUE(tips().empty()) << what;
    }
}

TEST_F(TicketListsTest, RecordsWithWrongFieldTypesStillShow)
{
    // Every field has a type other than the one the cell reads.
    const Json odd = {{"id", "x-1"}, {"status", "1"}, {"buyStatus", "0"}, {"productName", 42},
        {"productVendorName", nullptr}, {"validTime", "never"}, {"product", Json::array()}};
    // The list also holds a null and a bare number, and each of them still gets a row.
    backend.script(kUnusableOfDevice, FakeBackend::Reply::json({{"content", Json::array({odd, nullptr, 7})}}));
    auto screen = showUnusable();
    ASSERT_EQ(rows(*screen), 3);
    auto cell = cellAt(*screen->tableView(), 0);
    // The numeric name is shown as "42", and the null vendor leaves the second line empty.
    EXPECT_EQ(cell->firstLabel()->attributedText()->string(), "42\n");
    // The status given as the string "1" still picks the stamp image, and buyStatus "0" leaves the
    // consume button shown.
    EXPECT_EQ(cell->secondImageView()->displayedImageName(), "statu1");
    EXPECT_FALSE(cell->secondButton()->isHidden());
    EXPECT_NE(cellAt(*screen->tableView(), 2), nullptr);

    backend.clearRequests();
    screen->deleteAction(0);  // "x-1" is no number: nothing is deleted
    // Row 1 is the null record, which has no id.
    screen->deleteAction(1);
    runUntilIdle();
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(TicketListsTest, ExpiredRowsShowStampDeleteAndConsumeUntilConsumed)
{
    auto screen = showUnusable();
    EXPECT_EQ(screen->topTitleLabel()->text(), "失效礼品券");
    ASSERT_EQ(rows(*screen), 2);  // newest first: "203" (fetched), 202 (expired)

    auto fetched = cellAt(*screen->tableView(), 0);
    EXPECT_EQ(fetched->firstImageView()->displayedImageName(), "unUsableTicket");
    EXPECT_EQ(fetched->secondImageView()->displayedImageName(), "statu1");
    EXPECT_EQ(fetched->secondImageView()->frame(), CGRectMake(222, 47, 66, 25));
    // On expired rows the first button is the delete button, beside the stamp.
    EXPECT_EQ(fetched->firstButton()->frame(), CGRectMake(301, 47, 37, 25));
    auto consume = fetched->secondButton();
    EXPECT_FALSE(consume->isHidden());
    EXPECT_EQ(consume->currentTitle(), "消费");
    EXPECT_EQ(consume->currentTitleColor(), UIColor::redColor());
    EXPECT_EQ(consume->titleLabel()->font().pointSize, 12);
    EXPECT_EQ(consume->frame(), CGRectMake(301, 135, 37, 15));
    // 202 is expired, so it shows the other stamp.
    EXPECT_EQ(cellAt(*screen->tableView(), 1)->secondImageView()->displayedImageName(), "statu-1");

    tap(*consume);
    auto alert = UIAlertView::topAlert();
    ASSERT_NE(std::dynamic_pointer_cast<BannerAlertView>(alert), nullptr);
    EXPECT_EQ(alert->title(), "消费电子券");
    answerAlert("6666", "确定");
    // The id goes out as the string "203", just as the list gave it.
    EXPECT_EQ(backend.lastRequestTo("prize/buy")->parameters, (Json{{"id", "203"}, {"buyPassword", "6666"}}));
    EXPECT_TRUE(tips().empty());

    // Consumed: neither stamp nor consume button, only the delete button.
    fetched = cellAt(*screen->tableView(), 0);
    // After consuming, the list is read again, and the row loses both its stamp and its consume
    // button.
    EXPECT_TRUE(fetched->secondButton()->isHidden());
    EXPECT_TRUE(fetched->secondImageView()->isHidden());
    EXPECT_FALSE(fetched->firstButton()->isHidden());
}

TEST_F(TicketListsTest, WrongConsumePasswordShowsTheServersReasonAndFetchesAgain)
{
    auto screen = showUnusable();
    backend.clearRequests();
    // On expired rows the second button is consume, and its alert also refuses an empty password
    // locally.
    tap(*cellAt(*screen->tableView(), 0)->secondButton());
    answerAlert("", "确定");
    EXPECT_EQ(tips(), std::vector<std::string>{"请输入密码"});
    EXPECT_TRUE(backend.requests().empty());
    advance(2 + ProgressHUD::fadeDuration);

    tap(*cellAt(*screen->tableView(), 0)->secondButton());
    answerAlert("1111", "确定");
    EXPECT_EQ(tips(), std::vector<std::string>{"商家密码错误"});
    // A refused consume still fetches the list once, and buyStatus stays 0 on the back-end.
    EXPECT_EQ(requestCount("user/prizes"), 1u);
    EXPECT_EQ(prize("203")["buyStatus"], 0);
}

TEST_F(TicketListsTest, DeletingAsksFirstThenRemovesThatTicket)
{
    auto screen = showUnusable();
    backend.clearRequests();
    // Delete asks first in a plain alert, unlike the banner alert used for consuming.
    tap(*cellAt(*screen->tableView(), 0)->firstButton());
    auto alert = UIAlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "确定删除？");
    EXPECT_EQ(std::dynamic_pointer_cast<BannerAlertView>(alert), nullptr);
    answerAlert("", "取消");
    EXPECT_TRUE(backend.requests().empty());

    tap(*cellAt(*screen->tableView(), 0)->firstButton());
    answerAlert("", "确定");
    auto request = backend.lastRequestTo("prize/delete");
    ASSERT_TRUE(request.has_value());
    // The id travels in the query string, not in a body.
    EXPECT_EQ(request->target, "/api/v1/prize/delete?id=203");
    // Status -2 lies outside the expired list's search_GT_status=-2, so the refetched list drops
    // the ticket.
    EXPECT_EQ(prize("203")["status"], -2);
    ASSERT_EQ(rows(*screen), 1);

    // Deleting the remaining ticket, 202, empties the list.
    tap(*cellAt(*screen->tableView(), 0)->firstButton());
    answerAlert("", "确定");
    EXPECT_EQ(rows(*screen), 0);
}

TEST_F(TicketListsTest, DeleteSendsAnIdBeyond32BitsInFull)
{
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1 and delete another ticket.
    const Json ticket = {{"id", 4294967297LL}, {"status", 1}, {"buyStatus", 1}};
    backend.script(kUnusableOfDevice, FakeBackend::Reply::json({{"content", Json::array({ticket})}}));
    // An empty message counts as no refusal, so the delete goes through.
    backend.script("prize/delete", FakeBackend::Reply::json({{"message", ""}}));
    auto screen = showUnusable();
    tap(*cellAt(*screen->tableView(), 0)->firstButton());
    answerAlert("", "确定");
    auto request = backend.lastRequestTo("prize/delete");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->query.at("id"), "4294967297");
}

TEST_F(TicketListsTest, AMixedListKeepsEachRowRightWhenScrolled)
{
    Json tickets = Json::array();
    // Even-numbered tickets have buyStatus 0 and so are consumable, while odd ones are not.
    for (int i = 0; i < 12; ++i)
        tickets.push_back(
            {{"id", 300 + i}, {"status", 1}, {"buyStatus", i % 2}, {"productName", "礼品" + std::to_string(i)}});
    backend.script(kUnusableOfDevice, FakeBackend::Reply::json({{"content", tickets}}));
    auto screen = showUnusable();
    auto table = screen->tableView();
    // Scrolling to the end, back to the start and then to the middle makes the table reuse cells
    // across different rows.
    for (long row : {11L, 0L, 7L}) {
        table->scrollToRowAtIndexPath({0, row}, UITableViewScrollPosition::Middle, false);
        for (long r = row - 1; r <= row + 1; ++r) {
            auto cell = cellAt(*table, r);
            // Neighbours that are off screen have no cell and are skipped.
            if (!cell)
                continue;
            const bool consumable = r % 2 == 0;
            EXPECT_EQ(cell->secondButton()->isHidden(), !consumable) << r;
            EXPECT_EQ(cell->secondImageView()->isHidden(), !consumable) << r;
            // The delete button's tag must follow the row, even on a reused cell.
            EXPECT_EQ(cell->firstButton()->tag(), r);
            EXPECT_EQ(cell->firstLabel()->attributedText()->string(), "礼品" + std::to_string(r) + "\n");
        }
    }
}

TEST_F(TicketListsTest, LoggedInListsGoByAccount)
{
    // Once logged in, the requests carry the account's token and no device identifier.
    logIn("demo", "123456");
    showUnusable();
    showUsable();
    auto requests = backend.requestsTo("user/prizes");
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.query.count("search_EQ_imei"), 0u);
        EXPECT_EQ(request.header("X-AUTH-TOKEN"), WyConfig::currentConfig().token());
    }
    // The first request is the expired list, shown first, and it still leaves out deleted tickets.
    EXPECT_EQ(requests[0].query.at("search_GT_status"), "-2");
}

}  // namespace
