/*
 * Shows the short-video view's shared player over the whole page, with a touch layer above it. The
 * layer is built on loading, but the picture is taken over only once the page has appeared, so
 * m_moviePlayerController is unset until then. A touch that never moves closes the page, and a
 * moving one goes to the volume.
 */
#include "features/video/QNVideoFullViewController.h"

#include "features/video/QNVidelShortView.h"
#include "features/video/QNVideoDetailPlayView.h"
#include "platform/ClassRegistry.h"
#include "platform/Control.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerView.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoFullViewController)

QNVideoFullViewController::QNVideoFullViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

void QNVideoFullViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // The touches: a tap closes, a steep swipe sets the volume.
    m_touchArea = new platform::Control(view());
    m_touchArea->setGeometry(view()->rect());
    connect(m_touchArea, &platform::Control::touchDown, this, [this](QPointF p) {
        // Cleared at each touch down, so an earlier swipe cannot keep a later tap from closing the
        // page.
        m_moved = false;
        touchBegan(p);
    });
    connect(m_touchArea, &platform::Control::touchDragInside, this, &QNVideoFullViewController::touchMoved);
    connect(m_touchArea, &platform::Control::touchDragOutside, this, &QNVideoFullViewController::touchMoved);
    connect(m_touchArea, &platform::Control::touchUpInside, this, [this] {
        if (!m_moved)
            back();
    });
    m_touchArea->show();
}

void QNVideoFullViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    m_moviePlayerController = QNVidelShortView::sharedMoviePlayController();
    platform::MoviePlayerView* picture = m_moviePlayerController->view();
    // Changing the parent takes the picture out of the view that showed it and hides it, which is
    // why it is shown again below.
    picture->setParent(view());
    picture->setGeometry(view()->rect());
    m_moviePlayerController->play();
    picture->show();
    // The picture has just joined as the topmost child and would otherwise take the touches.
    if (m_touchArea)
        m_touchArea->raise();
}

void QNVideoFullViewController::viewWillLayoutSubviews()
{
    // The picture is shared, so it is resized only while it still sits in this page.
    if (m_moviePlayerController && m_moviePlayerController->view()->parentWidget() == view())
        m_moviePlayerController->view()->setGeometry(view()->rect());
    if (m_touchArea)
        m_touchArea->setGeometry(view()->rect());
}

void QNVideoFullViewController::back()
{
    dismissViewController(true);
}

void QNVideoFullViewController::touchBegan(const QPointF& point)
{
    m_startPoint = point;
    m_currentPoint = point;
}

void QNVideoFullViewController::touchMoved(const QPointF& point)
{
    m_moved = true;
    // Uses the player view's rule for steepness, so a swipe feels the same on both: 20 points
    // straight up adds 0.2.
    const double change = QNVideoDetailPlayView::volumeChange(m_startPoint, m_currentPoint, point);
    if (m_moviePlayerController && change != 0)
        m_moviePlayerController->setVolume(m_moviePlayerController->volume() + change);
    m_currentPoint = point;
}
