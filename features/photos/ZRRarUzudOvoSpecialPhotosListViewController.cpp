/*
 * Shows the photos of one special subject in a table, page by page. Answers become shared photo
 * objects in m_specialPhotosArray, and reloadPhotos() copies that array into the data source and
 * redraws the table. The first load and a pull-down replace the array with page 1; load-more
 * appends the page that follows. Row taps and the comment button push further pages, while praise
 * and collection go to shared button code. Request callbacks hold a QPointer to the page, because
 * it may be gone when an answer arrives.
 */
#include "features/photos/ZRRarUzudOvoSpecialPhotosListViewController.h"
#include "features/photos/ZRRarUzudOvoRefreshControls.h"

#include "base/GWSingleArrayDataSource.h"
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"
#include "features/photos/ZRRarUzudOvoPhotoButtons.h"
#include "features/photos/ZRRarUzudOvoPhotoCommentListViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoSpecialPhotosListViewController)

ZRRarUzudOvoSpecialPhotosListViewController::ZRRarUzudOvoSpecialPhotosListViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRRarUzudOvoSpecialPhotosListViewController* ZRRarUzudOvoSpecialPhotosListViewController::
    initSpecialPhotoListWithSpecialInfo(const ZRRarUzudOvoPhotoSpecialInfo& specialInfo)
{
    // The page has no parent yet, so the caller must hand it on or delete it. The special info has
    // to be set before viewDidLoad(), whose first request reads the subject id from it.
    auto* page = new ZRRarUzudOvoSpecialPhotosListViewController;
    page->m_specialInfo = specialInfo;
    return page;
}

void ZRRarUzudOvoSpecialPhotosListViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    const QPointer<ZRRarUzudOvoSpecialPhotosListViewController> self(this);
    requestPhotos(
        1,
        [self](const ZRRarUzudOvoSharedPhotoInfo::Photos& photos) {
            if (!self)
                return;
            self->m_specialPhotosArray = photos;
            self->reloadPhotos();
        },
        [] {});
}

void ZRRarUzudOvoSpecialPhotosListViewController::requestPhotos(int page, PhotosHandler done,
                                                                std::function<void()> failed)
{
    // Both handlers must be callable: they are invoked without a check, and an empty std::function
    // throws. That is why viewDidLoad() passes an empty lambda for failure.
    auto params = std::make_shared<ZRSpecialPhotoListInterfaceParams>();
    params->currentPage = QString::number(page);
    // This field carries the page size, not the page index. It must stay equal to the 15.0 that
    // loadMoreTriggered() divides by, or pages would be skipped or repeated.
    params->pageNumber = QStringLiteral("15");
    params->subjectId = m_specialInfo.id;
    params->mobile = ZRRarUzudOvoRequestFields::mobile();
    params->order = QStringLiteral("pubDate");
    ZRCivraFirstTermNetworkEngine::shareInstance().specialPhotoListWithParams(
        params,
        [done](const GWInterfaceReturnResult& result) {
            // If the answer holds no such list, value() yields an empty one, and done sees an
            // answer without photos.
            done(ZRRarUzudOvoSharedPhotoInfo::photoInfos(result.returnObject.value<QList<ZRRarUzudOvoPhotoInfo>>()));
        },
        [failed](const platform::Error&) { failed(); });
}

platform::TableView* ZRRarUzudOvoSpecialPhotosListViewController::specialTableView()
{
    if (!m_specialTableView) {
        const platform::Screen& screen = platform::Screen::mainScreen();
        auto* table = new platform::TableView(view());
        // The height gives up what the top offset takes, so the table ends at the screen's bottom
        // edge: a height of 667 leaves 603.
        table->setGeometry(0, 64, screen.width(), screen.height() - 64);
        table->registerClass<ZRRarUzudOvoNewTableViewCell>(CellIdentifier);
        const QPointer<ZRRarUzudOvoSpecialPhotosListViewController> self(this);
        // The data source stays owned by the page; the table gets only a raw pointer to it below.
        // The cell callback captures a QPointer, so a row configured after the page has gone gets
        // a null delegate.
        m_arrayDataSource = std::make_unique<GWSingleArrayDataSource>(
            QVariantList(), CellIdentifier, [self](QWidget* cell, const QVariant& item) {
                auto* row = qobject_cast<ZRRarUzudOvoNewTableViewCell*>(cell);
                if (!row)
                    return;
                // Makes this page the receiver of the row's comment, collection and praise
                // buttons.
                row->setDelegate(self.data());
                row->configureForPhotoInfo(item.value<ZRRarUzudOvoSharedPhotoInfo::Pointer>());
            });
        table->setDataSource(m_arrayDataSource.get());
        table->setDelegate(this);
        m_specialTableView = table;
        table->addSubview(pullDownRefreshControl());
        table->addSubview(loadMoreRefreshControl());
        table->show();
    }
    return m_specialTableView;
}

void ZRRarUzudOvoSpecialPhotosListViewController::reloadPhotos()
{
    QVariantList items;
    items.reserve(m_specialPhotosArray.size());
    for (const auto& photo : std::as_const(m_specialPhotosArray))
        items.append(QVariant::fromValue(photo));
    // Called for its side effect: the first call creates both the table and m_arrayDataSource,
    // which are null until then and are dereferenced right below.
    specialTableView();
    m_arrayDataSource->setItems(items);
    m_specialTableView->reloadData();
}

void ZRRarUzudOvoSpecialPhotosListViewController::refreshControlTriggered()
{
    const QPointer<ZRRarUzudOvoSpecialPhotosListViewController> self(this);
    requestPhotos(
        1,
        [self](const ZRRarUzudOvoSharedPhotoInfo::Photos& photos) {
            if (!self)
                return;
            // Pages loaded further down are dropped here, so after a full first page the next
            // load-more asks for page 2 again.
            self->m_specialPhotosArray = photos;
            self->reloadPhotos();
            // Success and failure both end the refreshing state, so the control does not stay busy
            // after an answer.
            self->pullDownRefreshControl()->endRefreshing();
        },
        [self] {
            if (!self)
                return;
            self->showTipWithContent(LoadFailedTip);
            self->pullDownRefreshControl()->endRefreshing();
        });
}

void ZRRarUzudOvoSpecialPhotosListViewController::loadMoreTriggered()
{
    // The next page follows from the photos listed: none gives page 1, 30 give 3, and 20 give
    // ceil(1.33) + 1 = 3. The division must be floating point, since 20 / 15 in integers is 1 and
    // would ask for page 2 again. After an empty answer the count is unchanged, so the same page
    // is asked for next time.
    const int page = int(std::ceil(m_specialPhotosArray.size() / 15.0)) + 1;
    const QPointer<ZRRarUzudOvoSpecialPhotosListViewController> self(this);
    requestPhotos(
        page,
        [self](const ZRRarUzudOvoSharedPhotoInfo::Photos& photos) {
            if (!self)
                return;
            self->m_specialPhotosArray.append(photos);
            self->reloadPhotos();
            self->loadMoreRefreshControl()->endRefreshing();
        },
        [self] {
            if (!self)
                return;
            self->showTipWithContent(LoadFailedTip);
            self->loadMoreRefreshControl()->endRefreshing();
        });
}

void ZRRarUzudOvoSpecialPhotosListViewController::commentButtonAction(
    platform::Button*, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    // Without a navigation controller the tap does nothing.
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(
            ZRRarUzudOvoPhotoCommentListViewController::initPhotoCommentWithPhotoInfo(photoInfo), true);
}

std::optional<double> ZRRarUzudOvoSpecialPhotosListViewController::heightForRowAtIndexPath(
    platform::TableView*, const platform::IndexPath& indexPath)
{
    // value() returns a null pointer for a row outside the array, which gives height 0 instead of
    // an invalid access.
    const auto photo = m_specialPhotosArray.value(indexPath.row);
    return photo ? ZRRarUzudOvoNewTableViewCell::cellHeightWithPhotoData(photo->info()) : 0.0;
}

void ZRRarUzudOvoSpecialPhotosListViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                                          const platform::IndexPath& indexPath)
{
    // Deselecting comes first, so the row loses its highlight even when no page can be pushed.
    table->deselectRowAtIndexPath(indexPath, true);
    const auto photo = m_specialPhotosArray.value(indexPath.row);
    if (platform::NavigationController* navigation = navigationController(); navigation && photo)
        navigation->pushViewController(ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(photo),
                                       true);
}

void ZRRarUzudOvoSpecialPhotosListViewController::scrollViewDidScroll(platform::ScrollView*)
{
    refreshControls()->scrollViewDidScroll();
}

void ZRRarUzudOvoSpecialPhotosListViewController::scrollViewDidEndDragging(platform::ScrollView*, bool)
{
    refreshControls()->scrollViewDidEndDragging();
}

ZRRarUzudOvoRefreshControls* ZRRarUzudOvoSpecialPhotosListViewController::refreshControls()
{
    // Passing true makes load-more react during the scroll, without waiting for the finger to
    // lift. The lambdas can capture this directly because the holder is a child of the page and is
    // deleted with it.
    if (!m_refreshControls)
        m_refreshControls = new ZRRarUzudOvoRefreshControls([this] { refreshControlTriggered(); },
                                                            [this] { loadMoreTriggered(); }, true, this);
    return m_refreshControls;
}

void ZRRarUzudOvoSpecialPhotosListViewController::isCollectPhoto(platform::Button* button,
                                                                 const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    // The row's shared object is passed on, not a copy, so flags and counters set on it reach
    // everything observing that photo.
    ZRRarUzudOvoPhotoButtons::answerCollection(button, photoInfo);
}

void ZRRarUzudOvoSpecialPhotosListViewController::isPraisePhoto(platform::Button* button,
                                                                const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    ZRRarUzudOvoPhotoButtons::answerPraise(button, photoInfo);
}
