#pragma once

#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentHost.h"
#include "features/community/QNCommentView.h"
#include "features/video/QNVideoDetailController.h"
#include "platform/PageViewController.h"

#include "platform/PageViewControllerDataSource.h"
#include "platform/PageViewControllerDelegate.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

// One programme on demand in two pages swiped sideways: the detail page and all its comments.
// The comment bar lies at the bottom (its count from "video/vod_detail"), the input panel rides
// the keyboard under the comment host's rules, the navigation bar is hidden on the detail page
// and shows share and favourite on the comments page. The favourite state ("video/isfavorite")
// stays in step with the detail page through "QNVideoPageViewController" and
// "QNVideoDetailViewController" ("1" collected, "0" not). Back from the detail page pauses the
// short-video player, pops the pager and stops the shared movie player. Without a programme id
// the pager asks nothing.
class QNVideoPageViewController : public platform::ViewController,
                                  public platform::PageViewControllerDataSource,
                                  public platform::PageViewControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(QString video_id READ video_id WRITE setVideo_id)
    Q_PROPERTY(QString video_name READ video_name WRITE setVideo_name)
    Q_PROPERTY(QString group_desp READ group_desp WRITE setGroup_desp)
    Q_PROPERTY(int commentCount READ commentCount WRITE setCommentCount)
public:
    static constexpr int BarsHeight = 64;
    static inline const QString Notification = QStringLiteral("QNVideoPageViewController");

    Q_INVOKABLE explicit QNVideoPageViewController(QObject* parent = nullptr);
    ~QNVideoPageViewController() override;

    QString video_id() const { return m_video_id; }
    void setVideo_id(const QString& videoId) { m_video_id = videoId; }
    QString video_name() const { return m_video_name; }
    void setVideo_name(const QString& videoName) { m_video_name = videoName; }
    QString group_desp() const { return m_group_desp; }
    void setGroup_desp(const QString& groupDesp) { m_group_desp = groupDesp; }
    int commentCount() const { return m_commentCount; }
    void setCommentCount(int count) { m_commentCount = count; }
    bool isFavorite() const { return m_isFavorite; }

    QList<platform::ViewController*> dataArrayVCS() const;
    QNVideoDetailController* detailPage() const { return m_detail; }
    QNAllCommentController* allCommentsPage() const { return m_allComments; }
    platform::PageViewController* pageViewController() const { return m_pageViewController; }
    QNCommentHost* commentHost() const { return m_commentHost; }
    QNCommentBarView* commBarView() const;
    QNCommentView* commentView() const;
    // The view under the pages, bar and panel: the whole page on the detail page, below the
    // bars on the comments page.
    QWidget* contentView() const { return m_contentView; }
    bool showsComments() const { return m_showsComments; }

    void loadCommentWithVideo_id();
    void isfavorite();
    void back();
    void collectionAction();
    void shareAction();
    void clickCommentBtnJumpToAllComment();

    platform::ViewController* viewControllerBeforeViewController(platform::PageViewController* pageViewController,
                                                                 platform::ViewController* viewController) override;
    platform::ViewController* viewControllerAfterViewController(platform::PageViewController* pageViewController,
                                                                platform::ViewController* viewController) override;
    void didFinishAnimating(platform::PageViewController* pageViewController, bool finished,
                            const QList<platform::ViewController*>& previousViewControllers, bool completed) override;

protected:
    void viewDidLoad() override;

private:
    // Navigation bar, title, content and bar places for the page shown.
    void showPage(bool comments);
    void setCollected(bool collected);

    QString m_video_id;
    QString m_video_name;
    QString m_group_desp;
    int m_commentCount = 0;
    bool m_isFavorite = false;
    bool m_showsComments = false;
    QPointer<QNVideoDetailController> m_detail;
    QPointer<QNAllCommentController> m_allComments;
    QPointer<platform::PageViewController> m_pageViewController;
    QPointer<QNCommentHost> m_commentHost;
    QPointer<QWidget> m_contentView;
};
