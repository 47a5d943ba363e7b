/*
 * Shows one photo's comments on a full page by giving the work to a ZRRarUzudOvoPhotoComments. The
 * photo must be set before the view loads, because viewDidLoad passes it on once. The page itself
 * only chooses the layout and keeps a loading view up until the first request ends.
 */
#include "features/photos/ZRRarUzudOvoPhotoCommentListViewController.h"

#include "base/GWImageService.h"
#include "features/photos/ZRCommentTextViewAndButtonView.h"
#include "features/photos/ZRRarUzudOvoPhotoComments.h"
#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoPhotoCommentListViewController)

ZRRarUzudOvoPhotoCommentListViewController::ZRRarUzudOvoPhotoCommentListViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

ZRRarUzudOvoPhotoCommentListViewController* ZRRarUzudOvoPhotoCommentListViewController::initPhotoCommentWithPhotoInfo(
    const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    // Made without a parent, so the caller has to take the page over.
    auto* page = new ZRRarUzudOvoPhotoCommentListViewController;
    page->setPhotoInfo(photoInfo);
    return page;
}

void ZRRarUzudOvoPhotoCommentListViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(240, 245, 249));
    const platform::Screen& screen = platform::Screen::mainScreen();
    const int top = 64;
    ZRRarUzudOvoPhotoComments::Look look;
    // The height leaves out the top offset and the bar, so the table ends where the input bar
    // begins: 64 + (H - 64 - bar) = H - bar.
    look.tableFrame = QRect(0, top, screen.width(), screen.height() - top - ZRCommentTextViewAndButtonView::BarHeight);
    look.cellIdentifier = CellIdentifier;
    look.emptyImage = GWImageService::imageNamed(QStringLiteral("rarUzudOvoCommentEmptyImage"));
    look.emptyTop = 100;
    // The page is the parent, so the comments go with it.
    m_comments = new ZRRarUzudOvoPhotoComments(this, m_photoInfo, look);
    // Shown before the request goes out, so that its removal cannot come first. The handler below
    // runs on success and on failure, so a failed load does not leave the loading view up.
    showLoadingViewInContent();
    const QPointer<ZRRarUzudOvoPhotoCommentListViewController> self(this);
    m_comments->loadFirstPage([self] {
        if (self)
            self->removeLoadingView();
    });
}
