/*
 * Holds the state behind one bar button and reports edits to what it shows through changed(), so
 * that a view showing the item can refresh. A press comes in through trigger(), which drops it
 * when the item is disabled and otherwise hands the signal and then the stored action to the send
 * gate.
 */
#include "platform/BarButtonItem.h"

namespace platform {

BarButtonItem::BarButtonItem(const QString& title, std::function<void()> action, QObject* parent)
    : QObject(parent)
    , m_title(title)
    , m_action(std::move(action))
{
}

BarButtonItem::BarButtonItem(const QImage& image, std::function<void()> action, QObject* parent)
    : QObject(parent)
    , m_image(image)
    , m_action(std::move(action))
{
}

BarButtonItem::BarButtonItem(QWidget* customView, QObject* parent)
    : QObject(parent)
    , m_customView(customView)
{
}

BarButtonItem::~BarButtonItem()
{
    // The pointer reads null if the view was already destroyed elsewhere, for example by its
    // parent widget, so it is not deleted twice.
    delete m_customView.data();
}

void BarButtonItem::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void BarButtonItem::setImage(const QImage& image)
{
    m_image = image;
    emit changed();
}

void BarButtonItem::setHighlightedImage(const QImage& image)
{
    m_highlightedImage = image;
    emit changed();
}

void BarButtonItem::setCustomView(QWidget* view)
{
    if (view == m_customView)
        return;
    // Deletion waits for the event loop, since the swap may come from one of the old view's own
    // event handlers.
    if (m_customView)
        m_customView->deleteLater();
    m_customView = view;
    emit changed();
}

void BarButtonItem::setTintColor(const QColor& color)
{
    m_tintColor = color;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

void BarButtonItem::trigger()
{
    if (!m_enabled)
        return;
    m_sendGate.pass([this] {
        emit triggered();
        if (m_action) {
            auto action = m_action; // the action may replace or delete the item
            action();
        }
    });
}

} // namespace platform
