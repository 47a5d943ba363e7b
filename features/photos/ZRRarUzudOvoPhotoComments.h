#pragma once

#include "features/photos/RarUzudOvoCommentDeleteButtonDelegate.h"
#include "features/photos/ZRCommentTextViewAndButtonViewDelegate.h"
#include "features/photos/ZRRarUzudOvoRefreshControls.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/TableView.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRRarUzudOvoPhotoCommentInfo.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class GWSingleArrayDataSource;
class ZRAppBaseViewController;
class ZRCommentTextViewAndButtonView;
class ZREmptyDataShowView;

namespace platform {
class Notification;
}

// The comments of one shared photo on a page: a table of comment rows, 15 a page as the server
// orders them, with pull-down refresh and load-more; an input bar at the foot of the screen that
// rides on the keyboard; deletion of the user's own comments once the server agrees. Until a
// comment is there to show, the empty view stands in the table's place; from then on the table
// stays. The comment list page and the photo detail page each hold one.
class ZRRarUzudOvoPhotoComments : public QObject,
                                  public platform::TableViewDelegate,
                                  public RarUzudOvoCommentDeleteButtonDelegate,
                                  public ZRCommentTextViewAndButtonViewDelegate {
    Q_OBJECT
public:
    static inline const QString PageSize = QStringLiteral("15");
    static inline const QString LoadFailedTip = QStringLiteral("数据加载失败，请查看网络");
    static inline const QString PostedTip = QStringLiteral("评论发表成功");
    static inline const QString DeletedTip = QStringLiteral("评论删除成功");
    static inline const QString DeleteFailedTip = QStringLiteral("删除失败");
    static inline const QString HeaderTitle = QStringLiteral("评论");

    // Where the page shows its comments and how.
    struct Look {
        QRect tableFrame;
        QString cellIdentifier;
        bool sectionHeader = false; // a "评论" header over the rows
        QImage emptyImage; // none when null
        float emptyTop = 0; // the empty view's first line (or image) from its top
    };

    // Watches the keyboard, and touches on the page's view, from now until it goes.
    ZRRarUzudOvoPhotoComments(ZRAppBaseViewController* page, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo,
                              const Look& look);
    ~ZRRarUzudOvoPhotoComments() override;

    const QList<ZRRarUzudOvoPhotoCommentInfo>& commentList() const { return m_commentList; }
    // The pages of comments received since the last first page; load-more asks for the next.
    int loadedPages() const { return m_loadedPages; }
    bool isTableShown() const { return m_commentTableView && !m_commentTableView->isHidden(); }

    platform::TableView* commentTableView();
    ZRCommentTextViewAndButtonView* commentTextFieldAndButtonView();
    PRRefreshControl* pullDownRefreshControl() { return refreshControls()->pullDownRefreshControl(); }
    PRRefreshControl* loadMoreRefreshControl() { return refreshControls()->loadMoreRefreshControl(); }
    ZRRarUzudOvoRefreshControls* refreshControls();
    ZREmptyDataShowView* commentEmptyShowView();

    // The first page; the empty view shows unless it has comments. Done is called either way.
    void loadFirstPage(std::function<void()> done = {});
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
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using CommentsHandler = std::function<void(const QList<ZRRarUzudOvoPhotoCommentInfo>& comments)>;
    void requestComments(int page, CommentsHandler done, std::function<void()> failed);
    void showEmptyView();
    void reloadComments();

    QPointer<ZRAppBaseViewController> m_page;
    ZRRarUzudOvoSharedPhotoInfo::Pointer m_photoInfo;
    Look m_look;
    QList<ZRRarUzudOvoPhotoCommentInfo> m_commentList;
    int m_loadedPages = 0;
    QPointer<platform::TableView> m_commentTableView;
    std::unique_ptr<GWSingleArrayDataSource> m_arrayDataSource;
    QPointer<ZRCommentTextViewAndButtonView> m_commentBar;
    QPointer<ZRRarUzudOvoRefreshControls> m_refreshControls;
    QPointer<ZREmptyDataShowView> m_emptyView;
};
