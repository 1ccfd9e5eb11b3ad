/*
 * Keeps one flat list of registrations, each with an id from an increasing counter, a weak
 * observer, a name, an optional sender and a shared handler. Adding, removing and posting are
 * meant for the main thread. A post first drops entries whose observer has expired and copies the
 * entries that match. It then calls each handler only if that entry's observer is still alive and
 * its id is still listed, so a handler may add or remove observers during the post.
 */
#include "platform/foundation/NSNotificationCenter.h"

#include "platform/foundation/Checks.h"

#include <algorithm>

namespace {

// Compares control blocks, not pointer values, so an expired weak_ptr, such as one from
// weak_from_this() inside the observer's destructor, still matches its stored entry.
bool sameObserver(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// An empty object whose only use is to be the owned observer that addObserverForName registers and
// hands back.
struct ObservationToken {};

}  // namespace

NSNotificationCenter& NSNotificationCenter::defaultCenter()
{
    static NSNotificationCenter center;
    return center;
}

void NSNotificationCenter::addObserver(
    const std::shared_ptr<void>& observer, const std::string& name, Handler handler, const void* sender)
{
    MORAVI_ASSERT_MAIN_THREAD();
    if (!observer || !handler)
        return;
    // Pruning here keeps entries_ from growing with observers that were destroyed without being
    // removed.
    forgetDestroyedObservers();
    // The handler is held by shared_ptr so the snapshot taken by postNotification shares it
    // instead of copying the std::function.
    entries_.push_back(Entry{nextId_++, observer, name, sender, std::make_shared<Handler>(std::move(handler))});
}

std::shared_ptr<void> NSNotificationCenter::addObserverForName(
    const std::string& name, Handler handler, const void* sender)
{
    // The caller holds the only strong reference; once the token is dropped the entry expires and
    // is no longer called.
    auto token = std::make_shared<ObservationToken>();
    addObserver(token, name, std::move(handler), sender);
    return token;
}

void NSNotificationCenter::removeObserver(const std::weak_ptr<void>& observer)
{
    MORAVI_ASSERT_MAIN_THREAD();
    std::erase_if(entries_, [&](const Entry& e) { return sameObserver(e.observer, observer); });
}

void NSNotificationCenter::removeObserver(const std::weak_ptr<void>& observer, const std::string& name)
{
    MORAVI_ASSERT_MAIN_THREAD();
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name && sameObserver(e.observer, observer); });
}

bool NSNotificationCenter::isRegistered(std::uint64_t id) const
{
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

void NSNotificationCenter::forgetDestroyedObservers()
{
    std::erase_if(entries_, [](const Entry& e) { return e.observer.expired(); });
}

void NSNotificationCenter::postNotification(const NSNotification& notification)
{
    MORAVI_ASSERT_MAIN_THREAD();
    forgetDestroyedObservers();
    // Handlers may add or remove observers while the post runs: walk a snapshot, and skip
    // an entry removed (or whose observer died) after the post began.
    std::vector<Entry> matching;
    for (const Entry& e : entries_)
        if (e.name == notification.name && (!e.sender || e.sender == notification.sender))
            matching.push_back(e);
    for (const Entry& e : matching) {
        // Locking keeps the observer alive while its handler runs, even if the handler drops the
        // last other reference.
        auto observer = e.observer.lock();
        // The id check skips entries removed by an earlier handler in this same post.
        if (!observer || !isRegistered(e.id))
            continue;
        (*e.handler)(notification);
    }
}

void NSNotificationCenter::postNotificationName(
    const std::string& name, const Json& object, const Json& userInfo, const void* sender)
{
    postNotification(NSNotification{name, object, userInfo, sender});
}

std::size_t NSNotificationCenter::observationCount(const std::weak_ptr<void>& observer) const
{
    // Expired observers are not counted, even before forgetDestroyedObservers has pruned them.
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
        [&](const Entry& e) { return !e.observer.expired() && sameObserver(e.observer, observer); }));
}

void NSNotificationCenter::removeAllObservers()
{
    entries_.clear();
}
