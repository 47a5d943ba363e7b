/*
 * Maps class names to factories in one shared table, typically filled by static initialisers and
 * read by create() and createWidget(), which give nullptr for an unknown name.
 */
#include "platform/ObjectRegistry.h"

#include <QWidget>

#include "platform/Logging.h"

namespace platform {

ObjectRegistry& ObjectRegistry::shared()
{
    // Built on first use, so registrations made during static initialisation find it whatever the
    // order of source files, and never destroyed, so late callers can still use it.
    static ObjectRegistry* registry = new ObjectRegistry;
    return *registry;
}

bool ObjectRegistry::registerClass(const QString& className, Factory factory)
{
    if (className.isEmpty() || !factory) {
        qCWarning(lcPlatform) << "ObjectRegistry: ignored a registration without a name or factory";
        return false;
    }
    if (m_factories.contains(className))
        qCWarning(lcPlatform) << "ObjectRegistry: class" << className << "registered again; the later factory wins";
    m_factories.insert(className, std::move(factory));
    return true;
}

bool ObjectRegistry::contains(const QString& className) const
{
    return m_factories.contains(className);
}

QObject* ObjectRegistry::create(const QString& className) const
{
    const auto it = m_factories.constFind(className);
    return it == m_factories.constEnd() ? nullptr : it.value()();
}

QWidget* ObjectRegistry::createWidget(const QString& className, const QRect& frame) const
{
    QWidget* made = create<QWidget>(className);
    if (made && !frame.isEmpty())
        made->setGeometry(frame);
    return made;
}

} // namespace platform
