#pragma once

#include "base/QNButton.h"
#include "features/community/QNReportAlertViewDelegate.h"
#include "platform/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// The 275 × 250 dialog in which the user picks why a comment is reported: a "举报" title bar, four
// reasons of which one at a time is chosen (a choice is replaced, never undone), and "取消" (tag
// 0) and "确定" (tag 1), which report their tag and the chosen reason to the observer on touch-down.
class QNReportAlertView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 275;
    static constexpr int Height = 250;

    explicit QNReportAlertView(QWidget* parent = nullptr);

    QNReportAlertViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNReportAlertViewDelegate* delegate) { m_delegate.set(delegate); }

    // The reason rows, in order.
    QList<QNButton*> reasonButtons() const { return m_reasons; }
    QNButton* selectedBtn() const { return m_selectedBtn; }
    platform::Button* cancelButton() const { return m_cancel; }
    platform::Button* confirmButton() const { return m_confirm; }

    static QStringList reasons();

    void selectReason(QNButton* row);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Button* addActionButton(const QString& title, int tag, const QRect& frame);

    platform::WeakDelegate<QNReportAlertViewDelegate> m_delegate;
    QList<QNButton*> m_reasons;
    QPointer<QNButton> m_selectedBtn;
    QPointer<platform::Button> m_cancel;
    QPointer<platform::Button> m_confirm;
};
