#pragma once

#include "base/QNFavouriteState.h"
#include "base/QNBaseViewController.h"
#include "features/audio/QNAudioVod_detaiCellDelegate.h"
#include "features/community/QNCommentCellDelegate.h"
#include "features/video/QNVideoDetailFullControllerDelegate.h"
#include "features/video/QNVideoDetailPlayViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNAudioVod_detaiModel.h"
#include "services/station/QNVideoDetailModel.h"

#include <QPointer>
#include <memory>

class QNCommentFrames;
class QNCommentHeaderView;
class QNVideoCouponView;
class QNVideoDetailPlayView;

namespace platform {
class TableView;
class Timer;
struct Notification;
} // namespace platform

// One recorded programme on a single page: the video detail player in its audio form on top,
// the programme cell (details or episodes) and up to five hot comments. It stops the shared
// audio player when it loads and plays through the video pages' movie player: a series from its
// first episode, anything else its own recording; a chosen episode plays at once. While it is on
// screen it answers the media keys' play and pause and writes the now-playing title, duration
// and elapsed time every second; when it has gone the shared player writes its own again. The
// favourite flips at once, with or without a login, and tells the two-page detail
// ("QNAudioPageView2Controller"); comment praise and report show the station's verdict.
class QNAudioDetailController : public QNBaseViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public QNVideoDetailPlayViewDelegate,
                                public QNVideoDetailFullControllerDelegate,
                                public QNAudioVod_detaiCellDelegate,
                                public QNCommentCellDelegate {
    Q_OBJECT
public:
    static inline const QString FavouriteNotification = QStringLiteral("QNAudioDetailController");
    static inline const QString PagerFavouriteNotification = QStringLiteral("QNAudioPageView2Controller");

    Q_INVOKABLE explicit QNAudioDetailController(QObject* parent = nullptr);
    ~QNAudioDetailController() override;

    QString audio_id() const { return m_audio_id; }
    void setAudio_id(const QString& audioId) { m_audio_id = audioId; }
    QString group_desp() const { return m_group_desp; }
    void setGroup_desp(const QString& groupDesp) { m_group_desp = groupDesp; }
    std::shared_ptr<QNAudioVod_detaiModel> model() const { return m_model; }
    bool isfavorite() const { return m_favourite.isOn(); }
    QList<std::shared_ptr<QNCommentFrames>> commentFrames() const { return m_commentFrames; }
    QNVideoDetailPlayView* headerView();
    platform::TableView* tableView();
    QNVideoCouponView* couponView() const { return m_couponView; }
    std::shared_ptr<platform::Timer> musicTimer() const { return m_musicTimer; }

    // The on-demand record as the video player view shows it.
    static std::shared_ptr<QNVideoDetailModel> convertBy(const QNAudioVod_detaiModel& model);

    void reloadDataSource();
    void reloadDataSourceComment();
    void requestFavorite();
    void playCount();
    void changeProgress();
    void receiveNotification(const platform::Notification& notification);
    void clickedCoupon();
    void videoDetailHeaderViewFull();
    void reloadDataSourceTest();
    void remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event) override;

    bool videoDetailPlayView(int tag) override;
    bool videoDetailPlayViewFull(QNVideoDetailPlayView* view) override;
    bool videoDetailFullController() override;

    bool answers(Message message) const override;
    void audioVod_detaiCell(QNAudioVod_detaiCell* cell) override;
    void audioVod_detaiCellPraise(QNAudioVod_detaiCell* cell) override;
    void audioVod_detaiCellCoupon(QNAudioVod_detaiCell* cell, const QPointF& touchInWindow) override;
    void audioVod_detaiCellJi(QNAudioVod_detaiCell* cell) override;

    void praiseSuccessCommentId(const QString& commentId) override;
    void reportSuccess(const QString& reason, const QString& commentId) override;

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
    void viewWillLayoutSubviews() override;
    void viewDidDisappear(bool animated) override;

private:
    void setFavouriteImage(bool favourite);
    void showModel();
    void editFavorite(bool add);

    QNFavouriteState m_favourite;
    std::shared_ptr<platform::Timer> m_musicTimer;
    QString m_audio_id;
    QString m_group_desp;
    std::shared_ptr<QNAudioVod_detaiModel> m_model;
    QPointer<QNVideoDetailPlayView> m_headerView;
    QPointer<platform::TableView> m_tableView;
    QList<std::shared_ptr<QNCommentFrames>> m_commentFrames;
    QPointer<QNCommentHeaderView> m_sectionHeader;
    QPointer<QNVideoCouponView> m_couponView;
};
