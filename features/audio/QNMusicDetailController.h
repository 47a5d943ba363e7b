#pragma once

#include "base/QNFavouriteState.h"
#include "features/audio/QNAudioVod_detaiCellDelegate.h"
#include "features/community/QNCommentCellDelegate.h"
#include "features/community/QNCommentFrames.h"
#include "features/radio/QNMusicDetailPlayView.h"
#include "features/radio/QNMusicDetailPlayViewDelegate.h"
#include "features/radio/QNVideoCouponView.h"
#include "platform/Notification.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNAudioVod_detaiModel.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace platform {
class TableView;
}

// The detail page of one recorded programme, the first page of QNAudioPageView2Controller: the
// header (picture, player bars) 20 points from the top and 0.625 × the screen width high, above a
// table of the programme cell and the hot comments that ends 44 points above the bottom for the
// pager's comment bar. It loads the programme ("audio/vod_detail") and hands it to the shared
// audio player: the programme the player already plays on demand stays as it is; any other
// replaces the player's on-demand list (a series one entry per episode, playing the first; a
// series without episodes nothing; anything else its own recording). It keeps the favourite mark
// in step with the pager by the notifications "QNMusicDetailController" (heard) and
// "QNAudioPageView2Controller" (posted), and leaves the programme playing when it closes.
class QNMusicDetailController : public platform::ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public QNCommentCellDelegate,
                                public QNMusicDetailPlayViewDelegate,
                                public QNAudioVod_detaiCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QString audio_id READ audio_id WRITE setAudio_id)
    Q_PROPERTY(QString group_desp READ group_desp WRITE setGroup_desp)
public:
    static inline const QString Title = QStringLiteral("音频播放");
    static inline const QString FavouriteNotification = QStringLiteral("QNMusicDetailController");

    Q_INVOKABLE explicit QNMusicDetailController(QObject* parent = nullptr);
    ~QNMusicDetailController() override;

    QString audio_id() const { return m_audio_id; }
    void setAudio_id(const QString& id) { m_audio_id = id; }
    QString group_desp() const { return m_group_desp; }
    void setGroup_desp(const QString& desp) { m_group_desp = desp; }
    std::shared_ptr<QNAudioVod_detaiModel> model() const { return m_model; }
    QList<std::shared_ptr<QNCommentFrames>> commentFrames() const { return m_commentFrames; }
    bool isFavorite() const { return m_favourite.isOn(); }
    QNMusicDetailPlayView* headerView();
    platform::TableView* tableView();

    // The shared player takes the programme over (or is left alone when it already plays it on
    // demand); returns true when it was left alone. A series with episodes gets ji 1.
    static bool handOverToPlayer(QNAudioVod_detaiModel& model);

    void reloadDataSource();
    void reloadDataSourceComment();
    void playCount();
    void isfavorite();
    void receiveNotification(const platform::Notification& notification);
    void clickedCoupon(QNVideoCouponView* tip);

    // QNMusicDetailPlayViewDelegate: 0 back, 1 favourite, 2 share.
    void musicDetailPlayView(int tag) override;

    // The programme cell.
    bool answers(Message message) const override;
    void audioVod_detaiCell(QNAudioVod_detaiCell* cell) override;
    void audioVod_detaiCellPraise(QNAudioVod_detaiCell* cell) override;
    void audioVod_detaiCellCoupon(QNAudioVod_detaiCell* cell, const QPointF& touchInWindow) override;

    // The comment rows.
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
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    void setFavoriteImage(bool favourite);
    void loaded(const QJsonObject& data);

    QString m_audio_id;
    QString m_group_desp;
    std::shared_ptr<QNAudioVod_detaiModel> m_model;
    QList<std::shared_ptr<QNCommentFrames>> m_commentFrames;
    QPointer<QNMusicDetailPlayView> m_headerView;
    QPointer<platform::TableView> m_tableView;
    QPointer<QWidget> m_commentHeader;
    QPointer<QNVideoCouponView> m_couponView;
    QNFavouriteState m_favourite;
};
