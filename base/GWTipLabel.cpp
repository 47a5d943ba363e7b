/*
 * Shows a text box over a host view and removes it when a timer fires. Showing sets the text,
 * attaches to the host and places the box; an event filter on the host places it again after each
 * resize. The timer ends in completion(), which undoes the attachment.
 */
#include "base/GWTipLabel.h"

#include "platform/Timer.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>

GWTipLabel::GWTipLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("GWTipLabel { color: white; font-size: 12px; background-color: rgba(0, 0, 0, 128);"
                                 " border: 1px solid white; border-radius: 8px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 178));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(10);
    setGraphicsEffect(shadow);
}

QSize GWTipLabel::sizeHint() const
{
    // Adds 20 points on each side: text of 60 by 15 gives 100 by 55, and empty text gives a height
    // of 40.
    const QSize text = fontMetrics().size(0, this->text());
    return QSize(text.width() + 40, (this->text().isEmpty() ? 0 : text.height()) + 40);
}

void GWTipLabel::showInSuperView(QWidget* view, const QString& content)
{
    showInSuperView(view, content, 2);
}

void GWTipLabel::showInSuperView(QWidget* view, const QString& content, double duration)
{
    if (!view)
        return;
    setText(content);
    setParent(view);
    m_host = view;
    view->installEventFilter(this);
    // Placing needs the text and host set above. setParent() hides a widget, hence the show() that
    // follows.
    place();
    show();
    raise();
    // The timer holds the label until it fires, even when its view goes first.
    platform::Timer::scheduledTimer(
        qRound64(std::max(0.0, duration) * 1000), this, [this] { completion(); }, false);
}

void GWTipLabel::completion()
{
    if (m_host)
        m_host->removeEventFilter(this);
    hide();
    setParent(nullptr);
    deleteLater();
}

void GWTipLabel::place()
{
    if (!m_host)
        return;
    // In a 320 by 480 host, a 100 by 55 box goes to x 110, y 361.
    const QSize size = sizeHint();
    setGeometry((m_host->width() - size.width()) / 2, m_host->height() - 64 - size.height(), size.width(),
                size.height());
}

bool GWTipLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}
