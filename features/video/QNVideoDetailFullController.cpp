/*
 * Shows one record in a player view that fills the page, and closes again on request. presentFrom
 * fills in the delegate and record before presenting, since viewDidLoad hands the record to the
 * player view. The shared player is reset on the way in and on the way out, and both callbacks
 * from the player view end in close.
 */
#include "features/video/QNVideoDetailFullController.h"

#include "features/video/QNVideoDetailPlayView.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/ClassRegistry.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoDetailFullController)

QNVideoDetailFullController::QNVideoDetailFullController(QObject* parent)
    : platform::ViewController(parent)
{
}

QNVideoDetailFullController::~QNVideoDetailFullController() = default;

QNVideoDetailFullController* QNVideoDetailFullController::presentFrom(platform::ViewController* host,
                                                                      QNVideoDetailFullControllerDelegate* delegate,
                                                                      std::shared_ptr<QNVideoDetailModel> data)
{
    if (!host)
        return nullptr;
    auto* page = new QNVideoDetailFullController;
    // viewDidLoad passes the record on once; a later setData only stores it and does not reach the
    // player view.
    page->setDelegate(delegate);
    page->setData(std::move(data));
    host->presentViewController(page, true);
    return page;
}

QNVideoDetailPlayView* QNVideoDetailFullController::playView()
{
    // Built on first use and held by a QPointer, so if the widget is destroyed the next call makes
    // a new one.
    if (!m_playView) {
        m_playView = new QNVideoDetailPlayView(view());
        m_playView->setDelegate(this);
    }
    return m_playView;
}

void QNVideoDetailFullController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), Qt::white);
    // The reset comes first, so the player view receives its record with the new shared player
    // already in place.
    QNVideoPlayTool::reset();
    QNVideoDetailPlayView* player = playView();
    player->setData(m_data);
    player->setGeometry(view()->rect());
    player->show();
}

void QNVideoDetailFullController::viewWillLayoutSubviews()
{
    // Tests the field instead of calling playView(), so an early layout pass does not create the
    // view.
    if (m_playView)
        m_playView->setGeometry(view()->rect());
}

void QNVideoDetailFullController::close()
{
    QNVideoPlayTool::reset();
    // The block copies the weak delegate and does not capture this, so it does not depend on the
    // page still existing when the dismissal ends. A delegate that has gone by then is skipped.
    dismissViewController(true, [delegate = m_delegate] {
        if (QNVideoDetailFullControllerDelegate* d = delegate.get())
            d->videoDetailFullController();
    });
}

bool QNVideoDetailFullController::videoDetailPlayView(int tag)
{
    // Tag 0 closes the page; other tags do nothing but still count as answered.
    if (tag == 0)
        close();
    return true;
}

bool QNVideoDetailFullController::videoDetailPlayViewFull(QNVideoDetailPlayView*)
{
    close();
    return true;
}
