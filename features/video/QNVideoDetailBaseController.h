#pragma once

#include "base/QNFavouriteState.h"
#include "features/community/QNCommentCellDelegate.h"
#include "features/community/QNCommentFrames.h"
#include "features/radio/QNVideoCouponView.h"
#include "features/video/QNVideoDetailCellDelegate.h"
#include "features/video/QNVideoDetailFullControllerDelegate.h"
#include "features/video/QNVideoDetailHeaderViewDelegate.h"
#include "features/video/QNVideoDetailPlayViewDelegate.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNVideoDetailModel.h"

#include <QList>
#include <QPointer>
#include <memory>

// What the detail pages of a programme on demand share, whatever they play through: the record
// from "video/vod_detail" (category = the group's description, the episode picker's layout; a
// series starts at episode 1), the table of the detail cell and the five hot comments under
// "热门评论", the play report, the favourite state and its change ("QNVideoDetailViewController"
// in, "QNVideoPageViewController" out), the share, the like, the coupon tip and the coupon page,
// comment praise and report (their answers' "ret" read), and the full-screen pages. Whether
// favourite, share and the comment answers need a user is the page's choice.
class QNVideoDetailBaseController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public QNVideoDetailCellDelegate,
                                    public QNCommentCellDelegate,
                                    public QNVideoDetailPlayViewDelegate,
                                    public QNVideoDetailFullControllerDelegate,
                                    public QNVideoDetailHeaderViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString video_id READ video_id WRITE setVideo_id)
    Q_PROPERTY(QString group_desp READ group_desp WRITE setGroup_desp)
public:
    static inline const QString Notification = QStringLiteral("QNVideoDetailViewController");

    ~QNVideoDetailBaseController() override;

    QString video_id() const { return m_video_id; }
    void setVideo_id(const QString& videoId) { m_video_id = videoId; }
    QString group_desp() const { return m_group_desp; }
    void setGroup_desp(const QString& groupDesp) { m_group_desp = groupDesp; }
    std::shared_ptr<QNVideoDetailModel> model() const { return m_model; }
    QList<std::shared_ptr<QNCommentFrames>> commentFrames() const { return m_commentFrames; }
    platform::TableView* tableView() const { return m_tableView; }
    bool isfavorite() const { return m_favourite.isOn(); }
    QNVideoCouponView* couponView() const { return m_couponView; }

    void reloadDataSource();
    void reloadDataSourceComment();
    void playCount();
    // The favourite state (not asked for without a user when the page needs one).
    void isfavoriteRequest();
    // The top bar or the player view: 0 back, 1 favourite, 2 share.
    void topBarAction(int tag);
    // The coupon tip's tap.
    void clickedCoupon();

    bool videoDetailCell(QNVideoDetailCell* cell) override;
    bool videoDetailCellPraise(QNVideoDetailCell* cell) override;
    bool videoDetailCellJi(QNVideoDetailCell* cell) override;
    bool videoDetailCellCoupon(QNVideoDetailCell* cell, const QPointF& windowPoint) override;
    void praiseSuccessCommentId(const QString& commentId) override;
    void reportSuccess(const QString& reason, const QString& commentId) override;
    bool videoDetailPlayView(int tag) override;
    bool videoDetailPlayViewFull(QNVideoDetailPlayView* view) override;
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
    // needsLogin: favourite, share, the favourite state and comment answers only with a user.
    QNVideoDetailBaseController(bool needsLogin, QObject* parent);
    // The table at frame (no separators, clear, no vertical bounce).
    void addTableView(const QRect& frame);
    // The user's change (or the other page's, passed on).
    void setFavorite(bool favorite);
    void setNavigationBarHidden(bool hidden);

    // What the page plays and where: the record's first address, a picked or next episode.
    virtual void playAddress(const QString& address) = 0;
    virtual void playEpisode(const QString& address) { playAddress(address); }
    virtual void modelLoaded() {}
    // The favourite button whose picture follows the state.
    virtual platform::Button* favouriteButton() const = 0;
    virtual void goBack() = 0;

private:
    void showFavorite(bool favorite);

    bool m_needsLogin;
    QString m_video_id;
    QString m_group_desp;
    std::shared_ptr<QNVideoDetailModel> m_model;
    QList<std::shared_ptr<QNCommentFrames>> m_commentFrames;
    QPointer<platform::TableView> m_tableView;
    QPointer<QNVideoCouponView> m_couponView;
    QNFavouriteState m_favourite;
};
