/*
 * Tests the web view's load cycle, delegate callbacks, title lookup and page text against a local
 * cpp-httplib server. It also tests the HTML-to-text reader on its own. PageServer serves a fixed
 * page and a 404 page from a background thread for its own lifetime. LoadRecorder logs each
 * delegate call and reads the title when the load finishes. load() calls settle after loadRequest,
 * so when it returns the log holds the whole load.
 */
#include "platform/uikit/HtmlText.h"
#include "platform/uikit/UIWebView.h"
#include "tests/uikit_lists/ListsFixture.h"

#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The title has whitespace around it, and the page carries a style and a script. The tests expect
// a trimmed title, and none of the style or script text appears in pageText.
const char* kAgreement = "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                         "<title>\n  用户协议 \n</title><style>p { color: red }</style></head>"
                         "<body><h1>Moravi 用户协议</h1><p>第一条  <b>总则</b></p>"
                         "<script>document.write('x')</script><ul><li>一</li><li>二</li></ul></body></html>";

// A page server on a free loopback port, for the life of a test.
class PageServer {
public:
    PageServer()
    {
        server_.Get("/license.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kAgreement, "text/html; charset=utf-8");
        });
        server_.Get("/missing.html", [](const httplib::Request&, httplib::Response& response) {
            // A 404 that still has an HTML body is expected to end in finish, not fail, with that
            // page's title.
            response.status = 404;
            response.set_content(
                "<html><head><title>404 Not Found</title></head><body>没有</body></html>", "text/html");
        });
        // One request a connection: a kept-alive connection would hold up the server's stop.
        server_.set_keep_alive_max_count(1);
        // Binding picks a free loopback port and returns it. listen_after_bind then serves on the
        // thread without binding again.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the server runs would be lost, and the thread would never end.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~PageServer()
    {
        // stop comes before join. Leaving the scope closes the port, which the closed-port test
        // relies on.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

struct LoadRecorder : UIWebViewDelegate {
    std::vector<std::string> calls;
    std::string titleAtFinish;
    bool allow = true;
    bool shouldStartLoadWithRequest(UIWebView*, const NSURLRequest& request, UIWebViewNavigationType) override
    {
        // An unparsable string gives no URL, which is logged as "(none)" as in the "not a url"
        // case.
        calls.push_back("should " + (request.URL() ? request.URL()->path() : std::string("(none)")));
        // Returning false makes the view skip start, finish and fail. The refusal test expects
        // only the "should" entry.
        return allow;
    }
    void webViewDidStartLoad(UIWebView*) override { calls.push_back("start"); }
    void webViewDidFinishLoad(UIWebView* webView) override
    {
        calls.push_back("finish");
        // The title is read inside the finish callback, so the tests show it is already there at
        // that moment.
        titleAtFinish = webView->stringByEvaluatingJavaScriptFromString("document.title");
    }
    void didFailLoadWithError(UIWebView*, const NSError& error) override
    {
        calls.push_back("fail " + std::to_string(error.code));
    }
};

class WebViewTest : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        webView = UIWebView::create(CGRectMake(0, 64, 375, 603));
        webView->setDelegate(recorder);
        // Nothing loads here; each test starts its own server first.
        window->addSubview(webView);
    }
    void load(const std::string& url)
    {
        webView->loadRequest(NSURLRequest::requestWithURL(NSURL::URLWithString(url)));
        settle();
    }

    std::shared_ptr<UIWebView> webView;
    std::shared_ptr<LoadRecorder> recorder = std::make_shared<LoadRecorder>();
};

TEST_F(WebViewTest, LoadsAPageAndAnswersItsTitle)
{
    PageServer server;
    // loadRequest is called directly rather than through load() so that isLoading can be checked
    // before settle.
    webView->loadRequest(NSURLRequest::requestWithURL(NSURL::URLWithString(server.url("/license.html"))));
    EXPECT_TRUE(webView->isLoading());
    settle();
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"should /license.html", "start", "finish"}));
    EXPECT_EQ(recorder->titleAtFinish, "用户协议");
    // Leading spaces and a trailing semicolon still evaluate to the title. The page's location is
    // expected to read empty.
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString(" document.title; "), "用户协议");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("window.location.href"), "");
    // The body shows as plain text in the view.
    EXPECT_EQ(webView->pageText(), "Moravi 用户协议\n第一条 总则\n一\n二");
}

TEST_F(WebViewTest, AnErrorPageIsStillAPage)
{
    PageServer server;
    load(server.url("/missing.html"));
    EXPECT_EQ(recorder->calls.back(), "finish");
    EXPECT_EQ(recorder->titleAtFinish, "404 Not Found");
}

TEST_F(WebViewTest, FailsOnAClosedPortAndOnAMissingAddress)
{
    int closedPort = 0;
    {
        // The server lives only inside this block, so nothing listens on its port afterwards.
        PageServer gone;
        closedPort = gone.port();
    }
    load("http://127.0.0.1:" + std::to_string(closedPort) + "/notice.html");
    EXPECT_EQ(recorder->calls,
        (std::vector<std::string>{
            "should /notice.html", "start", "fail " + std::to_string(UIWebView::NSURLErrorCannotConnectToHost)}));
    // After a failed load the title is empty.
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "");

    recorder->calls.clear();
    // Even with no URL, the delegate is still asked and start is still reported before the
    // unsupported-URL failure.
    load("not a url");
    EXPECT_EQ(recorder->calls,
        (std::vector<std::string>{
            "should (none)", "start", "fail " + std::to_string(UIWebView::NSURLErrorUnsupportedURL)}));
}

TEST_F(WebViewTest, TheDelegateMayRefuseALoad)
{
    PageServer server;
    recorder->allow = false;
    load(server.url("/license.html"));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"should /license.html"}));
    EXPECT_FALSE(webView->isLoading());
}

TEST(HtmlTextTest, ReadsTitleAndBodyOfMalformedMarkup)
{
    struct Case {
        const char* html;
        const char* title;
        const char* body;
    };
    const Case cases[] = {
        {"", "", ""},
        {"<title>A &amp; B</title>plain <i>text", "A & B", "plain text"},
        {"<p>one<br>two</p><div>  three  </div>", "", "one\ntwo\nthree"},
        {"<html><body><p>unclosed<p>next", "", "unclosed\nnext"},
    };
    // Empty input gives an empty title and body. &amp; is decoded. br and block elements become
    // line breaks, with surrounding spaces trimmed. Unclosed p tags still start new lines.
    for (const auto& c : cases) {
        auto page = platform::readHtmlText(c.html);
        EXPECT_EQ(page.title, c.title) << c.html;
        EXPECT_EQ(page.body, c.body) << c.html;
    }
}

}  // namespace
