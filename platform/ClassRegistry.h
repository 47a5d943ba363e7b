#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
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
    // so that it can initialise a static. The meta-object, when given, makes the class with
    // arguments through its Q_INVOKABLE constructors.
    bool registerClass(const QString& className, Factory factory, const QMetaObject* metaObject = nullptr);
    bool contains(const QString& className) const;
    // Takes a class out again (tests leave the registry as they found it).
    void unregisterClass(const QString& className) { m_entries.remove(className); }
    QStringList classNames() const;

    // A new controller of that class (owned by the caller), or nullptr with a console warning
    // when no class of that name is registered.
    ViewController* create(const QString& className) const;
    // The same, made by the class's Q_INVOKABLE constructor that takes these arguments (up to
    // ten, matched by type); nullptr with a console warning when it has none.
    ViewController* create(const QString& className, const QVariantList& arguments) const;

    // The class's own meta-object, or nullptr when it declares no Q_OBJECT.
    template <typename T>
    static const QMetaObject* ownMetaObject()
    {
        if constexpr (QtPrivate::HasQ_OBJECT_Macro<T>::Value)
            return &T::staticMetaObject;
        else
            return nullptr;
    }

private:
    struct Entry {
        Factory factory;
        const QMetaObject* metaObject = nullptr;
    };

    ClassRegistry();
    QHash<QString, Entry> m_entries;
};

} // namespace platform

#define PLATFORM_REGISTRY_CONCAT_INNER(a, b) a##b
#define PLATFORM_REGISTRY_CONCAT(a, b) PLATFORM_REGISTRY_CONCAT_INNER(a, b)

// Registers Type (default-constructible, derived from platform::ViewController) under Name.
// The counter keeps the names apart when several sources are compiled as one.
#define PLATFORM_REGISTER_VIEW_CONTROLLER_AS(Type, Name)                                                               \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool PLATFORM_REGISTRY_CONCAT(platformRegisteredViewController_, __COUNTER__) =             \
        ::platform::ClassRegistry::shared().registerClass(                                                             \
            QStringLiteral(Name), []() -> ::platform::ViewController* { return new Type(); },                          \
            ::platform::ClassRegistry::ownMetaObject<Type>());                                                         \
    }

// Registers ClassName under its own name; use it once in the class's .cpp at namespace scope.
#define PLATFORM_REGISTER_VIEW_CONTROLLER(ClassName) PLATFORM_REGISTER_VIEW_CONTROLLER_AS(ClassName, #ClassName)
