#pragma once

#include "features/audio/QNAudioVod_detaiCellDelegate.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNAudioVod_detaiModel.h"

#include <QPointer>
#include <memory>

namespace platform {
class Button;
class MoviePlayer;
} // namespace platform

// The programme cell of an on-demand detail page: one shared QNAudioVod_detaiModel in its
// details view (title, coupon button, "选集" for a series, group description, play and praise
// counts, description) or its episode view (title, coupon button, "详情", a strip of ten-episode
// segments and one button per episode). The view kind, the segment, the current episode and the
// praise live in the record, so they survive every layout and the reuse of cells. Every layout
// pass removes the content view's sub-views and builds them anew.
//
// This cell's episode buttons mark the record's current episode (ji) and a tap makes that
// episode current for the host; when the player the host hands it reaches the end of its media,
// the next episode becomes current. Its praise works with or without a login.
class QNAudioVod_detaiCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNAudioVod_detaiCell");
    // The look that differs between this cell and the detail page's QNMusicDetaiCell.
    enum class Kind { Vod, Music };

    explicit QNAudioVod_detaiCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                                  QWidget* parent = nullptr);

    // Builds the record's content into view (removing what it held), the target's actions on the
    // buttons (none without a target), and returns its height; nothing and 0 without a record or
    // for a view kind other than 0 and 1 (a single recording always shows its details).
    static double layoutSubviewsByData(const QNAudioVod_detaiModel* model, QWidget* view, QNAudioVod_detaiCell* target,
                                       double duration);
    // The height of that layout on a new empty view; 0 without a record.
    static double heightWithContent(const QNAudioVod_detaiModel* model);

    std::shared_ptr<QNAudioVod_detaiModel> model() const { return m_model; }
    // Keeps the record; lays nothing out by itself.
    void setModel(std::shared_ptr<QNAudioVod_detaiModel> model) { m_model = std::move(model); }
    QNAudioVod_detaiCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNAudioVod_detaiCellDelegate* delegate) { m_delegate.set(delegate); }
    // 0.3 after a segment tap, 0 after the other taps.
    double duration() const { return m_duration; }

    // The host's own player: when it ends its media while prepared, the next episode becomes
    // current (receiveNotificationMusic). Players of other pages are not heard.
    void setMoviePlayer(platform::MoviePlayer* player);
    void receiveNotificationMusic(platform::MoviePlayer* player);

    // A layout pass at the next turn of the event loop, however often asked for; or now.
    void setNeedsLayout();
    void layoutIfNeeded();

    void clickedCoupon(platform::Button* button);
    void clickedBtn(platform::Button* button);
    void clickedPraise(platform::Button* button);
    void clickedSegment(platform::Button* button);
    void clickedJi(platform::Button* button);

protected:
    static double layout(Kind kind, const QNAudioVod_detaiModel* model, QWidget* view, QNAudioVod_detaiCell* target,
                         double duration);
    virtual Kind kind() const { return Kind::Vod; }
    // Whether a praise tap counts now.
    virtual bool mayPraise() const { return true; }
    void layoutSubviews() override;
    bool delegateAnswers(QNAudioVod_detaiCellDelegate::Message message) const;

private:
    std::shared_ptr<QNAudioVod_detaiModel> m_model;
    platform::WeakDelegate<QNAudioVod_detaiCellDelegate> m_delegate;
    QPointer<platform::MoviePlayer> m_player;
    QMetaObject::Connection m_playerConnection;
    double m_duration = 0;
    bool m_layoutScheduled = false;
};
