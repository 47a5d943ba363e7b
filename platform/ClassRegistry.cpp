#include "platform/ClassRegistry.h"

#include "platform/Logging.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/ViewController.h"

#include <algorithm>

namespace platform {

ClassRegistry& ClassRegistry::shared()
{
    static ClassRegistry registry;
    return registry;
}

ClassRegistry::ClassRegistry()
{
    // The platform's own classes; registered here so that they are present even when the
    // platform library is not linked whole-archive.
    m_factories.insert(QStringLiteral("ViewController"), [] { return new ViewController(); });
    m_factories.insert(QStringLiteral("NavigationController"), [] { return new NavigationController(); });
    m_factories.insert(QStringLiteral("TabBarController"), [] { return new TabBarController(); });
}

bool ClassRegistry::registerClass(const QString& className, Factory factory)
{
    if (className.isEmpty() || !factory) {
        qCWarning(lcPlatform) << "ClassRegistry: ignored a registration without a name or factory";
        return false;
    }
    if (m_factories.contains(className))
        qCWarning(lcPlatform) << "ClassRegistry: class" << className << "registered again; the later factory wins";
    m_factories.insert(className, std::move(factory));
    return true;
}

bool ClassRegistry::contains(const QString& className) const
{
    return m_factories.contains(className);
}

QStringList ClassRegistry::classNames() const
{
    QStringList names = m_factories.keys();
    std::sort(names.begin(), names.end());
    return names;
}

ViewController* ClassRegistry::create(const QString& className) const
{
    const auto it = m_factories.constFind(className);
    if (it == m_factories.constEnd()) {
        qCWarning(lcPlatform) << "ClassRegistry: no view controller class named" << className;
        return nullptr;
    }
    return it.value()();
}

} // namespace platform
