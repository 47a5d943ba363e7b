/*
 * Keeps one process-wide table from class names to factories, so that view controllers can be made
 * from a string. Static initialisers fill it through registerClass(); create() then looks a name
 * up and runs the stored factory or, when arguments are given, goes through the entry's
 * meta-object instead. An unknown name or a missing constructor ends in a console warning and
 * nullptr.
 */
#include "platform/ClassRegistry.h"

#include "platform/Logging.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/ViewController.h"

#include <algorithm>
#include <array>

namespace platform {

ClassRegistry& ClassRegistry::shared()
{
    // Built on the first call, so a registration from another source's static initialiser finds
    // the table ready, whatever order the sources initialise in.
    static ClassRegistry registry;
    return registry;
}

ClassRegistry::ClassRegistry()
{
    // The platform's own classes; registered here so that they are present even when the
    // platform library is not linked whole-archive.
    m_entries.insert(QStringLiteral("ViewController"), {[] { return new ViewController(); }, nullptr});
    // The null meta-object means these entries can only be made without arguments; create() with a
    // non-empty list warns and returns nullptr.
    m_entries.insert(QStringLiteral("NavigationController"), {[] { return new NavigationController(); }, nullptr});
    m_entries.insert(QStringLiteral("TabBarController"), {[] { return new TabBarController(); }, nullptr});
}

bool ClassRegistry::registerClass(const QString& className, Factory factory, const QMetaObject* metaObject)
{
    if (className.isEmpty() || !factory) {
        qCWarning(lcPlatform) << "ClassRegistry: ignored a registration without a name or factory";
        return false;
    }
    if (m_entries.contains(className))
        qCWarning(lcPlatform) << "ClassRegistry: class" << className << "registered again; the later factory wins";
    m_entries.insert(className, {std::move(factory), metaObject});
    return true;
}

bool ClassRegistry::contains(const QString& className) const
{
    return m_entries.contains(className);
}

QStringList ClassRegistry::classNames() const
{
    QStringList names = m_entries.keys();
    // QHash gives its keys in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

ViewController* ClassRegistry::create(const QString& className) const
{
    const auto it = m_entries.constFind(className);
    if (it == m_entries.constEnd()) {
        qCWarning(lcPlatform) << "ClassRegistry: no view controller class named" << className;
        return nullptr;
    }
    return it->factory();
}

ViewController* ClassRegistry::create(const QString& className, const QVariantList& arguments) const
{
    if (arguments.isEmpty())
        return create(className);
    const auto it = m_entries.constFind(className);
    if (it == m_entries.constEnd()) {
        qCWarning(lcPlatform) << "ClassRegistry: no view controller class named" << className;
        return nullptr;
    }
    // Slots left default-constructed count as absent: two arguments fill given[0] and given[1],
    // and the other eight pass nothing.
    std::array<QGenericArgument, 10> given{};
    QObject* made = nullptr;
    if (it->metaObject && arguments.size() <= qsizetype(given.size())) {
        // Each slot only points into its QVariant, so the list must stay alive and unchanged until
        // newInstance() returns.
        for (qsizetype i = 0; i < arguments.size(); ++i)
            given[i] = QGenericArgument(arguments[i].typeName(), arguments[i].constData());
        made = it->metaObject->newInstance(given[0], given[1], given[2], given[3], given[4], given[5], given[6],
                                           given[7], given[8], given[9]);
    }
    // Also reached without a newInstance() call, when the entry has no meta-object or there are
    // eleven or more arguments.
    if (!made) {
        QStringList types;
        for (const QVariant& argument : arguments)
            types.append(QString::fromLatin1(argument.typeName()));
        qCWarning(lcPlatform).noquote() << "ClassRegistry: class" << className
                                        << "has no invokable constructor taking (" + types.join(QLatin1Char(',')) + ")";
        return nullptr;
    }
    return qobject_cast<ViewController*>(made);
}

} // namespace platform
