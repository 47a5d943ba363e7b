#pragma once

#include "base/QNPageRequests.h"
#include "features/community/QNAllCommentHeaderView.h"
#include "features/community/QNCommentCellDelegate.h"
#include "features/community/QNCommentFrames.h"
#include "features/community/QNCommentHeaderView.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNCommunity.h"
#include "services/station/QNInvestigation.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

namespace platform {
class TableView;
}

// All comments of one station item, 20 at a time: an audio item, a video, a survey or a community
// report, whichever the host set first in that order (an empty identifier does not count), with
// praise and report from the rows. The first page loads through the pull-down refresh as soon as
// the view loads; each page replaces the rows (pull-down, reload) or is appended to them (load
// more) only when it arrives, so a failed request keeps what is shown. A page shorter than asked
// for ends the list under "已显示全部内容". reloadDataSource asks again, in one request, for
// every comment loaded so far, and that larger count stays the page size of the later load-more
// steps until the next pull-down.
class QNAllCommentController : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public QNCommentCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QString audio_id READ audio_id WRITE setAudio_id)
    Q_PROPERTY(QString video_id READ video_id WRITE setVideo_id)
    Q_PROPERTY(QString investigation_id READ investigation_id WRITE setInvestigation_id)
    Q_PROPERTY(QString communityIden READ communityIden WRITE setCommunityIden)
    Q_PROPERTY(QString detailTitle READ detailTitle WRITE setDetailTitle)
    Q_PROPERTY(QString detailSubTitle READ detailSubTitle WRITE setDetailSubTitle)
public:
    enum class Kind { Audio, Video, Investigation, Community };
    static constexpr int PageSize = 20;

    Q_INVOKABLE explicit QNAllCommentController(QObject* parent = nullptr);

    QString audio_id() const { return m_audio_id; }
    void setAudio_id(const QString& id) { m_audio_id = id; }
    QString video_id() const { return m_video_id; }
    void setVideo_id(const QString& id) { m_video_id = id; }
    QString investigation_id() const { return m_investigation_id; }
    void setInvestigation_id(const QString& id) { m_investigation_id = id; }
    std::optional<QNInvestigation> investiogation() const { return m_investiogation; }
    void setInvestiogation(const QNInvestigation& investigation) { m_investiogation = investigation; }
    std::optional<QNCommunity> community() const { return m_community; }
    void setCommunity(const QNCommunity& community) { m_community = community; }
    QString communityIden() const { return m_communityIden; }
    void setCommunityIden(const QString& iden) { m_communityIden = iden; }
    QString detailTitle() const { return m_detailTitle; }
    void setDetailTitle(const QString& title) { m_detailTitle = title; }
    QString detailSubTitle() const { return m_detailSubTitle; }
    void setDetailSubTitle(const QString& subTitle) { m_detailSubTitle = subTitle; }

    // The start of the last page shown; count() is the size of the next request.
    int start() const { return m_requests.start(); }
    int count() const { return m_count; }
    QList<std::shared_ptr<QNCommentFrames>> commentFrames() const { return m_commentFrames; }
    platform::TableView* tableView();
    QNAllCommentHeaderView* headerView() const { return m_headerView; }
    platform::RefreshHeader* refreshHeader() const { return m_refreshHeader; }
    platform::RefreshFooter* refreshFooter() const { return m_refreshFooter; }

    // The kind of item, decided now from the identifiers set.
    Kind kind() const;

    // Asks again for every comment loaded so far (start 0, count start + count).
    void reloadDataSource();

    void praiseSuccessCommentId(const QString& commentId) override;
    void reportSuccess(const QString& reason, const QString& commentId) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    void pullDown();
    void loadMore();
    void attachFooter();
    // Asks for `m_count` comments from `start`; their answer replaces the rows or follows them.
    void loadAllComments(int start, bool replace);
    void pageArrived(quint64 generation, int start, bool replace, const QList<QNComment>& comments);
    void pageFailed(quint64 generation);
    // The module of the kind's requests ("audio", "video", "investigation"; "community").
    QString module() const;
    QString itemId() const;

    QString m_audio_id;
    QString m_video_id;
    QString m_investigation_id;
    std::optional<QNInvestigation> m_investiogation;
    std::optional<QNCommunity> m_community;
    QString m_communityIden;
    QString m_detailTitle;
    QString m_detailSubTitle;
    int m_count = PageSize;
    QList<std::shared_ptr<QNCommentFrames>> m_commentFrames;
    // Where the rows stand; answers of requests replaced since are dropped.
    QNPageRequests m_requests{PageSize};
    QPointer<platform::TableView> m_tableView;
    QPointer<QNAllCommentHeaderView> m_headerView;
    QPointer<QNCommentHeaderView> m_sectionHeader;
    QPointer<platform::RefreshHeader> m_refreshHeader;
    QPointer<platform::RefreshFooter> m_refreshFooter;
};
