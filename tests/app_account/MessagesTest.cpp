// The messages list: the request for this device and the chosen city, the grouping by
// creation time, records the screen cannot show, answers that are no list, and the
// section and row layout.
#include "src/account/MyTestViewController.h"
#include "src/ui/DefaultCell.h"

#include "platform/graphics/UIFont.h"
#include "tests/app_account/AccountScreenFixture.h"

namespace {

// Times in Asia/Shanghai, the device's time zone (kAfternoon, 17:46:40, is the fixture's).
constexpr std::int64_t kEarly = 1449983100000;    // 2015-12-13 13:05:00
constexpr std::int64_t kMorning = 1449950000000;  // 2015-12-13 03:53:20

// A section as it shows: its header and its texts.
struct Section {
    // The header text and the message texts of one section, in row order.
    std::string header;
    std::vector<std::string> texts;
    bool operator==(const Section&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Section& section)
{
    out << section.header << ":";
    for (const auto& text : section.texts)
        out << " [" << text << "]";
    return out;
}

// Builds one record whose createTime and message may each be any JSON, including types the screen
// cannot show.
Json message(const Json& createTime, const Json& text)
{
    return Json{{"createTime", createTime}, {"message", text}};
}

class MessagesTest : public AccountScreenFixture {
protected:
    // The screen is pushed unsettled and then settled as its reply needs, so even a held reply
    // gets through before the checks.
    std::shared_ptr<MyTestViewController> showMessages(const FakeBackend::Reply& reply)
    {
        backend.scriptOnce("user/userMessage", reply);
        auto screen = push(MyTestViewController::create(), false);
        settle(reply);
        return screen;
    }

    // Every section as the screen makes it, the ones scrolled out of sight too.
    static std::vector<Section> sections(MyTestViewController& screen)
    {
        UITableView* table = screen.groupTableView().get();
        std::vector<Section> shown;
        for (long section = 0; section < table->numberOfSections(); ++section) {
            // The screen's own data-source methods are called here, not the table's cells, so rows
            // scrolled out of sight are made too.
            Section s{headerText(screen.viewForHeaderInSection(table, section)), {}};
            for (long row = 0; row < table->numberOfRowsInSection(section); ++row) {
                auto cell = std::dynamic_pointer_cast<DefaultCell>(screen.cellForRowAtIndexPath(table, {section, row}));
                // A row that comes back without a DefaultCell is recorded as "(no cell)", which
                // shows up in the comparison.
                s.texts.push_back(cell ? cell->firstTextView()->text() : "(no cell)");
            }
            shown.push_back(s);
        }
        return shown;
    }

    static std::string headerText(const std::shared_ptr<UIView>& header)
    {
        // A header is two rules around a label, so anything other than three children counts as no
        // header, and the label is the middle child.
        if (!header || header->subviews().size() != 3)
            return "(no header)";
        auto* label = dynamic_cast<UILabel*>(header->subviews()[1].get());
        return label ? label->text() : "(no label)";
    }

    void popAll()
    {
        navigation->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
};

TEST_F(MessagesTest, MessagesAreGroupedByCreationTimeInAnswerOrder)
{
    const Json content = Json::array({message(kAfternoon, "一"), message(kEarly, "二"), message(kAfternoon, "三"),
        message(std::to_string(kMorning), "四"), message(kMorning, "五")});
    auto screen = showMessages(FakeBackend::Reply::json({{"content", content}}));
    // The hour on the 12-hour clock without a mark, as the list has always shown it.
    EXPECT_EQ(sections(*screen),
        (std::vector<Section>{{"2015年12月13日 05:46:40", {"一", "三"}}, {"2015年12月13日 01:05:00", {"二"}},
            {"2015年12月13日 03:53:20", {"四", "五"}}}));
}

TEST_F(MessagesTest, MessagesTheScreenCannotShowAreLeftOutAndUnknownTimesShareOneGroup)
{
    // Entries that are no object, messages that are not text, and messages that are missing are
    // all dropped. An empty message is kept, and a missing, null, non-numeric or boolean time goes
    // into one "--" group placed at its first appearance.
    const Json content = Json::array({1, "文字", nullptr, Json::array({message(kAfternoon, "嵌套")}),
        Json{{"createTime", kAfternoon}}, message(kAfternoon, nullptr), message(kAfternoon, 42),
        message(kAfternoon, Json{{"text", "x"}}), message(kAfternoon, "有"), Json{{"message", "无时间"}},
        message(nullptr, "空时间"), message("昨天", "文字时间"), message(true, "真"), message(kEarly, "")});
    auto screen = showMessages(FakeBackend::Reply::json({{"content", content}}));
    EXPECT_EQ(sections(*screen),
        (std::vector<Section>{{"2015年12月13日 05:46:40", {"有"}}, {"--", {"无时间", "空时间", "文字时间", "真"}},
            {"2015年12月13日 01:05:00", {""}}}));
}

// An answer held past the time-out holds up the requests after it, so it comes last.
TEST_F(MessagesTest, MessagesAnswerThatIsNoListShowsNoSection)
{
    const BadAnswers replies = badAnswersThenTimeOut({
        {"a text for the content", FakeBackend::Reply::json({{"content", "none"}})},
        {"content null", FakeBackend::Reply::json({{"content", nullptr}})},
        {"an object for the content", FakeBackend::Reply::json({{"content", Json::object()}})},
        {"an empty list", FakeBackend::Reply::json({{"content", Json::array()}})},
        {"no content", FakeBackend::Reply::json(Json::object())},
        {"a bare array", FakeBackend::Reply::json(Json::array({message(kAfternoon, "裸数组")}))},
        {"status 403", FakeBackend::Reply::withStatus(403)},
    });
    for (const auto& [what, reply] : replies) {
        auto screen = showMessages(reply);
        // Every one of these answers leaves the table with no section at all.
        EXPECT_EQ(screen->groupTableView()->numberOfSections(), 0) << what;
        // None of these answers shows a tip either.
        EXPECT_TRUE(tips().empty()) << what;
        popAll();
    }
}

// The city's name is one value of the query whatever it holds; the device's too.
TEST_F(MessagesTest, MessagesAskForThisDeviceAndTheChosenCityWhateverTheirNames)
{
    // Names holding query-reserved characters, a space and a slash.
    const std::string cities[] = {"呼和浩特", "A&B=C+D#E?F%G", "新 城/区"};
    for (const std::string& city : cities) {
        // Cleared on each pass, so after the loop front() is the last city's request.
        backend.clearRequests();
        WyConfig::currentConfig().setCityName(city);
        push(MyTestViewController::create());
        auto request = backend.lastRequestTo("user/userMessage");
        ASSERT_TRUE(request.has_value()) << city;
        // The query is compared as decoded values, so each city must come back whole as one value.
        EXPECT_EQ(request->query,
            (std::map<std::string, std::string>{
                {"page", "1"}, {"page.size", "6"}, {"search_EQ_imei", kDevice}, {"search_LIKE_filter", city}}))
            << city << " " << request->target;
        popAll();
    }
    // The raw target of the last city: its text is percent-encoded, the space becomes %20 and the
    // slash stays as it is.
    EXPECT_EQ(backend.requests().front().target,
        "/api/v1/user/userMessage?page=1&page.size=6&search_EQ_imei=demo-imei-0001"
        "&search_LIKE_filter=%E6%96%B0%20%E5%9F%8E/%E5%8C%BA");
}

TEST_F(MessagesTest, MessagesLayout)
{
    auto screen = showMessages(FakeBackend::Reply::json({{"content", Json::array({message(kAfternoon, "一")})}}));
    EXPECT_EQ(screen->topTitleLabel()->text(), "我的消息");
    auto table = screen->groupTableView();
    EXPECT_EQ(table->frame(), CGRectMake(0, 64, 375, 603));
    // Layout is applied before the header and row sizes are read.
    window->layoutIfNeeded();
    EXPECT_EQ(table->rectForHeaderInSection(0).size.height, 30);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).size.height, 150);

    auto header = table->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->subviews().size(), 3u);
    // The two rules flank the 200-point label, centred as (375 − 200) / 2 = 87.5, and sit at 14.5,
    // mid-height of the 30-point header.
    EXPECT_EQ(header->subviews()[0]->frame(), CGRectMake(0, 14.5, 87.5, 1));
    EXPECT_EQ(header->subviews()[0]->backgroundColor(), UIColor::white(200.0 / 255));
    EXPECT_EQ(header->subviews()[1]->frame(), CGRectMake(87.5, 0, 200, 30));
    auto* time = dynamic_cast<UILabel*>(header->subviews()[1].get());
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->font(), UIFont::systemFontOfSize(11));
    EXPECT_EQ(time->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(header->subviews()[2]->frame(), CGRectMake(287.5, 14.5, 87.5, 1));

    auto cell = std::dynamic_pointer_cast<DefaultCell>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    // Lays out again once the cell exists, so its text box has its frame.
    window->layoutIfNeeded();
    auto box = cell->firstTextView();
    // The box is inset 5 points on each side, 5 + 365 + 5 = 375, and fills the 150-point row.
    EXPECT_EQ(box->frame(), CGRectMake(5, 0, 365, 150));
    EXPECT_EQ(box->layer().cornerRadius, 5);
    EXPECT_EQ(box->layer().borderWidth, 0.5);
    EXPECT_EQ(box->layer().borderColor, UIColor::white(150.0 / 255));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);
    EXPECT_EQ(table->footerViewForSection(0)->backgroundColor(), UIColor::whiteColor());
}

}  // namespace
