/*
 * Estimates loading progress from elapsed timer ticks, as no real figure is supplied. loadDidStart
 * starts the timer, each tick calls updateProgress, and loadDidEnd fills the bar so that the next
 * tick hides it and drops the timer.
 */
#include "features/web-news/WebLoadingProgress.h"

#include "platform/Application.h"
#include "platform/ProgressView.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cmath>

WebLoadingProgress::WebLoadingProgress(QObject* parent)
    : QObject(parent)
{
}

WebLoadingProgress::~WebLoadingProgress()
{
    // The timer's block captures this object, so it must not fire again.
    if (m_timer)
        m_timer->invalidate();
    setNetworkActivity(false);
}

platform::ProgressView* WebLoadingProgress::progressView(QWidget* parent)
{
    if (!m_view) {
        m_view = new platform::ProgressView(parent);
        m_view->setProgress(0);
        m_view->hide();
    }
    return m_view;
}

platform::ProgressView* WebLoadingProgress::progressView() const
{
    return m_view;
}

void WebLoadingProgress::loadDidStart()
{
    setNetworkActivity(true);
    startLoadingProgressView();
}

void WebLoadingProgress::loadDidEnd()
{
    if (m_view)
        m_view->setProgress(1);
    setNetworkActivity(false);
}

void WebLoadingProgress::startLoadingProgressView()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer = platform::Timer::scheduledTimerWithBlock(
        TickMs, [this] { updateProgress(); }, true, this);
    if (m_view) {
        m_view->show();
        m_view->raise();
    }
    m_count = 0;
}

void WebLoadingProgress::updateProgress()
{
    ++m_count;
    // The cap keeps ticks below 1, so a full bar means loadDidEnd was called.
    if (!m_view || m_view->progress() >= 1) {
        stopLoadingProgressView();
        return;
    }
    m_view->setProgress(std::min(float(progress()), Cap));
}

void WebLoadingProgress::stopLoadingProgressView()
{
    m_count = 0;
    if (m_view) {
        m_view->hide();
        m_view->setProgress(0);
    }
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

double WebLoadingProgress::progress() const
{
    // Ticks 1 to 3 give negative values, tick 4 gives 0, tick 20 about 0.70, and from tick 36
    // (0.954) the cap applies.
    return std::log10(m_count * 0.25);
}

void WebLoadingProgress::setNetworkActivity(bool on)
{
    // Repeated starts count once, keeping begin and end calls paired.
    if (on == m_networkActivity)
        return;
    m_networkActivity = on;
    if (on)
        platform::Application::shared().beginNetworkActivity();
    else
        platform::Application::shared().endNetworkActivity();
}
