/*
 * Tests the view tree and its geometry: the order viewWithTag searches in, how inserting,
 * reordering and removing subviews keep order and superview links, that a dying superview clears
 * its children's links, the order of the move hooks across a subtree, point and rect conversion
 * through frames and scrolled bounds, how frame, centre and bounds stay in step, autoresizing, and
 * when a view counts as visible on screen. HookView appends each move hook to a shared log so a
 * test can compare the exact sequence.
 */
#include "tests/uikit_views/ViewsTest.h"

#include <string>
#include <vector>

namespace {

class ViewHierarchyTest : public ViewsTest {};

// Records the hooks a view receives when it moves.
class HookView : public UIView {
    MORAVI_CREATE(HookView)
    std::vector<std::string>* log = nullptr;
    std::string name;
    void willMoveToSuperview(UIView* s) override
    {
        log->push_back(name + " willMoveToSuperview " + (s ? "view" : "null"));
    }
    void didMoveToSuperview() override { log->push_back(name + " didMoveToSuperview"); }
    void willMoveToWindow(UIWindow* w) override
    {
        log->push_back(name + " willMoveToWindow " + (w ? "window" : "null"));
    }
    void didMoveToWindow() override { log->push_back(name + " didMoveToWindow"); }

protected:
    HookView() = default;
};

TEST_F(ViewHierarchyTest, ViewWithTagFindsTheReceiverFirstThenDepthFirstInAddingOrder)
{
    // root(1) ─┬─ a(2) ── a1(5)
    //          └─ b(5) ── b1(7)
    auto root = view(CGRectZero, 1);
    auto a = view(CGRectZero, 2, root.get());
    auto a1 = view(CGRectZero, 5, a.get());
    auto b = view(CGRectZero, 5, root.get());
    auto b1 = view(CGRectZero, 7, b.get());

    // The receiver itself is checked before any subview.
    EXPECT_EQ(root->viewWithTag(1), root.get());
    EXPECT_EQ(root->viewWithTag(5), a1.get()) << "the first branch is searched to the bottom before the second";
    EXPECT_EQ(root->viewWithTag(7), b1.get());
    EXPECT_EQ(root->viewWithTag(99), nullptr);
    EXPECT_EQ(a->viewWithTag(7), nullptr) << "only the receiver's subtree";

    // Order of adding, not order on screen, decides: bringing b to the front changes
    // the order of subviews, and the search follows the subviews as they are.
    root->bringSubviewToFront(a.get());
    // After the call the subviews are b then a, so b, tag 5, is reached before a1.
    EXPECT_EQ(root->viewWithTag(5), b.get());
}

TEST_F(ViewHierarchyTest, InsertBringSendAndRemoveKeepOrderAndBackReferences)
{
    auto root = view(CGRectZero);
    auto a = view(CGRectZero, 1, root.get());
    auto b = view(CGRectZero, 2, root.get());
    auto c = view(CGRectZero, 3);
    // c goes directly below b, giving the order 1, 3, 2.
    root->insertSubviewBelow(c, b.get());
    auto tags = [&] {
        std::vector<long> out;
        for (auto& v : root->subviews())
            out.push_back(v->tag());
        return out;
    };
    EXPECT_EQ(tags(), (std::vector<long>{1, 3, 2}));
    root->sendSubviewToBack(b.get());
    // b moves from last to first.
    EXPECT_EQ(tags(), (std::vector<long>{2, 1, 3}));
    root->bringSubviewToFront(b.get());
    EXPECT_EQ(tags(), (std::vector<long>{1, 3, 2}));
    root->insertSubview(a, 2);  // moving within the same superview
    EXPECT_EQ(tags(), (std::vector<long>{3, 1, 2}));

    c->removeFromSuperview();
    EXPECT_EQ(c->superview(), nullptr);
    EXPECT_EQ(tags(), (std::vector<long>{1, 2}));

    // Adding to another superview takes the view away from the first.
    auto other = view(CGRectZero);
    // Adding a to other removes it from root, leaving only b.
    other->addSubview(a);
    EXPECT_EQ(a->superview(), other.get());
    EXPECT_EQ(tags(), (std::vector<long>{2}));

    // A view cannot become its own subview or its own ancestor's: a check stops the
    // program, and a build without checks ignores the call.
#ifdef MORAVI_CHECKS
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(a->addSubview(other), "cannot be added into itself or into one of its subviews");
    EXPECT_DEATH(a->addSubview(a), "cannot be added into itself or into one of its subviews");
#else
    a->addSubview(other);
    a->addSubview(a);
#endif
    // Whether the calls stop a child process or are ignored, the tree in this process is
    // unchanged.
    EXPECT_EQ(other->superview(), nullptr);
    EXPECT_EQ(a->superview(), other.get());
}

TEST_F(ViewHierarchyTest, DyingSuperviewClearsTheBackReference)
{
    auto child = view(CGRectZero);
    {
        auto parent = view(CGRectZero);
        parent->addSubview(child);
        EXPECT_EQ(child->superview(), parent.get());
    }
    // Destroying the parent at the end of the block clears the child's superview and window links.
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->window(), nullptr);
}

TEST_F(ViewHierarchyTest, MovingIntoAndOutOfTheWindowCallsTheHooksOnTheSubtree)
{
    std::vector<std::string> log;
    auto parent = HookView::create();
    parent->log = &log;
    parent->name = "parent";
    auto child = HookView::create();
    child->log = &log;
    child->name = "child";
    parent->addSubview(child);
    // Hooks from adding the child to the parent are dropped, so only the move into the window is
    // compared.
    log.clear();

    window->addSubview(parent);
    // The will hooks run parent first, then the window hooks go down the subtree, and the parent's
    // didMoveToSuperview comes last.
    EXPECT_EQ(log,
        (std::vector<std::string>{"parent willMoveToSuperview view", "parent willMoveToWindow window",
            "child willMoveToWindow window", "parent didMoveToWindow", "child didMoveToWindow",
            "parent didMoveToSuperview"}));
    EXPECT_EQ(child->window(), window.get());

    log.clear();
    parent->removeFromSuperview();
    EXPECT_EQ(log,
        (std::vector<std::string>{"parent willMoveToSuperview null", "parent willMoveToWindow null",
            "child willMoveToWindow null", "parent didMoveToWindow", "child didMoveToWindow",
            "parent didMoveToSuperview"}));
    EXPECT_EQ(child->window(), nullptr);
}

TEST_F(ViewHierarchyTest, ConvertsPointsThroughFramesAndScrolledBounds)
{
    auto outer = view(CGRectMake(10, 20, 300, 400), 0, window.get());
    auto inner = view(CGRectMake(5, 7, 100, 100), 0, outer.get());
    // Converting to nullptr adds both frame origins: 1 + 5 + 10 = 16 and 1 + 7 + 20 = 28.
    EXPECT_EQ(inner->convertPoint(CGPointMake(1, 1), nullptr), CGPointMake(16, 28));
    EXPECT_EQ(inner->convertPointFromView(CGPointMake(16, 28), nullptr), CGPointMake(1, 1));
    // Outer's (5, 7) is inner's origin, so the rect lands at (0, 0) in inner.
    EXPECT_EQ(outer->convertRect(CGRectMake(5, 7, 10, 10), inner.get()), CGRectMake(0, 0, 10, 10));

    // A bounds origin (a scrolled content offset) moves what is inside.
    outer->setBounds(CGRectMake(0, 50, 300, 400));
    // The bounds origin of 50 is subtracted: y is 0 + 7 − 50 + 20 = −23, while x is 0 + 5 + 10 =
    // 15.
    EXPECT_EQ(inner->convertPoint(CGPointZero, nullptr), CGPointMake(15, -23));
    EXPECT_EQ(outer->frame(), CGRectMake(10, 20, 300, 400)) << "the frame stays";
}

TEST_F(ViewHierarchyTest, FrameCentreAndBoundsStayConsistent)
{
    auto v = view(CGRectMake(10, 20, 100, 50));
    // The centre is the frame's middle: 10 + 50 and 20 + 25.
    EXPECT_EQ(v->center(), CGPointMake(60, 45));
    v->setCenter(CGPointMake(100, 100));
    // Moving the centre to (100, 100) puts the origin at 100 − 50 and 100 − 25.
    EXPECT_EQ(v->frame(), CGRectMake(50, 75, 100, 50));
    v->setBounds(CGRectMake(0, 0, 40, 20));
    // The 40 × 20 bounds around the centre (100, 100) start at 100 − 20 and 100 − 10.
    EXPECT_EQ(v->frame(), CGRectMake(80, 90, 40, 20)) << "resizing the bounds keeps the centre";
}

TEST_F(ViewHierarchyTest, FlexibleSubviewsFollowTheirSuperviewsSize)
{
    auto parent = view(CGRectMake(0, 0, 100, 100));
    auto wide = view(CGRectMake(10, 10, 80, 20), 0, parent.get());
    wide->setAutoresizingMask(UIViewAutoresizing::FlexibleWidth);
    auto pinnedRight = view(CGRectMake(70, 10, 20, 20), 0, parent.get());
    pinnedRight->setAutoresizingMask(UIViewAutoresizing::FlexibleLeftMargin | UIViewAutoresizing::FlexibleBottomMargin);
    auto fixed = view(CGRectMake(10, 50, 20, 20), 0, parent.get());

    parent->setFrame(CGRectMake(0, 0, 200, 150));
    // The parent grows by 100 in width, and the flexible width takes all of it: 80 + 100 = 180.
    EXPECT_EQ(wide->frame(), CGRectMake(10, 10, 180, 20));
    // The flexible left margin takes the growth, 70 + 100 = 170, and with only the bottom margin
    // flexible vertically the top stays at 10.
    EXPECT_EQ(pinnedRight->frame(), CGRectMake(170, 10, 20, 20));
    EXPECT_EQ(fixed->frame(), CGRectMake(10, 50, 20, 20));
}

TEST_F(ViewHierarchyTest, VisibleOnScreenNeedsAWindowNoHiddenAncestorAndRoomInsideClips)
{
    auto box = view(CGRectMake(0, 0, 100, 100), 0, window.get());
    auto inside = view(CGRectMake(10, 10, 20, 20), 0, box.get());
    auto outside = view(CGRectMake(150, 10, 20, 20), 0, box.get());
    auto offscreen = view(CGRectMake(400, 10, 20, 20), 0, window.get());
    auto detached = view(CGRectMake(0, 0, 20, 20));

    EXPECT_TRUE(inside->isVisibleOnScreen());
    EXPECT_TRUE(outside->isVisibleOnScreen()) << "a view outside an unclipped superview still shows";
    // x 400 lies past the window's right edge.
    EXPECT_FALSE(offscreen->isVisibleOnScreen());
    EXPECT_FALSE(detached->isVisibleOnScreen());

    box->setClipsToBounds(true);
    EXPECT_FALSE(outside->isVisibleOnScreen());
    EXPECT_TRUE(inside->isVisibleOnScreen());

    // An ancestor with alpha 0 hides the view just as a hidden ancestor does.
    box->setAlpha(0);
    EXPECT_FALSE(inside->isVisibleOnScreen());
    box->setAlpha(1);
    box->setHidden(true);
    EXPECT_FALSE(inside->isVisibleOnScreen());
}

}  // namespace
