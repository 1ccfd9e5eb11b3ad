#pragma once
// Two-step creation. Views and controllers are made by one factory, T::create(args...):
// the object is constructed already owned by a shared_ptr, then its virtual initialize()
// runs. So subviews, targets, observers and viewDidLoad always see an owned object and
// weak_from_this() works everywhere in them. Constructors are protected and only store
// plain state (frame, style...); initialize() overrides call their base's first.
//
// A class gets its factory with one line in its body:
//
//     class ProductListViewController : public BaseViewController {
//         MORAVI_CREATE(ProductListViewController)
//     public:
//         ...
//     protected:
//         ProductListViewController() = default;
//         void initialize() override;
//     };
//
// create(...) passes its arguments to the constructor, so the constructor's default
// arguments are create's too.
#include <cstddef>
#include <memory>
#include <utility>

namespace platform {

// The allocator create() hands to allocate_shared: one allocation, as make_shared, but it
// reaches the protected constructor (every class with MORAVI_CREATE befriends it).
template <class T>
struct CreationAllocator {
    using value_type = T;
    CreationAllocator() = default;
    template <class U>
    CreationAllocator(const CreationAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const CreationAllocator<U>&) const noexcept
    {
        return true;
    }
};

struct Creation {
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args)
    {
        auto object = std::allocate_shared<T>(CreationAllocator<T>(), std::forward<Args>(args)...);
        object->initialize();
        return object;
    }
};

}  // namespace platform

// Gives `Class` its factory `static std::shared_ptr<Class> create(...)`. Put it first in
// the class body; what follows it is public.
#define MORAVI_CREATE(Class)                                                                                           \
public:                                                                                                                \
    template <class... CreateArgs>                                                                                     \
    static std::shared_ptr<Class> create(CreateArgs&&... args)                                                         \
    {                                                                                                                  \
        return ::platform::Creation::make<Class>(std::forward<CreateArgs>(args)...);                                   \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    template <class>                                                                                                   \
    friend struct ::platform::CreationAllocator;                                                                       \
    friend struct ::platform::Creation;                                                                                \
                                                                                                                       \
public:
