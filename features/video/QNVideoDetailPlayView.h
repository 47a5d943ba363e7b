#pragma once

#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayerView.h"

#include "features/video/QNVideoDetailPlayBarBottomDelegate.h"
#include "features/video/QNVideoDetailPlayBarTopDelegate.h"
#include "features/video/QNVideoDetailPlayViewDelegate.h"
#include "platform/Control.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNVideoDetailModel.h"

#include <QPointF>
#include <QPointer>
#include <memory>

// The picture area of a detail page over the shared movie player (QNVideoPlayTool): both
// portrait bars, bars toggled by a tap, the player's volume by a steep vertical drag (up 100
// points is the whole range), an optional still picture over the movie (audio items), and every
// bar action handed to the host. The view borrows the shared player's picture; whichever view
// took it last shows it. Each layout pass fills in the record's address when the player stands
// at 0 and resumes playback.
class QNVideoDetailPlayView : public platform::Control,
                              public QNVideoDetailPlayBarTopDelegate,
                              public QNVideoDetailPlayBarBottomDelegate {
    Q_OBJECT
public:
    explicit QNVideoDetailPlayView(QWidget* parent = nullptr);
    ~QNVideoDetailPlayView() override;

    QNVideoDetailPlayBarTop* barTop() const { return m_barTop; }
    QNVideoDetailPlayBarBottom* barBottom() const { return m_barBottom; }
    platform::ActivityIndicatorView* loading() const { return m_loading; }
    platform::ImageView* IV() const { return m_IV; }
    bool isAudio() const { return m_isAudio; }
    void setIsAudio(bool isAudio);
    // 1: a live channel (no favourite button).
    int type() const { return m_type; }
    void setType(int type);
    std::shared_ptr<QNVideoDetailModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNVideoDetailModel> data) { m_data = std::move(data); }
    QNVideoDetailPlayViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVideoDetailPlayViewDelegate* delegate) { m_delegate.set(delegate); }
    // Bars hidden by a tap.
    bool isSelected() const { return m_selected; }
    bool isDrag() const { return m_isDrag; }

    void playContentURL(const QString& url);
    // Takes the shared player's picture back, on top, bars above it (after the full-screen page).
    void play();
    void stop();
    void playMusic();
    void pauseMusic();
    void stopMusic();
    void playState(bool playing);
    void addSub();
    void delSub();

    // A drag step's change of the volume: the vertical step since current ÷ 100 (up is louder)
    // while the whole gesture from start is steeper than two to one, else 0.
    static double volumeChange(const QPointF& start, const QPointF& current, const QPointF& point);

    bool videoDetailPlayBarTop(QNVideoDetailPlayBarTop* bar) override;
    bool videoDetailPlayBarBottom(QNVideoDetailPlayBarBottom* bar) override;

protected:
    void layoutSubviews() override;

private:
    void tapped();
    void touchBegan(const QPointF& point);
    void touchMoved(const QPointF& point);
    // The shared player's picture in this view (a replaced player's picture goes).
    platform::MoviePlayerView* adoptPicture();
    void raiseBars();

    QPointer<QNVideoDetailPlayBarTop> m_barTop;
    QPointer<QNVideoDetailPlayBarBottom> m_barBottom;
    QPointer<platform::ActivityIndicatorView> m_loading;
    QPointer<platform::ImageView> m_IV;
    QPointer<platform::MoviePlayerView> m_picture;
    QPointF m_startPoint;
    QPointF m_currentPoint;
    bool m_isDrag = false;
    bool m_selected = false;
    bool m_isAudio = false;
    int m_type = 0;
    std::shared_ptr<QNVideoDetailModel> m_data;
    platform::WeakDelegate<QNVideoDetailPlayViewDelegate> m_delegate;
};
