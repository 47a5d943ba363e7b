/*
 * Declares a page that feeds one table from two request paths, recent and search, each ending in a
 * handler that takes shared photo objects or in a failure handler without arguments. The page is
 * the delegate of the table, the search field and the row buttons at once, so scrolling, typing
 * and taps arrive as overrides here. Views are held by QPointer, which turns null when Qt deletes
 * the view, while the array data source is owned by the page itself.
 */
#pragma once

#include "base/VRTSearchTextFieldAndButtonDelegate.h"
#include "base/ZRAppBaseViewController.h"
#include "features/photos/RarUzudOvoPhotoCellButtonDelegate.h"
#include "features/photos/ZRRarUzudOvoRefreshControls.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <memory>
#include <optional>

class GWSingleArrayDataSource;
class QLabel;
class VRTSearchTextFieldAndButtonView;
class ZRCityInfo;

namespace platform {
class Button;
class ImageView;
class TableView;
} // namespace platform

// The photo section's first tab: the newest photos, 15 a page, with pull-down refresh and
// load-more; the kept list (the section state's) shows at once. The search field switches to
// the photos matching a keyword until its text is emptied. A city selector on the navigation
// controller's view, shown only while the page is, changes the application's city.
class ZRRarUzudOvoRecentPhotosViewController : public ZRAppBaseViewController,
                                               public platform::TableViewDelegate,
                                               public VRTSearchTextFieldAndButtonDelegate,
                                               public RarUzudOvoPhotoCellButtonDelegate {
    Q_OBJECT
public:
    // Kept as text, like the page argument of the two requests below; arithmetic with it needs a
    // conversion first.
    static inline const QString PageSize = QStringLiteral("15");
    static inline const QString LoadFailedTip = QStringLiteral("数据加载失败，请查看网络");
    static inline const QString NothingFoundTip = QStringLiteral("没有找到相关随手拍");
    static inline const QString NoMoreFoundTip = QStringLiteral("没有更多相关随手拍");

    // Q_INVOKABLE lets the meta-object system construct the page through QMetaObject::newInstance
    // with this one QObject* argument.
    Q_INVOKABLE explicit ZRRarUzudOvoRecentPhotosViewController(QObject* parent = nullptr);
    // The definition must sit where GWSingleArrayDataSource is complete. This header only
    // forward-declares it, and m_arrayDataSource, a unique_ptr, needs the full type to delete it.
    ~ZRRarUzudOvoRecentPhotosViewController() override;

    bool isSearch() const { return m_isSearch; }
    QString searchContext() const { return m_searchContext; }
    // A reference to the live list, not a snapshot: it follows later changes of the rows, so copy
    // it to keep a state across a reload.
    const ZRRarUzudOvoSharedPhotoInfo::Photos& photosArrayInTableView() const { return m_rows; }
    platform::TableView* tableView();
    // Asking for a control can create it, since the holder makes each one at its first call.
    PRRefreshControl* pullDownRefreshControl() { return refreshControls()->pullDownRefreshControl(); }
    PRRefreshControl* loadMoreRefreshControl() { return refreshControls()->loadMoreRefreshControl(); }
    ZRRarUzudOvoRefreshControls* refreshControls();
    VRTSearchTextFieldAndButtonView* searchTextFieldAndButtonView();
    QWidget* citySelectView();
    platform::Button* selectCityButton();

    void refreshControlTriggered();
    void loadMoreTriggered();
    // Puts an answer into the table: a first page replaces, others append the photos not listed.
    void reloadTableWithRecentPhotos(const std::optional<ZRRarUzudOvoSharedPhotoInfo::Photos>& photos,
                                     bool isFirstPage);
    // Takes a plain list, while the recent variant takes an optional and can therefore tell
    // std::nullopt from an empty list.
    void reloadTableWithSearchingPhotos(const ZRRarUzudOvoSharedPhotoInfo::Photos& photos, bool isFirstPage);
    void refreshCity();
    void selectCityBtnAction();
    // The city page's choice.
    Q_INVOKABLE void selectCity(const ZRCityInfo& city);
    void setCitySelectorVisible(bool visible);

    // Search field.
    void searchButtonTouched(QWidget* sender, const QString& searchContent) override;
    void searchTextFieldEditingChanged(platform::TextField* textField) override;
    // Row buttons.
    void commentButtonAction(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo) override;
    void isCollectPhoto(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo) override;
    void isPraisePhoto(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo) override;
    // Table.
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    using PhotosHandler = std::function<void(const ZRRarUzudOvoSharedPhotoInfo::Photos& photos)>;
    // The handlers receive shared objects rather than records, so a photo already held elsewhere
    // under its guid arrives as that same object. The failure handler carries no reason.
    void requestRecent(const QString& page, PhotosHandler done, std::function<void()> failed);
    void requestSearch(const QString& page, PhotosHandler done, std::function<void()> failed);
    void showRows();
    void pushPhotoPage(const QString& className, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo);

    bool m_isSearch = false;
    QString m_searchContext;
    // Holding these pointers keeps the photos' shared objects alive, so a later answer naming the
    // same guid updates the object in place instead of making another.
    ZRRarUzudOvoSharedPhotoInfo::Photos m_rows;
    QPointer<platform::TableView> m_tableView;
    // As a member it is destroyed before the base class destructors run, and so before QObject
    // deletes the page's remaining children.
    std::unique_ptr<GWSingleArrayDataSource> m_arrayDataSource;
    QPointer<ZRRarUzudOvoRefreshControls> m_refreshControls;
    QPointer<VRTSearchTextFieldAndButtonView> m_searchView;
    QPointer<QWidget> m_citySelectView;
    QPointer<platform::Button> m_selectCityButton;
    QPointer<platform::ImageView> m_rightArrowImage;
};
