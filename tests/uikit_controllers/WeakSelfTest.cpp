// Views and controllers hand themselves to targets, delegates and blocks through one
// member, weakSelfAs<T>(): as their own class or any of their protocols, weakly.
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PagingView : public UIView, public UIScrollViewDelegate {
    MORAVI_CREATE(PagingView)

protected:
    PagingView() = default;
};

class PagingScreen : public UIViewController, public UIScrollViewDelegate {
    MORAVI_CREATE(PagingScreen)

protected:
    PagingScreen() = default;
};

// `object` as its class, as its protocol (another base), as what it is not; and nothing
// once it is gone, so a target or delegate never keeps it alive.
template <class Object, class Base, class Unrelated>
void expectWeakSelf()
{
    auto object = Object::create();
    EXPECT_EQ(object->template weakSelfAs<Object>().lock(), object);
    EXPECT_EQ(object->template weakSelfAs<Base>().lock(), object);
    EXPECT_EQ(object->template weakSelfAs<UIScrollViewDelegate>().lock().get(),
        static_cast<UIScrollViewDelegate*>(object.get()));
    EXPECT_TRUE(object->template weakSelfAs<Unrelated>().expired());

    const auto weak = object->template weakSelfAs<UIScrollViewDelegate>();
    object.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(WeakSelfTest, AViewGivesItselfAsItsClassOrAProtocolWeakly)
{
    expectWeakSelf<PagingView, UIView, UIViewController>();
}

TEST(WeakSelfTest, AControllerGivesItselfAsItsClassOrAProtocolWeakly)
{
    expectWeakSelf<PagingScreen, UIViewController, UIView>();
}

}  // namespace
