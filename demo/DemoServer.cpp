#include "demo/DemoServer.h"

#include "demo/FormBody.h"
#include "src/core/RequestCatalogue.h"

#include <httplib.h>
#include <stdexcept>
#include <sys/socket.h>

namespace demo {
namespace {

constexpr const char* kServerPlaceholder = "{{server}}";

// Requests that are not POST requests below the API base: 405 below it, 404 elsewhere.
void refuse(const httplib::Request& request, httplib::Response& response)
{
    bool api = request.path.starts_with(RequestCatalogue::kApiBasePath);
    response.status = api ? 405 : 404;
    Json body = {{"message", api ? "只接受 POST 请求" : "没有这个资源：" + request.path}};
    response.set_content(body.dump(), "application/json;charset=UTF-8");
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
      server_(std::make_unique<httplib::Server>())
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
    // The interceptor sees every request once: those without a body before the static
    // files are looked up, the others once their body has been read.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        bool bodiless = request.method == "GET" || request.method == "HEAD";
        bool handled = bodiless && interceptor_ && interceptor_(request, response);
        return handled ? httplib::Server::HandlerResponse::Handled : httplib::Server::HandlerResponse::Unhandled;
    });
    auto withBody = [this](const httplib::Request& request, httplib::Response& response) {
        if (interceptor_ && interceptor_(request, response))
            return;
        if (request.method == "POST" && request.path.starts_with(RequestCatalogue::kApiBasePath))
            serveApi(request, response);
        else
            refuse(request, response);
    };
    server.Post(".*", withBody);
    server.Put(".*", withBody);
    server.Patch(".*", withBody);
    server.Delete(".*", withBody);
    server.Options(".*", withBody);
    server.Get(".*", [](const httplib::Request& request, httplib::Response& response) { refuse(request, response); });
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
        response.status = 500;
        response.set_content(Json{{"message", "服务器内部错误：" + reason}}.dump(), "application/json;charset=UTF-8");
    });
    if (options_.log) {
        server.set_logger([log = options_.log](const httplib::Request& request, const httplib::Response& response) {
            log(request.method + " " + request.target + " " + std::to_string(response.status) + " " +
                std::to_string(response.body.size()) + "B");
        });
    }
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
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    // `stop` only reaches a server whose accept loop has begun.
    while (!server.is_running())
        std::this_thread::yield();
}

void DemoServer::stop()
{
    if (!thread_.joinable())
        return;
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
