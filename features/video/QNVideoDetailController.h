#pragma once

#include "features/video/QNVideoPagePlayer.h"
#include "platform/TableView.h"
#include "platform/Timer.h"

#include "features/community/QNCommentCellDelegate.h"
#include "features/community/QNCommentFrames.h"
#include "features/video/QNVideoDetailCellDelegate.h"
#include "features/video/QNVideoDetailFullControllerDelegate.h"
#include "features/video/QNVideoDetailHeaderViewDelegate.h"
#include "features/video/QNVideoDetailPlayBarTopDelegate.h"
#include "features/video/QNVideoDetailPlayViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNVideoDetailModel.h"

#include <QList>
#include <QPointer>
#include <memory>

// The first page of the on-demand pager, "视频播放": the programme in a 16:9 picture from a
// player of the page's own (the shared audio player stops when it loads), the detail cell
// (episodes, praise, coupon) and the five hot comments under "热门评论". A series plays its
// first episode and then the next ones as each ends. A one-second tick writes the position,
// the length and the play state into both bars while the player is ready, and hides the bars
// at the fifth tick after they were shown. Favourite and share need a user; the favourite
// state follows the pager through "QNVideoDetailViewController" and tells it through
// "QNVideoPageViewController". Answers for a page that has gone are dropped.
class QNVideoDetailController : public platform::ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public QNVideoDetailPlayBarTopDelegate,
                                public QNVideoDetailCellDelegate,
                                public QNCommentCellDelegate,
                                public QNVideoDetailPlayViewDelegate,
                                public QNVideoDetailFullControllerDelegate,
                                public QNVideoDetailHeaderViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString video_id READ video_id WRITE setVideo_id)
    Q_PROPERTY(QString group_desp READ group_desp WRITE setGroup_desp)
public:
    static constexpr int TickMs = 1000;
    static inline const QString Notification = QStringLiteral("QNVideoDetailViewController");

    Q_INVOKABLE explicit QNVideoDetailController(QObject* parent = nullptr);
    ~QNVideoDetailController() override;

    QString video_id() const { return m_video_id; }
    void setVideo_id(const QString& videoId) { m_video_id = videoId; }
    QString group_desp() const { return m_group_desp; }
    void setGroup_desp(const QString& groupDesp) { m_group_desp = groupDesp; }
    std::shared_ptr<QNVideoDetailModel> model() const { return m_model; }
    QList<std::shared_ptr<QNCommentFrames>> commentFrames() const { return m_commentFrames; }
    QNVideoPagePlayer* pagePlayer() const { return m_pagePlayer; }
    platform::TableView* tableView() const { return m_tableView; }
    bool isfavorite() const { return m_isfavorite; }
    int countTime() const { return m_countTime; }

    void reloadDataSource();
    void reloadDataSourceComment();
    void playCount();
    // The favourite state (only with a user).
    void isfavoriteRequest();
    // The one-second tick.
    void playTime();
    void clickedCoupon();

    bool videoDetailPlayBarTop(QNVideoDetailPlayBarTop* bar) override;
    bool videoDetailCell(QNVideoDetailCell* cell) override;
    bool videoDetailCellPraise(QNVideoDetailCell* cell) override;
    bool videoDetailCellJi(QNVideoDetailCell* cell) override;
    bool videoDetailCellCoupon(QNVideoDetailCell* cell, const QPointF& windowPoint) override;
    platform::MoviePlayer* videoDetailCellPlayer(QNVideoDetailCell* cell) override;
    void praiseSuccessCommentId(const QString& commentId) override;
    void reportSuccess(const QString& reason, const QString& commentId) override;
    bool videoDetailPlayViewFull(QNVideoDetailPlayView* view) override;
    bool videoDetailFullController() override;
    bool videoDetailHeaderViewFull() override;

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setNavigationBarHidden(bool hidden);
    void setFavorite(bool favorite);
    void play(const QString& address);

    QString m_video_id;
    QString m_group_desp;
    std::shared_ptr<QNVideoDetailModel> m_model;
    QList<std::shared_ptr<QNCommentFrames>> m_commentFrames;
    QPointer<QNVideoPagePlayer> m_pagePlayer;
    QPointer<platform::TableView> m_tableView;
    std::shared_ptr<platform::Timer> m_timer;
    bool m_isfavorite = false;
    int m_countTime = 0;
};
