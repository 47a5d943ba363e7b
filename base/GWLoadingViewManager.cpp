/*
 * Moves one reusable overlay between views and counts shows against removes. The overlay is
 * created when first needed, attached to the view asked for, and detached but kept when the count
 * returns to zero. A show that was given a view must be matched by one remove.
 */
#include "base/GWLoadingViewManager.h"

#include "base/GWLoadingView.h"
#include "platform/Application.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QLabel>

GWLoadingViewManager::GWLoadingViewManager(QObject* parent)
    : QObject(parent)
{
}

GWLoadingViewManager::~GWLoadingViewManager()
{
    // The overlay goes with its manager, wherever it is shown (a window outlives the page), and
    // takes its lock on what it covers with it.
    delete m_loadingView.data();
}

GWLoadingView* GWLoadingViewManager::loadingView()
{
    // The host view may have taken the overlay with it when it was deleted.
    if (!m_loadingView)
        m_loadingView = new GWLoadingView;
    return m_loadingView;
}

void GWLoadingViewManager::showLoadingViewInView(QWidget* view)
{
    showLoadingViewInView(view, GWLoadingViewOption::defaultOption());
}

void GWLoadingViewManager::showLoadingViewInView(QWidget* view, const GWLoadingViewOption& option)
{
    if (!view)
        return;
    // Counted before the early returns below, because a show that changes nothing on screen still
    // needs its own remove.
    ++m_showCount;
    GWLoadingView* overlay = loadingView();
    // On the same view the running text and lock stay and this option is not applied. The parent
    // is compared too, since loadingView() may just have made a new overlay without one.
    if (m_superView == view && overlay->parentWidget() == view)
        return;
    const bool onWindow = m_superView && overlay->parentWidget() == m_superView
        && (qobject_cast<platform::Window*>(m_superView.data())
            || m_superView == platform::Application::shared().keyWindow());
    if (onWindow)
        return;
    overlay->setParent(view);
    m_superView = view;
    overlay->setGeometry(view->rect());
    // setParent() hides a widget, so it has to be shown again after the move.
    overlay->show();
    overlay->raise();
    overlay->showWithOption(option);
}

void GWLoadingViewManager::removeLoadingView()
{
    if (m_showCount <= 0)
        return;
    // After two shows the first remove leaves the count at 1 and the overlay up; the second takes
    // it down.
    if (--m_showCount > 0)
        return;
    if (m_loadingView) {
        m_loadingView->hide();
        // Without a parent the overlay is not deleted along with the view it was on and can serve
        // the next show.
        m_loadingView->setParent(nullptr);
    }
    m_superView = nullptr;
}

void GWLoadingViewManager::showTipViewInView(QWidget* view, const QString& content)
{
    showTipViewInView(view, content, 2);
}

void GWLoadingViewManager::showTipViewInView(QWidget* view, const QString& content, double duration)
{
    Q_UNUSED(content);
    Q_UNUSED(duration);
    if (!view)
        return;
    auto* label = new QLabel(QStringLiteral("this is tip view"), view);
    label->adjustSize();
    // In a view 400 high a label 20 high gets y = 400 - 100 - 20 = 280, so it ends at 300.
    label->move((view->width() - label->width()) / 2, view->height() - view->height() / 4 - label->height());
    label->show();
}
