#pragma once

#include "features/audio/QNMusicDetailController.h"
#include "features/community/QNAllCommentController.h"
#include "features/video/QNCommentPagerController.h"
#include "platform/Notification.h"

// A recorded programme in two pages side by side: its detail page (QNMusicDetailController) and
// all its comments (QNAllCommentController). The title is the detail page's ("音频播放") there and
// "全部评论" on the comments page; the bar stays at the screen's bottom. A comment taken by the
// station adds one to the bar's count and reloads the comments. Share and favourite appear once
// the favourite state is known; the favourite mark is kept in step with the detail page by the
// notifications "QNAudioPageView2Controller" (heard) and "QNMusicDetailController" (posted). Back
// never stops the audio. Without an audio id the page sends no request.
class QNAudioPageView2Controller : public QNCommentPagerController {
    Q_OBJECT
    Q_PROPERTY(QString audio_id READ audio_id WRITE setAudio_id)
    Q_PROPERTY(QString group_desp READ group_desp WRITE setGroup_desp)
    Q_PROPERTY(QString audio_name READ audio_name WRITE setAudio_name)
    Q_PROPERTY(int commentCount READ commentCount WRITE setCommentCount)
public:
    static inline const QString FavouriteNotification = QStringLiteral("QNAudioPageView2Controller");

    Q_INVOKABLE explicit QNAudioPageView2Controller(QObject* parent = nullptr);

    QString audio_id() const { return m_audio_id; }
    void setAudio_id(const QString& id) { m_audio_id = id; }
    QString group_desp() const { return m_group_desp; }
    void setGroup_desp(const QString& desp) { m_group_desp = desp; }
    QString audio_name() const { return m_audio_name; }
    void setAudio_name(const QString& name) { m_audio_name = name; }
    int commentCount() const { return m_commentCount; }
    void setCommentCount(int count) { m_commentCount = count; }

    QNMusicDetailController* detailPage() const { return static_cast<QNMusicDetailController*>(m_detailPage.data()); }
    QNAllCommentController* allCommentPage() const { return m_allComments; }
    // 0 on the detail page, 1 on the comments page.
    int currentIndex() const;

    void collectionAction() override;
    void shareAction() override;
    void receiveNotification(const platform::Notification& notification);
    void loadCommentWithVideo_id();
    void isfavorite();

protected:
    void viewDidLoad() override;
    // The navigation bar shows for whatever page goes over the pager (login, coupon) and hides
    // again when the pager comes back on its detail page.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    QString detailTitle() const override;
    int barBottom() override;

private:
    QString m_audio_id;
    QString m_group_desp;
    QString m_audio_name;
    int m_commentCount = 0;
};
