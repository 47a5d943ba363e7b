#pragma once

#include "platform/Button.h"
#include "platform/WeakDelegate.h"
#include "services/platformserver/ZRCarWZInfo.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class WZInfoViewDelegate;

// The white section header of one violation: "违章时间：" with its time, "违章记分：" with its
// points and "处罚金额：" with its fine (an empty score is first set to "0" and an absent amount
// to 0 in the record itself), a toggle button at the right and a line at the bottom. It carries
// whether its entry is open and tells its delegate of a tap on the button.
class ZRCarViewTimeHeadView : public QWidget {
    Q_OBJECT
public:
    ZRCarViewTimeHeadView(const QRect& frame, ZRCarWZInfo& info, QWidget* parent = nullptr);

    bool open() const { return m_open; }
    void setOpen(bool open) { m_open = open; }
    WZInfoViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WZInfoViewDelegate* delegate) { m_delegate.set(delegate); }

    platform::Button* wzInfoButton() const { return m_wzInfoButton; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* scoreLabel() const { return m_scoreLabel; }
    QLabel* amountLabel() const { return m_amountLabel; }

private:
    bool m_open = false;
    platform::WeakDelegate<WZInfoViewDelegate> m_delegate;
    QPointer<platform::Button> m_wzInfoButton;
    QPointer<QLabel> m_timeLabel;
    QPointer<QLabel> m_scoreLabel;
    QPointer<QLabel> m_amountLabel;
};
