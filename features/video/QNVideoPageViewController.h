#pragma once

#include "features/community/QNAllCommentController.h"
#include "features/video/QNCommentPagerController.h"
#include "features/video/QNVideoDetailController.h"

// One programme on demand in two pages swiped sideways: the detail page and all its comments.
// The comment bar's count comes from "video/vod_detail". The favourite state
// ("video/isfavorite") stays in step with the detail page through "QNVideoPageViewController" and
// "QNVideoDetailViewController" ("1" collected, "0" not). Without a programme id the pager asks
// nothing.
class QNVideoPageViewController : public QNCommentPagerController {
    Q_OBJECT
    Q_PROPERTY(QString video_id READ video_id WRITE setVideo_id)
    Q_PROPERTY(QString video_name READ video_name WRITE setVideo_name)
    Q_PROPERTY(QString group_desp READ group_desp WRITE setGroup_desp)
    Q_PROPERTY(int commentCount READ commentCount WRITE setCommentCount)
public:
    static inline const QString Notification = QStringLiteral("QNVideoPageViewController");

    Q_INVOKABLE explicit QNVideoPageViewController(QObject* parent = nullptr);

    QString video_id() const { return m_video_id; }
    void setVideo_id(const QString& videoId) { m_video_id = videoId; }
    QString video_name() const { return m_video_name; }
    void setVideo_name(const QString& videoName) { m_video_name = videoName; }
    QString group_desp() const { return m_group_desp; }
    void setGroup_desp(const QString& groupDesp) { m_group_desp = groupDesp; }
    int commentCount() const { return m_commentCount; }
    void setCommentCount(int count) { m_commentCount = count; }

    QNVideoDetailController* detailPage() const { return static_cast<QNVideoDetailController*>(m_detailPage.data()); }
    QNAllCommentController* allCommentsPage() const { return m_allComments; }

    void loadCommentWithVideo_id();
    void isfavorite();
    void collectionAction() override;
    void shareAction() override;

protected:
    void viewDidLoad() override;
    QString detailTitle() const override;

private:
    void setCollected(bool collected);

    QString m_video_id;
    QString m_video_name;
    QString m_group_desp;
    int m_commentCount = 0;
};
