#pragma once
// The notification centre: named notifications posted and delivered synchronously, on
// the main thread, to the observers of that name in the order they registered.
//
// An observer is an object held by shared_ptr; the centre keeps only a weak reference,
// so an observer that has been destroyed is never called (and is forgotten). An observer
// may also ask for one sender only: then only posts naming that sender reach it.
#include "platform/foundation/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct NSNotification {
    std::string name;
    Json object;                   // the notification's object (JSON null: none)
    Json userInfo;                 // JSON null: none
    const void* sender = nullptr;  // the posting object, for observers of one sender
};

class NSNotificationCenter {
public:
    using Handler = std::function<void(const NSNotification&)>;

    static NSNotificationCenter& defaultCenter();

    // Observes `name` from any sender, or only from `sender` when it is given.
    void addObserver(
        const std::shared_ptr<void>& observer, const std::string& name, Handler handler, const void* sender = nullptr);
    // The block form: observing lasts while the returned token lives (or until it is
    // given to removeObserver).
    std::shared_ptr<void> addObserverForName(const std::string& name, Handler handler, const void* sender = nullptr);

    // Stops every observation of the observer, or only those of one name. Works with the
    // observer's weak_from_this() inside its destructor too.
    void removeObserver(const std::weak_ptr<void>& observer);
    void removeObserver(const std::weak_ptr<void>& observer, const std::string& name);

    void postNotification(const NSNotification& notification);
    void postNotificationName(const std::string& name, const Json& object = nullptr, const Json& userInfo = nullptr,
        const void* sender = nullptr);

    // How many live registrations the observer has (tests).
    std::size_t observationCount(const std::weak_ptr<void>& observer) const;
    // Forgets every observer (between tests).
    void removeAllObservers();

private:
    struct Entry {
        std::uint64_t id;
        std::weak_ptr<void> observer;
        std::string name;
        const void* sender;
        std::shared_ptr<Handler> handler;
    };
    bool isRegistered(std::uint64_t id) const;
    void forgetDestroyedObservers();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};
