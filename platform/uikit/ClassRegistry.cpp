/*
 * Defines add, which stores or replaces a name's factory, and builds both registries here once.
 */
#include "platform/uikit/ClassRegistry.h"

template <typename Base>
void ClassRegistry<Base>::add(const std::string& name, Factory factory)
{
    factories_[name] = std::move(factory);
}

template class ClassRegistry<UIViewController>;
template class ClassRegistry<UIApplicationDelegate>;
