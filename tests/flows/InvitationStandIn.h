#pragma once
// Stands for the invitation page ("邀请好友") while its class is not in this build: a
// titled screen with the usual way back, registered under the page's class name only
// when that name is free, and removed again with this object.
#include "platform/uikit/ClassRegistry.h"
#include "src/ui/BaseViewController.h"

class StandInInvitation : public BaseViewController {
    MORAVI_CREATE(StandInInvitation)

protected:
    StandInInvitation() = default;
    void initialize() override
    {
        BaseViewController::initialize();
        setTopViewWithTitle("邀请好友");
    }
};

class InvitationStandIn {
public:
    static constexpr const char* kClassName = "InviteFriendViewController";

    InvitationStandIn() : added_(!ControllerRegistry::shared().contains(kClassName))
    {
        if (added_)
            ControllerRegistry::shared().add<StandInInvitation>(kClassName);
    }
    ~InvitationStandIn()
    {
        if (added_)
            ControllerRegistry::shared().remove(kClassName);
    }
    InvitationStandIn(const InvitationStandIn&) = delete;
    InvitationStandIn& operator=(const InvitationStandIn&) = delete;

    // Whether the stand-in serves (the page's own class is missing).
    bool active() const { return added_; }

private:
    bool added_;
};
