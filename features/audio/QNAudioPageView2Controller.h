#pragma once

#include "features/audio/QNMusicDetailController.h"
#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentHost.h"
#include "platform/Notification.h"
#include "platform/PageViewController.h"
#include "platform/PageViewControllerDataSource.h"
#include "platform/PageViewControllerDelegate.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

class QNCommentBarView;
class QNCommentView;

namespace platform {
class BarButtonItem;
}

// A recorded programme in two pages side by side: its detail page (QNMusicDetailController) and
// all its comments (QNAllCommentController), swiped sideways. The navigation bar is hidden
// exactly while the detail page shows; the title is the detail page's ("音频播放") there and "全部
// 评论" on the comments page. A comment bar sits at the bottom with the input panel waiting below
// the screen (the comment host raises it over the keyboard under a 0.5 black cover, back and
// share off meanwhile); a comment taken by the station adds one to the bar's count and reloads the
// comments. Share and favourite appear once the favourite state is known; the favourite mark is
// kept in step with the detail page by the notifications "QNAudioPageView2Controller" (heard) and
// "QNMusicDetailController" (posted). Back on the detail page pauses the inline short video and
// stops the video tool, never the audio. Without an audio id the page sends no request.
class QNAudioPageView2Controller : public platform::ViewController,
                                   public platform::PageViewControllerDataSource,
                                   public platform::PageViewControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(QString audio_id READ audio_id WRITE setAudio_id)
    Q_PROPERTY(QString group_desp READ group_desp WRITE setGroup_desp)
    Q_PROPERTY(QString audio_name READ audio_name WRITE setAudio_name)
    Q_PROPERTY(int commentCount READ commentCount WRITE setCommentCount)
public:
    static inline const QString FavouriteNotification = QStringLiteral("QNAudioPageView2Controller");
    static constexpr int BarsHeight = 64;

    Q_INVOKABLE explicit QNAudioPageView2Controller(QObject* parent = nullptr);
    ~QNAudioPageView2Controller() override;

    QString audio_id() const { return m_audio_id; }
    void setAudio_id(const QString& id) { m_audio_id = id; }
    QString group_desp() const { return m_group_desp; }
    void setGroup_desp(const QString& desp) { m_group_desp = desp; }
    QString audio_name() const { return m_audio_name; }
    void setAudio_name(const QString& name) { m_audio_name = name; }
    int commentCount() const { return m_commentCount; }
    void setCommentCount(int count) { m_commentCount = count; }

    bool isFavorite() const { return m_isFavorite; }
    QList<platform::ViewController*> dataArrayVCS() const;
    QNMusicDetailController* detailPage() const { return m_detail; }
    QNAllCommentController* allCommentPage() const { return m_allComments; }
    platform::PageViewController* pageViewController() const { return m_pageViewController; }
    QNCommentHost* commentHost() const { return m_commentHost; }
    QNCommentBarView* commBarView() const;
    QNCommentView* commentView() const;
    // The view that holds the pages, the bar and the panel: the whole view while the navigation bar
    // is hidden, the part below the bars while it shows.
    QWidget* contentView() const { return m_contentView; }
    // 0 on the detail page, 1 on the comments page.
    int currentIndex() const;

    void back();
    void collectionAction();
    void shareAction();
    void clickCommentBtnJumpToAllComment();
    void receiveNotification(const platform::Notification& notification);
    void loadCommentWithVideo_id();
    void isfavorite();

    platform::ViewController* viewControllerBeforeViewController(platform::PageViewController* pageViewController,
                                                                 platform::ViewController* viewController) override;
    platform::ViewController* viewControllerAfterViewController(platform::PageViewController* pageViewController,
                                                                platform::ViewController* viewController) override;
    void didFinishAnimating(platform::PageViewController* pageViewController, bool finished,
                            const QList<platform::ViewController*>& previousViewControllers, bool completed) override;

protected:
    void viewDidLoad() override;
    // The navigation bar shows for whatever page goes over the pager (login, coupon) and hides
    // again when the pager comes back on its detail page.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    // Shows a page of dataArrayVCS with the bars, the title and the bar's place that go with it.
    void showPage(int index, platform::PageViewController::NavigationDirection direction, bool animated);
    void pageShown(int index);
    void setRightItems(bool favourite);

    QString m_audio_id;
    QString m_group_desp;
    QString m_audio_name;
    int m_commentCount = 0;
    bool m_isFavorite = false;
    QPointer<QNMusicDetailController> m_detail;
    QPointer<QNAllCommentController> m_allComments;
    QPointer<platform::PageViewController> m_pageViewController;
    QPointer<QNCommentHost> m_commentHost;
    QPointer<QWidget> m_contentView;
};
