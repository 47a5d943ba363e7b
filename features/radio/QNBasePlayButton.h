#pragma once

#include "features/radio/QNBasePlayButtonDelegate.h"
#include "platform/Button.h"
#include "platform/WeakDelegate.h"

// A play/pause button that follows the "QNBasePlayButton" notification (object "1" playing,
// "0" not) of the earlier radio pages and dials. It starts with the small play images; on a
// notice, flag 1 chooses the big pair ("button_pause" / "button_play"), any other flag the small
// pair ("yinpingzhanting" / "yinpingbofang"), then the delegate hears the state.
class QNBasePlayButton : public platform::Button {
    Q_OBJECT
public:
    static inline const QString Notification = QStringLiteral("QNBasePlayButton");

    explicit QNBasePlayButton(const QRect& frame = {}, QWidget* parent = nullptr);

    int flag() const { return m_flag; }
    void setFlag(int flag) { m_flag = flag; }
    QNBasePlayButtonDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNBasePlayButtonDelegate* delegate) { m_delegate.set(delegate); }

    // The images name + "_normal" (normal) and name + "_pressed" (highlighted).
    static void setImagePair(platform::Button& button, const QString& name);

private:
    void playStateChanged(bool playing);

    int m_flag = 0;
    platform::WeakDelegate<QNBasePlayButtonDelegate> m_delegate;
};
