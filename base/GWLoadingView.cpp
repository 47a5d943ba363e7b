/*
 * Draws a box with a spinner and a text in the middle of the widget that holds the overlay. An
 * event filter on the parent keeps the overlay as large as the parent, and a resize of the overlay
 * centres the box again. When the parent changes, the filter moves to the new one.
 */
#include "base/GWLoadingView.h"

#include "platform/ActivityIndicatorView.h"

#include <QEvent>
#include <QLabel>

namespace {
constexpr int BoxWidth = 120;
constexpr int BoxHeight = 90;
} // namespace

GWLoadingView::GWLoadingView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentView = new QWidget(this);
    // The style sheet selects by this name, so the dark rounded background does not spread to the
    // spinner and the label.
    m_contentView->setObjectName(QStringLiteral("GWLoadingViewBox"));
    m_contentView->setStyleSheet(
        QStringLiteral("#GWLoadingViewBox { background-color: rgba(0, 0, 0, 180); border-radius: 8px; }"));
    m_contentView->resize(BoxWidth, BoxHeight);
    m_activityIndicatorView =
        new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::WhiteLarge, m_contentView);
    m_activityIndicatorView->move((BoxWidth - m_activityIndicatorView->width()) / 2, 14);
    m_contentLabel = new QLabel(m_contentView);
    m_contentLabel->setAlignment(Qt::AlignCenter);
    m_contentLabel->setStyleSheet(QStringLiteral("color: white; font-size: 14px; background: transparent;"));
    m_contentLabel->setGeometry(6, 58, BoxWidth - 12, 22);
    m_activityIndicatorView->startAnimating();
    // The parent given to the constructor was set before this class's event() could see it, so the
    // first host is taken up here.
    fillHost();
}

void GWLoadingView::showWithOption(const GWLoadingViewOption& option)
{
    m_contentLabel->setText(option.loadingText());
    if (option.lockingContent())
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_activityIndicatorView->startAnimating();
}

bool GWLoadingView::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        fillHost();
    return QWidget::event(event);
}

void GWLoadingView::fillHost()
{
    // A deleted host has already turned m_host null; one still alive would go on sending its
    // events here after the overlay has left it.
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = parentWidget();
    if (m_host) {
        m_host->installEventFilter(this);
        setGeometry(m_host->rect());
    }
}

bool GWLoadingView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        setGeometry(m_host->rect());
    return QWidget::eventFilter(watched, event);
}

void GWLoadingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In an overlay of 320 by 480 the box lands at 100, 195.
    m_contentView->move((width() - BoxWidth) / 2, (height() - BoxHeight) / 2);
}
