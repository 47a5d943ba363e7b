#pragma once

#include "base/ZRAppBaseViewController.h"
#include "features/photos/RarUzudOvoCommentDeleteButtonDelegate.h"
#include "features/photos/ZRCommentTextViewAndButtonViewDelegate.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/TableView.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRRarUzudOvoPhotoCommentInfo.h"

#include <QPointer>
#include <functional>
#include <memory>

class GWSingleArrayDataSource;
class PRRefreshControl;
class ZRCommentTextViewAndButtonView;
class ZREmptyDataShowView;

namespace platform {
class Notification;
}

// The comments of one shared photo, 15 a page as the server orders them, with pull-down refresh
// and load-more, an input bar at the foot that follows the keyboard, and deletion of the user's
// own comments once the server agrees. A photo without comments shows the empty view and the bar.
class ZRRarUzudOvoPhotoCommentListViewController : public ZRAppBaseViewController,
                                                   public platform::TableViewDelegate,
                                                   public RarUzudOvoCommentDeleteButtonDelegate,
                                                   public ZRCommentTextViewAndButtonViewDelegate {
    Q_OBJECT
    Q_PROPERTY(ZRRarUzudOvoSharedPhotoInfo::Pointer photoInfo READ photoInfo WRITE setPhotoInfo)
public:
    static inline const QString PageSize = QStringLiteral("15");
    static inline const QString LoadFailedTip = QStringLiteral("数据加载失败，请查看网络");
    static inline const QString PostedTip = QStringLiteral("评论发表成功");
    static inline const QString DeletedTip = QStringLiteral("评论删除成功");
    static inline const QString DeleteFailedTip = QStringLiteral("删除失败");

    Q_INVOKABLE explicit ZRRarUzudOvoPhotoCommentListViewController(QObject* parent = nullptr);
    ~ZRRarUzudOvoPhotoCommentListViewController() override;
    static ZRRarUzudOvoPhotoCommentListViewController* initPhotoCommentWithPhotoInfo(
        const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo);

    ZRRarUzudOvoSharedPhotoInfo::Pointer photoInfo() const { return m_photoInfo; }
    void setPhotoInfo(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo) { m_photoInfo = photoInfo; }
    const QList<ZRRarUzudOvoPhotoCommentInfo>& commentList() const { return m_commentList; }
    // The pages of comments received since the last first page; load-more asks for the next.
    int loadedPages() const { return m_loadedPages; }

    platform::TableView* commentTableView();
    ZRCommentTextViewAndButtonView* commentTextFieldAndButtonView();
    PRRefreshControl* pullDownRefreshControl();
    PRRefreshControl* loadMoreRefreshControl();
    ZREmptyDataShowView* commentEmptyShowView();
    bool hasCommentTable() const { return m_commentTableView; }

    void refreshControlTriggered();
    void loadMoreTriggered();
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);

    // The bar's send: a text that is empty once trimmed, or the prompt, is not sent.
    void commitButtonTouched(platform::Button* button, platform::TextView* textView) override;
    void deleteButtonActionWithCommentInfo(const ZRRarUzudOvoPhotoCommentInfo& commentInfo) override;

    // Table.
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using CommentsHandler = std::function<void(const QList<ZRRarUzudOvoPhotoCommentInfo>& comments)>;
    void requestComments(int page, CommentsHandler done, std::function<void()> failed);
    void showEmptyView();
    void reloadComments();

    ZRRarUzudOvoSharedPhotoInfo::Pointer m_photoInfo;
    QList<ZRRarUzudOvoPhotoCommentInfo> m_commentList;
    int m_loadedPages = 0;
    QPointer<platform::TableView> m_commentTableView;
    std::unique_ptr<GWSingleArrayDataSource> m_arrayDataSource;
    QPointer<ZRCommentTextViewAndButtonView> m_commentBar;
    QPointer<PRRefreshControl> m_pullDown;
    QPointer<PRRefreshControl> m_loadMore;
    QPointer<ZREmptyDataShowView> m_emptyView;
};
