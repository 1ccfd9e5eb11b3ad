/*
 * Keeps the simulated outside apps in one registry in the shared service state: which apps are
 * installed, every hand-over with its waiting responder, an optional automatic answer, the URL
 * opener back into the application, the URLs it opened, and the recorded service calls. A
 * hand-over takes the next id, and its responder is kept under that id. Answering it stores the
 * answer, drops the responder and posts the responder's call to the main run loop.
 */
#include "platform/services/OutsideApps.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/ServiceState.h"

#include <array>
#include <map>

namespace {

struct Registry {
    std::map<OutsideApp, bool> installed{
        {OutsideApp::WeChat, true}, {OutsideApp::QQ, true}, {OutsideApp::Weibo, true}, {OutsideApp::SMS, true}};
    std::vector<HandOver> handOvers;
    std::map<int, std::function<void(HandOverAnswer)>> responders;
    std::optional<HandOverAnswer> autoAnswer;
    std::function<bool(const std::string&)> urlOpener;
    std::vector<std::string> urlsOpened;
    std::vector<Json> calls;
    SimulatedAccounts accounts;
    // Ids start at 1 and only grow, so no id is reused within the registry's life.
    int nextId = 1;
};

Registry& registry()
{
    return platform::serviceState<Registry>();
}

constexpr std::array<std::pair<OutsideApp, const char*>, 4> names{
    {{OutsideApp::WeChat, "wechat"}, {OutsideApp::QQ, "qq"}, {OutsideApp::Weibo, "weibo"}, {OutsideApp::SMS, "sms"}}};

// Returns false, leaving the hand-over as it is, when no responder is kept under its id, as after
// it was answered.
bool answerHandOver(HandOver& handOver, HandOverAnswer answer)
{
    auto& r = registry();
    auto responder = r.responders.find(handOver.id);
    if (responder == r.responders.end())
        return false;
    handOver.answer = answer;
    // The responder is moved out and erased before posting, so a second answer for the same id
    // finds nothing and returns false.
    auto respond = std::move(responder->second);
    r.responders.erase(responder);
    // The outside app returns to the application later, on the main run loop.
    RunLoop::main().post([respond = std::move(respond), answer] { respond(answer); });
    return true;
}

}  // namespace

void OutsideApps::setInstalled(OutsideApp app, bool installed)
{
    registry().installed[app] = installed;
}

bool OutsideApps::isInstalled(OutsideApp app)
{
    // Reads through operator[], so an app absent from the map counts as not installed.
    return registry().installed[app];
}

std::string OutsideApps::nameOf(OutsideApp app)
{
    for (const auto& [value, name] : names)
        if (value == app)
            return name;
    // Empty for a value outside the four named ones.
    return {};
}

std::optional<OutsideApp> OutsideApps::appNamed(const std::string& name)
{
    for (const auto& [value, text] : names)
        if (name == text)
            return value;
    return std::nullopt;
}

int OutsideApps::handOver(OutsideApp app, std::string kind, Json request, std::function<void(HandOverAnswer)> respond)
{
    auto& r = registry();
    const int id = r.nextId++;
    r.responders[id] = std::move(respond);
    r.handOvers.push_back(HandOver{id, app, std::move(kind), std::move(request), std::nullopt});
    // With an automatic answer the hand-over is answered before handOver returns, yet respond
    // still runs only later on the main run loop, after the caller has its id.
    if (r.autoAnswer)
        answerHandOver(r.handOvers.back(), *r.autoAnswer);
    return id;
}

std::vector<HandOver> OutsideApps::pending()
{
    std::vector<HandOver> waiting;
    // Copies the unanswered ones, so later answers do not change the returned list.
    for (const auto& handOver : registry().handOvers)
        if (!handOver.answer)
            waiting.push_back(handOver);
    return waiting;
}

const std::vector<HandOver>& OutsideApps::handOvers()
{
    return registry().handOvers;
}

bool OutsideApps::answer(HandOverAnswer answer)
{
    // The first unanswered one in insertion order is the oldest, and the result of answering it is
    // returned.
    for (auto& handOver : registry().handOvers)
        if (!handOver.answer)
            return answerHandOver(handOver, answer);
    return false;
}

bool OutsideApps::answer(OutsideApp app, HandOverAnswer answer)
{
    for (auto& handOver : registry().handOvers)
        if (!handOver.answer && handOver.app == app)
            return answerHandOver(handOver, answer);
    return false;
}

void OutsideApps::setAutoAnswer(std::optional<HandOverAnswer> answer)
{
    registry().autoAnswer = answer;
}

void OutsideApps::setUrlOpener(std::function<bool(const std::string&)> opener)
{
    registry().urlOpener = std::move(opener);
}

bool OutsideApps::openInApplication(const std::string& url)
{
    auto& r = registry();
    r.urlsOpened.push_back(url);
    // The URL is kept before the opener check, so it shows in urlsOpenedInApplication even when no
    // opener is installed and false is returned.
    if (!r.urlOpener)
        return false;
    auto opener = r.urlOpener;  // the handler may install another opener
    return opener(url);
}

const std::vector<std::string>& OutsideApps::urlsOpenedInApplication()
{
    return registry().urlsOpened;
}

void OutsideApps::record(const std::string& service, const std::string& call, Json details)
{
    Json entry{{"service", service}, {"call", call}};
    // Details that are not an object are dropped, and keys in details overwrite "service" and
    // "call" when they repeat them.
    if (details.is_object())
        entry.update(details);
    registry().calls.push_back(std::move(entry));
}

const std::vector<Json>& OutsideApps::calls()
{
    return registry().calls;
}

std::vector<Json> OutsideApps::calls(const std::string& service)
{
    std::vector<Json> selected;
    for (const auto& call : registry().calls)
        if (call["service"] == service)
            selected.push_back(call);
    return selected;
}

SimulatedAccounts& OutsideApps::accounts()
{
    return registry().accounts;
}

void OutsideApps::reset()
{
    registry();  // make sure the registry's own hook exists
    platform::runServiceResetHooks();
}
