// A request's limit on the answer body: answers up to it arrive whole; longer ones fail,
// whether the server announces the length, sends it in chunks without saying, or packs a
// long body into a few gzip bytes.
#include "platform/net/DataFetch.h"
#include "platform/net/HttpClient.h"
#include "tests/net/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

#include <zlib.h>

namespace {

constexpr std::size_t kLimit = 1000;

std::string gzipped(const std::string& text)
{
    z_stream stream{};
    // A window-bits value of 15 + 16 makes zlib write a gzip header and trailer instead of a bare
    // zlib stream, which is what "Content-Encoding: gzip" announces.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case output size, so a single deflate call with Z_FINISH fits
    // everything. The string is then cut to total_out.
    std::string out(deflateBound(&stream, uLong(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

enum class Sending { Whole, Chunked, Gzipped };

struct SizeCase {
    const char* path;
    std::size_t bytes;
    Sending sending;
    bool arrives;
};

// The "at limit" bodies are exactly 1000 bytes and must arrive. The others are 1001 bytes sent
// whole, 50,000 bytes chunked, and 1,000,000 bytes gzipped. The gzipped body shrinks to far fewer
// bytes on the wire, so it only fails if the limit applies to the decoded size.
const SizeCase kSizeCases[] = {
    {"/whole-at-limit", kLimit, Sending::Whole, true},
    {"/chunked-at-limit", kLimit, Sending::Chunked, true},
    {"/gzipped-at-limit", kLimit, Sending::Gzipped, true},
    {"/whole-past-limit", kLimit + 1, Sending::Whole, false},
    {"/chunked-past-limit", kLimit * 50, Sending::Chunked, false},
    {"/gzipped-past-limit", kLimit * 1000, Sending::Gzipped, false},
};

class AnswerSizeLimitTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Each handler captures its case by value, since it runs long after this loop's iteration
        // ends.
        for (const SizeCase& c : kSizeCases)
            server.on(c.path, [c](const httplib::Request&, httplib::Response& response) {
                const std::string body(c.bytes, 'x');
                switch (c.sending) {
                case Sending::Whole: response.set_content(body, "text/plain"); break;
                case Sending::Gzipped:
                    response.set_header("Content-Encoding", "gzip");
                    response.set_content(gzipped(body), "text/plain");
                    break;
                case Sending::Chunked:
                    // Writes the body in 100-byte pieces without announcing a length. For example,
                    // 1000 bytes go as 10 writes, and the last piece takes whatever remains.
                    response.set_chunked_content_provider("text/plain", [body](size_t, httplib::DataSink& sink) {
                        for (std::size_t at = 0; at < body.size(); at += 100)
                            sink.write(body.data() + at, std::min<std::size_t>(100, body.size() - at));
                        sink.done();
                        return true;
                    });
                    break;
                }
            });
        server.start();
    }
    void TearDown() override
    {
        client.reset();
        PlatformTest::TearDown();
    }

    HttpRequest limited(const std::string& path)
    {
        HttpRequest request;
        request.url = server.url(path);
        request.maxBodyBytes = kLimit;
        return request;
    }

    static void expectAnswer(const HttpResponse& response, const SizeCase& c)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(response.success(), c.arrives);
        // An answer that arrives must be complete. A refused one must fail with an empty body, not
        // a partial one.
        if (c.arrives) {
            EXPECT_EQ(response.bodyText(), std::string(c.bytes, 'x'));
        } else {
            EXPECT_EQ(response.error, HttpErrorKind::Other);
            EXPECT_EQ(response.errorMessage, "the answer passes the limit of 1000 bytes");
            EXPECT_TRUE(response.body.empty());
        }
    }

    LoopbackServer server;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>();
};

TEST_F(AnswerSizeLimitTest, TheClientTakesAnswersUpToTheLimitAndFailsLongerOnes)
{
    std::map<std::string, HttpResponse> answers;
    for (const SizeCase& c : kSizeCases)
        client->send(limited(c.path), [&answers, &c](const HttpResponse& response) { answers[c.path] = response; });
    runUntilIdle();
    for (const SizeCase& c : kSizeCases) {
        // Every request, whether refused or not, must be answered exactly once.
        ASSERT_EQ(answers.count(c.path), 1u) << c.path;
        expectAnswer(answers[c.path], c);
    }
}

TEST_F(AnswerSizeLimitTest, ABlockingFetchKeepsToTheSameLimit)
{
    // The same six cases and expectations, this time through the blocking fetch.
    for (const SizeCase& c : kSizeCases)
        expectAnswer(fetchSynchronously(limited(c.path)), c);
}

TEST_F(AnswerSizeLimitTest, NoLimitTakesAnySize)
{
    HttpRequest request = limited("/chunked-past-limit");
    // A limit of zero means no limit, so the 50,000-byte chunked body arrives whole.
    request.maxBodyBytes = 0;
    EXPECT_EQ(fetchSynchronously(request).body.size(), kLimit * 50);
}

}  // namespace
