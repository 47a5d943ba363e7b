#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform {

// Factories of objects other than pages (views, managers) by class name, so that code below a
// feature can make the feature's objects without including it, as ClassRegistry does for
// pages. A class registers itself in its .cpp with PLATFORM_REGISTER_OBJECT(ClassName).
class ObjectRegistry {
public:
    using Factory = std::function<QObject*()>;

    static ObjectRegistry& shared();

    // Registers (or replaces, with a console line) the factory of a class name; returns true so
    // that it can initialise a static.
    bool registerClass(const QString& className, Factory factory);
    bool contains(const QString& className) const;
    void unregisterClass(const QString& className) { m_factories.remove(className); }

    // A new object of that class (owned by the caller), or nullptr when none is registered.
    QObject* create(const QString& className) const;
    // The same, as T (nullptr when it is not a T; the object is then deleted).
    template <typename T>
    T* create(const QString& className) const
    {
        QObject* made = create(className);
        T* typed = qobject_cast<T*>(made);
        if (made && !typed)
            delete made;
        return typed;
    }

    // A widget of that class placed at frame (where the class put it when frame is empty), or
    // nullptr when no widget class of that name is registered.
    QWidget* createWidget(const QString& className, const QRect& frame = {}) const;

private:
    ObjectRegistry() = default;
    QHash<QString, Factory> m_factories;
};

} // namespace platform

#define PLATFORM_OBJECT_REGISTRY_CONCAT_INNER(a, b) a##b
#define PLATFORM_OBJECT_REGISTRY_CONCAT(a, b) PLATFORM_OBJECT_REGISTRY_CONCAT_INNER(a, b)

// Registers ClassName (default-constructible, derived from QObject) under its own name; use it
// once in the class's .cpp at namespace scope.
#define PLATFORM_REGISTER_OBJECT(ClassName)                                                                            \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool PLATFORM_OBJECT_REGISTRY_CONCAT(platformRegisteredObject_, __COUNTER__) =              \
        ::platform::ObjectRegistry::shared().registerClass(QStringLiteral(#ClassName),                                 \
                                                           []() -> QObject* { return new ClassName(); });              \
    }
