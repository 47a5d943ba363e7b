#include "platform/LongPressGestureRecognizer.h"

#include "platform/Dispatch.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform {

LongPressGestureRecognizer::LongPressGestureRecognizer(Action action, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
{
}

LongPressGestureRecognizer::~LongPressGestureRecognizer()
{
    removeFromView();
}

void LongPressGestureRecognizer::addToView(QWidget* view)
{
    removeFromView();
    m_view = view;
    if (view)
        view->installEventFilter(this);
}

void LongPressGestureRecognizer::removeFromView()
{
    if (m_view)
        m_view->removeEventFilter(this);
    m_view = nullptr;
    m_pressing = false;
    ++m_press;
}

bool LongPressGestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        m_pressing = true;
        m_start = static_cast<QMouseEvent*>(event)->position();
        const quint64 press = ++m_press;
        dispatchAfter(m_duration, this, [this, press] {
            if (!m_pressing || press != m_press || !m_view)
                return;
            m_pressing = false;
            if (m_action)
                m_action(this);
            emit recognized();
        });
        break;
    }
    case QEvent::MouseMove:
        if (m_pressing && (static_cast<QMouseEvent*>(event)->position() - m_start).manhattanLength() > 10)
            m_pressing = false;
        break;
    case QEvent::MouseButtonRelease: m_pressing = false; break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
