#pragma once
// The invitation page inside the running application: pushed on the alliance tab the way
// that tab pushes it, against the fake back-end, with the outside apps' stand-ins
// answering through the application delegate.
#include "platform/services/OutsideApps.h"
#include "src/catalogue/alliance/InviteFriendViewController.h"
#include "tests/flows/ProductPageFixture.h"

#include <string>
#include <vector>

class InviteFixture : public ProductPageFixture {
protected:
    static constexpr const char* kSharePath = "const/list?page.size=3&search_GT_id=9&search_LT_id=13";
    static constexpr const char* kShareImagePath = "/images/invite/share.png";
    static constexpr const char* kDemoText = "我在 Moravi 领到了免费礼品，你也来试试吧！";
    static constexpr long kAllianceTab = 2;
    // The targets' titles, by tag.
    static constexpr const char* kTargetTitles[] = {"微信好友", "朋友圈", "新浪微博", "QQ好友", "QQ空间", "短信"};

    void TearDown() override
    {
        invite.reset();
        ProductPageFixture::TearDown();
    }

    UINavigationController& allianceNavigation()
    {
        return dynamic_cast<UINavigationController&>(*delegate->customTBC()->viewControllers()[kAllianceTab]);
    }

    // Shows the alliance tab and pushes the page on it (tab bar hidden); its request is
    // sent, its answer not yet read.
    void pushInvite()
    {
        delegate->customTBC()->setSelectedIndex(kAllianceTab);
        invite = InviteFriendViewController::create();
        invite->setHidesBottomBarWhenPushed(true);
        allianceNavigation().pushViewController(invite, true);
        advance(0);
    }

    // As pushInvite, then lets the page load (its answers in, the overlay gone).
    std::shared_ptr<InviteFriendViewController> openInvite()
    {
        pushInvite();
        settle();
        return invite;
    }

    // Runs the loop until `done` holds, for the back-end's answers that arrive in real
    // time while another request is held (when the loop would not fall idle).
    template <class Condition>
    bool runUntil(Condition done)
    {
        for (int round = 0; round < 1000 && !done(); ++round)
            loop().runUntilIdle(0.01);
        return done();
    }

    // The demo's invitation link as the server sends it.
    std::string demoLink() const { return backend.baseURL() + "/pages/invite.html"; }

    // The share content's answer: entries whose "str" are the given texts, ids from 10.
    static FakeBackend::Reply shareAnswer(const std::vector<std::string>& texts)
    {
        Json entries = Json::array();
        for (std::size_t i = 0; i < texts.size(); ++i)
            entries.push_back({{"id", 10 + int(i)}, {"str", texts[i]}});
        return FakeBackend::Reply::json({{"content", entries}});
    }

    // A finger on the target `tag` (found by its title, as a person finds it). What the
    // target hands over, it hands over at once; the outside app answers later.
    void tapTarget(long tag)
    {
        auto seen = platform::viewsShowing(kTargetTitles[tag]);
        ASSERT_FALSE(seen.empty()) << kTargetTitles[tag];
        platform::tapAt(window(), CGPointMake(seen[0].rect.midX(), seen[0].rect.midY()));
        advance(0);
    }

    std::vector<HandOver> handOversTo(OutsideApp app) const
    {
        std::vector<HandOver> found;
        for (const HandOver& handOver : OutsideApps::handOvers())
            if (handOver.app == app)
                found.push_back(handOver);
        return found;
    }

    std::shared_ptr<InviteFriendViewController> invite;
};
