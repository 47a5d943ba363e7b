#pragma once

#include "features/video/QNVideoDetailBaseController.h"
#include "features/video/QNVideoDetailPlayBarTopDelegate.h"
#include "features/video/QNVideoPagePlayer.h"
#include "platform/Timer.h"

#include <QPointer>
#include <memory>

// The first page of the on-demand pager, "视频播放": the programme in a 16:9 picture from a
// player of the page's own (the shared audio player stops when it loads) over the detail table.
// A one-second tick writes the position, the length and the play state into both bars while
// the player is ready, and hides the bars at the fifth tick after they were shown (not while
// the pointer rests on the picture). Favourite, share and comment answers need a user.
class QNVideoDetailController : public QNVideoDetailBaseController, public QNVideoDetailPlayBarTopDelegate {
    Q_OBJECT
public:
    static constexpr int TickMs = 1000;

    Q_INVOKABLE explicit QNVideoDetailController(QObject* parent = nullptr);
    ~QNVideoDetailController() override;

    QNVideoPagePlayer* pagePlayer() const { return m_pagePlayer; }
    int countTime() const { return m_countTime; }

    // The one-second tick.
    void playTime();

    bool videoDetailPlayBarTop(QNVideoDetailPlayBarTop* bar) override;
    platform::MoviePlayer* videoDetailCellPlayer(QNVideoDetailCell* cell) override;
    bool videoDetailFullController() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void playAddress(const QString& address) override;
    void playEpisode(const QString& address) override;
    platform::Button* favouriteButton() const override;
    void goBack() override;

private:
    QPointer<QNVideoPagePlayer> m_pagePlayer;
    std::shared_ptr<platform::Timer> m_timer;
    int m_countTime = 0;
};
