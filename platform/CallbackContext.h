#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

// The object a callback was handed with: without one the callback always runs; with one, only
// while that object lives. A value, copied into queued and cross-thread lambdas.
class CallbackContext {
public:
    CallbackContext() = default;
    explicit CallbackContext(const QObject* context)
        : m_object(context)
        , m_given(context != nullptr)
    {
    }

    // Whether an object was given and has been destroyed since.
    bool isGone() const { return m_given && !m_object; }
    // The object while it lives; nullptr when none was given or it is gone.
    const QObject* object() const { return m_object.data(); }

private:
    QPointer<const QObject> m_object;
    bool m_given = false;
};

} // namespace platform
