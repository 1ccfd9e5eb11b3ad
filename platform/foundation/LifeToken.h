#pragma once
// LifeToken: hands out weak guards that expire when the token is reset or dies. Work
// queued on the run loop carries a guard and runs only while it still locks: for an
// object that is not itself owned by a shared_ptr (a singleton that is reset between
// runs), or for voiding a batch of pending work at once (cancelling). An object owned
// by a shared_ptr guards its work with weak_from_this() instead.
#include <memory>

namespace platform {

class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    std::weak_ptr<void> guard() const { return alive_; }
    // Voids every guard handed out so far; guards handed out later hold again.
    void reset() { alive_ = std::make_shared<char>(); }

private:
    std::shared_ptr<void> alive_ = std::make_shared<char>();
};

}  // namespace platform
