#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

// A delegate or data source held weakly: when the object behind the interface is a QObject
// it reads as nullptr once that object is gone; other objects must outlive their holder.
template <typename T>
class WeakDelegate {
public:
    T* get() const { return (m_isObject && !m_guard) ? nullptr : m_pointer; }
    void set(T* pointer)
    {
        m_pointer = pointer;
        QObject* object = dynamic_cast<QObject*>(pointer);
        m_isObject = object != nullptr;
        m_guard = object;
    }

private:
    T* m_pointer = nullptr;
    QPointer<QObject> m_guard;
    bool m_isObject = false;
};

} // namespace platform
