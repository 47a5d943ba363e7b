#pragma once

#include "platform/Logging.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

namespace platform {

// Views waiting to be reused, by reuse identifier, and the factories that make new ones: what
// tables and collection views share. View needs prepareForReuse().
template <typename View>
class ReusePool {
public:
    using Factory = std::function<View*(const QString& identifier)>;

    void registerFactory(const QString& identifier, Factory factory)
    {
        m_factories.insert(identifier, std::move(factory));
    }
    bool hasFactory(const QString& identifier) const { return bool(m_factories.value(identifier)); }

    // A waiting view of the identifier, prepared for reuse, or nullptr.
    View* takeWaiting(const QString& identifier)
    {
        QList<QPointer<View>>& queue = m_waiting[identifier];
        while (!queue.isEmpty()) {
            if (View* view = queue.takeLast()) {
                view->prepareForReuse();
                return view;
            }
        }
        return nullptr;
    }

    // A waiting view, else a new one from the identifier's factory; nullptr when none is
    // registered (owner names the caller in the warning).
    View* dequeue(const QString& identifier, const char* owner)
    {
        if (View* view = takeWaiting(identifier))
            return view;
        const Factory factory = m_factories.value(identifier);
        if (!factory) {
            qCWarning(lcPlatform) << owner << ": nothing registered for" << identifier;
            return nullptr;
        }
        return factory(identifier);
    }

    // Hides the view and keeps it for its identifier; a view without one is deleted later.
    void enqueue(const QString& identifier, View* view)
    {
        view->hide();
        if (identifier.isEmpty())
            view->deleteLater();
        else
            m_waiting[identifier].append(view);
    }

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QList<QPointer<View>>> m_waiting;
};

} // namespace platform
