#pragma once

#include "features/traffic/ZRBroadcastLocationNavigationViewDelegate.h"
#include "features/traffic/ZRBroadcastPanelView.h"
#include "platform/WeakDelegate.h"

#include <QPointer>

class ZRBroadcastSwitchView;

namespace platform {
class Button;
}

// The road map's column of three buttons, 44 by 134 points: the read-out button (its image
// follows the master read-out switch), the location button and the navigation button. The
// read-out button shows or hides the read-out switch panel (type 0, made on first read, hidden,
// in the column's parent 8 points right of the column with their tops aligned) and then tells
// the delegate; the navigation button counts its two analytics events first.
class ZRBroadcastLocationNavigationView : public ZRBroadcastPanelView {
    Q_OBJECT
public:
    explicit ZRBroadcastLocationNavigationView(QWidget* parent = nullptr);
    ~ZRBroadcastLocationNavigationView() override;

    ZRBroadcastLocationNavigationViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ZRBroadcastLocationNavigationViewDelegate* delegate) { m_delegate.set(delegate); }

    platform::Button* broadcastButton() const { return m_broadcastButton; }
    platform::Button* locationButton() const { return m_locationButton; }
    platform::Button* navigationButton() const { return m_navigationButton; }

    ZRBroadcastSwitchView* broadcastSwitchView();
    bool hasBroadcastSwitchView() const { return !m_switchView.isNull(); }
    void showBroadcastSwitchView();
    void hideBroadcastSwitchView();

    void voiceButtonTouched();
    void locationButtonTouched();
    void navigationButtouTouched();

    void addAppDataObservers();
    void removeAppDataObservers();

    QSize sizeHint() const override { return QSize(44, 134); }

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void placeSwitchView();
    void showVoiceState(bool enabled);

    platform::WeakDelegate<ZRBroadcastLocationNavigationViewDelegate> m_delegate;
    platform::Button* m_broadcastButton = nullptr;
    platform::Button* m_locationButton = nullptr;
    platform::Button* m_navigationButton = nullptr;
    QPointer<ZRBroadcastSwitchView> m_switchView;
    QMetaObject::Connection m_observation;
};
