#pragma once

#include "platform/Control.h"
#include "platform/MoviePlayer.h"

#include "platform/ViewController.h"

#include <QPointF>
#include <QPointer>

// The full-screen page of the inline short-video player: the short-video player's picture fills
// the page once it has appeared, a steep vertical swipe sets that player's volume (up 100 points
// is the whole range) and a tap closes the page. The player goes on when the page closes.
class QNVideoFullViewController : public platform::ViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNVideoFullViewController(QObject* parent = nullptr);

    platform::MoviePlayer* moviePlayerController() const { return m_moviePlayerController; }
    platform::Control* touchArea() const { return m_touchArea; }
    void back();
    void touchBegan(const QPointF& point);
    void touchMoved(const QPointF& point);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    QPointer<platform::MoviePlayer> m_moviePlayerController;
    QPointer<platform::Control> m_touchArea;
    QPointF m_startPoint;
    QPointF m_currentPoint;
    bool m_moved = false;
};
