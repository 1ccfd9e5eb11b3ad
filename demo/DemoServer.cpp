#include "demo/DemoServer.h"

#include "demo/FormBody.h"
#include "demo/GatedServer.h"
#include "demo/RequestBody.h"
#include "src/core/RequestCatalogue.h"

#include "platform/foundation/NSData.h"

#include <httplib.h>
#include <stdexcept>
#include <sys/socket.h>

namespace demo {
namespace {

constexpr const char* kServerPlaceholder = "{{server}}";
constexpr const char* kJsonType = "application/json;charset=UTF-8";

constexpr std::size_t kRequestsPerConnection = 1000;
// No request of the protocol comes near this; larger bodies are refused unread.
constexpr std::size_t kMaxBodyBytes = 1 << 20;

void answerMessage(httplib::Response& response, int status, const std::string& message)
{
    response.status = status;
    response.set_content(Json{{"message", message}}.dump(), kJsonType);
}

// Requests that are not POST requests below the API base: 405 below it, 404 elsewhere.
void refuse(const httplib::Request& request, httplib::Response& response)
{
    bool api = request.path.starts_with(RequestCatalogue::kApiBasePath);
    if (api)
        answerMessage(response, 405, "只接受 POST 请求");
    else
        answerMessage(response, 404, "没有这个资源：" + request.path);
}

// A path that is not UTF-8 text (it could not be written in an answer) or that holds a
// NUL (a file's name would end there) names nothing: refused with 400.
bool refuseUnreadablePath(const httplib::Request& request, httplib::Response& response)
{
    if (platform::isValidUtf8(request.path) && request.path.find('\0') == std::string::npos)
        return false;
    answerMessage(response, 400, "请求路径无效");
    return true;
}

// The answers httplib makes itself, with no body (a body too large, a request it cannot
// read), get a message as every other refusal does. Answers of the handlers are left as
// they are, an empty one included (the tests' back-end sends such on purpose): the
// handlers mark the requests they answered.
thread_local bool answeredByHandler = false;

std::string refusalMessage(int status)
{
    switch (status) {
    case 413: return "请求内容过大（上限 " + std::to_string(kMaxBodyBytes >> 20) + " MB）";
    case 414: return "请求地址过长";
    case 400: return "无法读取的请求";
    case 408: return "请求头发送超时";
    case 431: return "请求头过大";
    default: return "无法处理的请求（" + std::to_string(status) + "）";
    }
}

std::string decodedApiPath(const httplib::Request& request)
{
    static const std::string base = RequestCatalogue::kApiBasePath;
    return request.path.size() > base.size() ? request.path.substr(base.size()) : std::string();
}

}  // namespace

void fillServerAddress(Json& value, const std::string& baseURL)
{
    if (value.is_structured()) {
        for (Json& child : value)
            fillServerAddress(child, baseURL);
    } else if (value.is_string()) {
        std::string& text = value.get_ref<std::string&>();
        for (std::size_t at = text.find(kServerPlaceholder); at != std::string::npos;
             at = text.find(kServerPlaceholder, at + baseURL.size()))
            text.replace(at, std::char_traits<char>::length(kServerPlaceholder), baseURL);
    }
}

DemoServer::DemoServer(ServerOptions options)
    : options_(std::move(options)),
      api_(loadDemoData(options_.dataDir), options_.stateFile, options_.clock),
      server_(std::make_unique<GatedServer>(options_.head, options_.maxWorkers, [](int status) {
          return Json{{"message", refusalMessage(status)}}.dump();
      }))
{
}

DemoServer::~DemoServer()
{
    stop();
}

void DemoServer::setInterceptor(Interceptor interceptor)
{
    interceptor_ = std::move(interceptor);
}

void DemoServer::start()
{
    if (thread_.joinable())
        return;
    httplib::Server& server = *server_;
    if (!server.set_mount_point("/", staticDir(options_.dataDir)))
        throw std::runtime_error("demo server: no static folder " + staticDir(options_.dataDir));
    // The answers' Keep-Alive header tells clients how long an idle connection stays open.
    server.set_keep_alive_timeout(
        std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(options_.head.idleTime).count()));
    server.set_keep_alive_max_count(kRequestsPerConnection);
    server.set_payload_max_length(kMaxBodyBytes);  // a stated length past it is refused unread
    // An answer goes out as two writes (head, then body): with Nagle's algorithm the body
    // would wait for the client's delayed acknowledgement of the head, 40 ms and more.
    server.set_tcp_nodelay(true);
    // The interceptor sees every request once: those without a body before the static
    // files are looked up, the others once their body has been read.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        bool bodiless = request.method == "GET" || request.method == "HEAD";
        bool handled =
            bodiless && (refuseUnreadablePath(request, response) || (interceptor_ && interceptor_(request, response)));
        answeredByHandler = handled;
        return handled ? httplib::Server::HandlerResponse::Handled : httplib::Server::HandlerResponse::Unhandled;
    });
    auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        if (refuseUnreadablePath(request, response) || (interceptor_ && interceptor_(request, response)))
            return;
        if (request.method == "POST" && request.path.starts_with(RequestCatalogue::kApiBasePath))
            serveApi(request, response);
        else
            refuse(request, response);
    };
    auto withBody = [answer](const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& reader) {
        answeredByHandler = true;
        RequestBody body = readRequestBody(response, reader, request.is_multipart_form_data(), kMaxBodyBytes);
        if (body.refusal != 0) {
            answerMessage(response, body.refusal, refusalMessage(body.refusal));
            return;
        }
        httplib::Request whole = request;
        whole.body = std::move(body.text);
        answer(whole, response);
    };
    server.Post(".*", withBody);
    server.Put(".*", withBody);
    server.Patch(".*", withBody);
    server.Delete(".*", withBody);
    server.Options(".*", [answer](const httplib::Request& request, httplib::Response& response) {
        answeredByHandler = true;
        answer(request, response);
    });
    server.Get(".*", [](const httplib::Request& request, httplib::Response& response) {
        answeredByHandler = true;
        refuse(request, response);
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!answeredByHandler && response.body.empty())
            answerMessage(response, response.status, refusalMessage(response.status));
    });
    // A record of the data folder that the protocol cannot use (a text where a number
    // belongs) fails that one request, with the reason.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        std::string reason = "unknown error";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
        answerMessage(response, 500, "服务器内部错误：" + reason);
    });
    // Runs after every answer; the next request on this worker starts unmarked.
    server.set_logger([log = options_.log](const httplib::Request& request, const httplib::Response& response) {
        answeredByHandler = false;
        if (log)
            log(request.method + " " + request.target + " " + std::to_string(response.status) + " " +
                std::to_string(response.body.size()) + "B");
    });
    // Address reuse for quick restarts, but no port sharing: a second server on a taken
    // port must fail rather than split the requests with the first.
    server.set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    port_ = options_.port == 0 ? server.bind_to_any_port(options_.host)
                               : (server.bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port_ <= 0)
        throw std::runtime_error(
            "demo server: cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    server_->widenAcceptQueue();
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    // `stop` only reaches a server whose accept loop has begun.
    while (!server.is_running())
        std::this_thread::yield();
}

void DemoServer::stop()
{
    if (!thread_.joinable())
        return;
    server_->closeGate();
    server_->stop();
    thread_.join();
}

std::string DemoServer::address() const
{
    return options_.host + ":" + std::to_string(port_);
}

std::string DemoServer::baseURL() const
{
    return "http://" + address();
}

void DemoServer::serveApi(const httplib::Request& request, httplib::Response& response)
{
    ApiRequest apiRequest;
    apiRequest.path = decodedApiPath(request);
    apiRequest.query = QueryParams(request.params.begin(), request.params.end());
    apiRequest.token = request.get_header_value(RequestCatalogue::kTokenHeader);
    BodyParameters body = decodeBodyParameters(request.body);
    ApiAnswer answer;
    if (!body.error.empty()) {
        answer = api::failed(400, "请求参数无法读取：" + body.error);
    } else {
        apiRequest.params = std::move(body.value);
        answer = api_.handle(apiRequest);
    }
    response.status = answer.status;
    if (!answer.token.empty())
        response.set_header(RequestCatalogue::kTokenHeader, answer.token);
    if (answer.body) {
        fillServerAddress(*answer.body, baseURL());
        response.set_content(answer.body->dump(), "application/json;charset=UTF-8");
    }
}

}  // namespace demo
