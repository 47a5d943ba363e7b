#pragma once

#include "features/audio/QNAudioPlayerDetailController.h"
#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentHost.h"
#include "platform/Button.h"
#include "platform/PageViewController.h"
#include "platform/PageViewControllerDataSource.h"
#include "platform/PageViewControllerDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNAudio.h"

#include <QList>
#include <QPointer>
#include <optional>

class QNCommentBarView;
class QNCommentView;

// The earlier audio detail container: the player detail page and an all-comments page side by
// side, swiped sideways, titled "音频播放" and "所有评论", with the comment bar at the bottom and
// the input panel raised over the keyboard by the comment host. Comments go to the survey paths
// ("investigation/detail" for the count, "investigation/send_comments") with the item's id as
// "video_id", as the station has them; without an id neither is asked. Favourite and share are
// not ready ("开发中").
class QNAudioPageViewController : public platform::ViewController,
                                  public platform::PageViewControllerDataSource,
                                  public platform::PageViewControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(QString audio_id READ audio_id WRITE setAudio_id)
    Q_PROPERTY(int commentCount READ commentCount WRITE setCommentCount)
public:
    Q_INVOKABLE explicit QNAudioPageViewController(QObject* parent = nullptr);
    ~QNAudioPageViewController() override;

    QString audio_id() const { return m_audio_id; }
    void setAudio_id(const QString& id) { m_audio_id = id; }
    int commentCount() const { return m_commentCount; }
    void setCommentCount(int count) { m_commentCount = count; }
    std::optional<QNAudio> audioModel() const { return m_audioModel; }
    void setAudioModel(std::optional<QNAudio> audio) { m_audioModel = std::move(audio); }
    // The optional count button that also shows the loaded count.
    void setCommBtn(platform::Button* button) { m_commBtn = button; }

    QList<platform::ViewController*> dataArrayVCS() const;
    QNAudioPlayerDetailController* detailPage() const { return m_detail; }
    QNAllCommentController* allCommentPage() const { return m_allComments; }
    platform::PageViewController* pageViewController() const { return m_pageViewController; }
    QNCommentHost* commentHost() const { return m_commentHost; }
    QNCommentBarView* commBarView() const;
    QNCommentView* commentView() const;
    // 0 on the player detail page, 1 on the comments page.
    int currentIndex() const;

    void back();
    void collectionAction();
    void shareAction();
    void clickCommentBtnJumpToAllComment();
    void loadCommentWithVideo_id();

    platform::ViewController* viewControllerBeforeViewController(platform::PageViewController* pageViewController,
                                                                 platform::ViewController* viewController) override;
    platform::ViewController* viewControllerAfterViewController(platform::PageViewController* pageViewController,
                                                                platform::ViewController* viewController) override;
    void didFinishAnimating(platform::PageViewController* pageViewController, bool finished,
                            const QList<platform::ViewController*>& previousViewControllers, bool completed) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void showPage(int index, platform::PageViewController::NavigationDirection direction);

    QString m_audio_id;
    int m_commentCount = 0;
    std::optional<QNAudio> m_audioModel;
    QPointer<platform::Button> m_commBtn;
    QPointer<QNAudioPlayerDetailController> m_detail;
    QPointer<QNAllCommentController> m_allComments;
    QPointer<platform::PageViewController> m_pageViewController;
    QPointer<QNCommentHost> m_commentHost;
    QPointer<QWidget> m_contentView;
};
