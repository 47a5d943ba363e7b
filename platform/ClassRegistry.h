#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

class ViewController;

// Factories of view controllers by class name (the application's own class names, for example
// "ZRMainViewTabBarController"), so that storyboards and start-up can make pages of the
// application without the platform knowing them. A class registers itself in its .cpp with
// PLATFORM_REGISTER_VIEW_CONTROLLER(ClassName); libraries holding registered classes are
// linked whole-archive so the static initialisers run. The platform's own ViewController,
// NavigationController and TabBarController are registered under those names.
class ClassRegistry {
public:
    using Factory = std::function<ViewController*()>;

    static ClassRegistry& shared();

    // Registers (or replaces, with a console line) the factory of a class name; returns true
    // so that it can initialise a static.
    bool registerClass(const QString& className, Factory factory);
    bool contains(const QString& className) const;
    QStringList classNames() const;

    // A new controller of that class (owned by the caller), or nullptr with a console warning
    // when no class of that name is registered.
    ViewController* create(const QString& className) const;

private:
    ClassRegistry();
    QHash<QString, Factory> m_factories;
};

} // namespace platform

#define PLATFORM_REGISTRY_CONCAT_INNER(a, b) a##b
#define PLATFORM_REGISTRY_CONCAT(a, b) PLATFORM_REGISTRY_CONCAT_INNER(a, b)

// Registers Type (default-constructible, derived from platform::ViewController) under Name.
#define PLATFORM_REGISTER_VIEW_CONTROLLER_AS(Type, Name)                                             \
    namespace {                                                                                      \
    [[maybe_unused]] const bool PLATFORM_REGISTRY_CONCAT(platformRegisteredViewController_, __LINE__) = \
        ::platform::ClassRegistry::shared().registerClass(                                           \
            QStringLiteral(Name), []() -> ::platform::ViewController* { return new Type(); });       \
    }

// Registers ClassName under its own name; use it once in the class's .cpp at namespace scope.
#define PLATFORM_REGISTER_VIEW_CONTROLLER(ClassName) PLATFORM_REGISTER_VIEW_CONTROLLER_AS(ClassName, #ClassName)
