/*
 * The page is both the table's delegate and the photo cells' button delegate, so row taps,
 * scrolling and cell buttons all arrive at one object. Photos are asked for by page number through
 * requestPhotos, which takes one handler for the photos and one for failure, and the page keeps
 * its own array of them. The table, its data source and the refresh controls are separate members,
 * and two of these are weak pointers that can be null.
 */
#pragma once

#include "base/GWAppBaseViewController.h"
#include "features/photos/RarUzudOvoPhotoCellButtonDelegate.h"
#include "features/photos/ZRRarUzudOvoRefreshControls.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/TableView.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRRarUzudOvoPhotoSpecialInfo.h"

#include <QPointer>
#include <functional>
#include <memory>

// The forward declaration is enough for the unique_ptr member, but a source that destroys the page
// needs the full type.
class GWSingleArrayDataSource;

// The photos of one topic, newest first, 15 a page, with pull-down refresh and load-more. The
// table comes with the first answer; a row opens the photo, its comment button the comments.
class ZRRarUzudOvoSpecialPhotosListViewController : public GWAppBaseViewController,
                                                    public platform::TableViewDelegate,
                                                    public RarUzudOvoPhotoCellButtonDelegate {
    Q_OBJECT
public:
    static inline const QString CellIdentifier = QStringLiteral("SpecialPhotoCellIdentifier");
    static inline const QString LoadFailedTip = QStringLiteral("数据加载失败，请查看网络");

    Q_INVOKABLE explicit ZRRarUzudOvoSpecialPhotosListViewController(QObject* parent = nullptr);
    static ZRRarUzudOvoSpecialPhotosListViewController* initSpecialPhotoListWithSpecialInfo(
        const ZRRarUzudOvoPhotoSpecialInfo& specialInfo);

    const ZRRarUzudOvoPhotoSpecialInfo& specialInfo() const { return m_specialInfo; }
    const ZRRarUzudOvoSharedPhotoInfo::Photos& specialPhotosArray() const { return m_specialPhotosArray; }
    // Looks at the pointer only, so asking does not go through specialTableView(). It turns false
    // again if the table is destroyed, because a QPointer clears itself.
    bool hasSpecialTableView() const { return m_specialTableView; }
    platform::TableView* specialTableView();
    // This accessor and the next use the result of refreshControls() unchecked, so that method
    // must not return null.
    PRRefreshControl* pullDownRefreshControl() { return refreshControls()->pullDownRefreshControl(); }
    PRRefreshControl* loadMoreRefreshControl() { return refreshControls()->loadMoreRefreshControl(); }
    ZRRarUzudOvoRefreshControls* refreshControls();

    void refreshControlTriggered();
    void loadMoreTriggered();

    void commentButtonAction(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo) override;
    void isCollectPhoto(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo) override;
    void isPraisePhoto(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;

protected:
    void viewDidLoad() override;

private:
    using PhotosHandler = std::function<void(const ZRRarUzudOvoSharedPhotoInfo::Photos& photos)>;
    // The two outcomes are passed in rather than fixed here, so each caller decides what to do
    // with the photos it gets.
    void requestPhotos(int page, PhotosHandler done, std::function<void()> failed);
    void reloadPhotos();

    ZRRarUzudOvoPhotoSpecialInfo m_specialInfo;
    ZRRarUzudOvoSharedPhotoInfo::Photos m_specialPhotosArray;
    // A QPointer does not own the table; whoever holds it as a child deletes it, and this then
    // reads as null.
    QPointer<platform::TableView> m_specialTableView;
    std::unique_ptr<GWSingleArrayDataSource> m_arrayDataSource;
    QPointer<ZRRarUzudOvoRefreshControls> m_refreshControls;
};
