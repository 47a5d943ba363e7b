#pragma once

#include "features/video/QNVideoDetailHeaderBar.h"
#include "platform/ImageView.h"
#include "platform/Timer.h"

#include "features/video/QNVideoDetailHeaderBarDelegate.h"
#include "features/video/QNVideoDetailHeaderViewDelegate.h"
#include "platform/Control.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNVideoDetailModel.h"

#include <QPointer>
#include <memory>

// An earlier inline player header over the short-video player (QNVidelShortView's): idle (0)
// shows the still picture over the movie, playing (1) the movie, paused (2) the movie with its
// bar; a tap plays or pauses, the bar's play button plays, its full-screen button goes to the
// host, and the end of the player's media makes it idle again. Its bar shows the progress once
// a second while playing.
class QNVideoDetailHeaderView : public platform::Control, public QNVideoDetailHeaderBarDelegate {
    Q_OBJECT
public:
    enum State { Idle = 0, Playing = 1, Paused = 2 };

    explicit QNVideoDetailHeaderView(QWidget* parent = nullptr);
    ~QNVideoDetailHeaderView() override;

    std::shared_ptr<QNVideoDetailModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNVideoDetailModel> data);
    QNVideoDetailHeaderViewDelegate* VC() const { return m_VC.get(); }
    void setVC(QNVideoDetailHeaderViewDelegate* vc) { m_VC.set(vc); }
    int type() const { return m_type; }
    void setType(int type);
    platform::ImageView* imageView() const { return m_imageView; }
    QNVideoDetailHeaderBar* bar() const { return m_bar; }
    std::shared_ptr<platform::Timer> timer() const { return m_timer; }

    // The bar's length text: the player's duration, else the record's video_time.
    QString lengthText() const;
    void tick();

    bool videoDetailHeaderBarPlay() override;
    bool videoDetailHeaderBarFull() override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNVideoDetailModel> m_data;
    platform::WeakDelegate<QNVideoDetailHeaderViewDelegate> m_VC;
    int m_type = Idle;
    QPointer<platform::ImageView> m_imageView;
    QPointer<QNVideoDetailHeaderBar> m_bar;
    std::shared_ptr<platform::Timer> m_timer;
};
