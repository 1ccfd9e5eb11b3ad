#pragma once
// Making objects from their class names (NSClassFromString, then alloc and init): a
// registry per base class, filled by the classes themselves.
//
// Registration. MORAVI_REGISTER_CONTROLLER(Name) / MORAVI_REGISTER_APPLICATION_DELEGATE(Name)
// in the class's .cpp registers it during static initialisation. A static library keeps
// only the objects something refers to, so the executables and test suites link the
// application library whole (WHOLE_ARCHIVE in src/CMakeLists.txt and
// tests/CMakeLists.txt); code that links it otherwise may call `add` itself.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class UIViewController;
class UIApplicationDelegate;

template <typename Base>
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Base>()>;

    static ClassRegistry& shared()
    {
        static ClassRegistry registry;
        return registry;
    }

    // A later registration of the same name replaces the earlier one. Out of line
    // (ClassRegistry.cpp): every registration at static initialisation calls it, and
    // inlined it made each of them a kilobyte of code that each launch runs once.
    void add(const std::string& name, Factory factory);
    template <typename T>
    void add(const std::string& name)
    {
        add(name, [] { return std::static_pointer_cast<Base>(makeObject<T>()); });
    }
    void remove(const std::string& name) { factories_.erase(name); }
    bool contains(const std::string& name) const { return factories_.count(name) != 0; }

    // A new object of the class so named, or null when there is no such class.
    std::shared_ptr<Base> make(const std::string& name) const
    {
        auto it = factories_.find(name);
        return it == factories_.end() ? nullptr : it->second();
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> list;
        for (auto& entry : factories_)
            list.push_back(entry.first);
        return list;
    }

    // Registers at static initialisation (what the macros expand to).
    template <typename T>
    struct Registrar {
        explicit Registrar(const char* name) { ClassRegistry::shared().template add<T>(name); }
    };

private:
    // Through the class's create() where it has one (views and controllers must), so
    // the object is initialised as any other.
    template <typename T>
    static std::shared_ptr<T> makeObject()
    {
        if constexpr (requires { T::create(); }) {
            static_assert(std::is_same_v<decltype(T::create()), std::shared_ptr<T>>,
                "a registered class needs its own create(): MORAVI_CREATE(Class)");
            return T::create();
        } else {
            return std::make_shared<T>();
        }
    }

    std::map<std::string, Factory> factories_;
};

extern template class ClassRegistry<UIViewController>;
extern template class ClassRegistry<UIApplicationDelegate>;

using ControllerRegistry = ClassRegistry<UIViewController>;
using ApplicationDelegateRegistry = ClassRegistry<UIApplicationDelegate>;

#define MORAVI_REGISTRY_JOIN2(a, b) a##b
#define MORAVI_REGISTRY_JOIN(a, b) MORAVI_REGISTRY_JOIN2(a, b)

// Registers the controller class `Name` under its own name.
#define MORAVI_REGISTER_CONTROLLER(Name)                                                                               \
    static const ControllerRegistry::Registrar<Name> MORAVI_REGISTRY_JOIN(moraviControllerRegistrar_, __COUNTER__)     \
    {                                                                                                                  \
#Name                                                                                                          \
    }
// Registers the application delegate class `Name` under its own name.
#define MORAVI_REGISTER_APPLICATION_DELEGATE(Name)                                                                     \
    static const ApplicationDelegateRegistry::Registrar<Name> MORAVI_REGISTRY_JOIN(                                    \
        moraviDelegateRegistrar_, __COUNTER__)                                                                         \
    {                                                                                                                  \
#Name                                                                                                          \
    }
