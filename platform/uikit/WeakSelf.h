#pragma once
// WeakSelf<Root>: how a view or a controller hands itself out. Targets, delegates and
// blocks want it as one of its own classes or protocols (a screen as its subclass or as
// UIAlertViewDelegate) and hold it weakly, so that they never keep it alive.
#include <memory>

template <class Root>
class WeakSelf : public std::enable_shared_from_this<Root> {
public:
    // This object as T (its class, a subclass or another of its bases), held weakly; empty
    // when it is no T or no shared_ptr owns it (yet or any more).
    template <class T>
    std::weak_ptr<T> weakSelfAs()
    {
        return std::dynamic_pointer_cast<T>(this->weak_from_this().lock());
    }

protected:
    WeakSelf() = default;
};
