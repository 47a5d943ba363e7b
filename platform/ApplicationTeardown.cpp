#include "platform/ApplicationTeardown.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

#include <utility>

namespace platform {

namespace application_teardown {

QList<QPointer<QObject>>& objects()
{
    static QList<QPointer<QObject>> list;
    return list;
}

void deleteObjects()
{
    const QList<QPointer<QObject>> list = std::exchange(objects(), {});
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        delete it->data();
}

} // namespace application_teardown

void deleteBeforeApplicationEnds(QObject* object)
{
    if (!object)
        return;
    // The routines run once per application object; the list empties with them.
    if (application_teardown::objects().isEmpty())
        qAddPostRoutine(&application_teardown::deleteObjects);
    application_teardown::objects().append(object);
}

} // namespace platform
