#pragma once

#include "features/video/QNVidelShortTextViewDelegate.h"
#include "platform/Control.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNVidelShortModel.h"

#include <QLabel>
#include <memory>

namespace platform {
class Button;
}

// The caption strip of a home-page short-video tile, black at 60 %: the title, and under it the
// duration, the play count with its icon, and the praise count with its button. Each layout
// pass takes the texts from the record. The praise button grows and shrinks back, turns
// selected, raises the record's praise count by one and tells the delegate (the tile).
class QNVidelShortTextView : public platform::Control {
    Q_OBJECT
public:
    explicit QNVidelShortTextView(QWidget* parent = nullptr);

    std::shared_ptr<QNVidelShortModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNVidelShortModel> data);
    QNVidelShortTextViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVidelShortTextViewDelegate* delegate) { m_delegate.set(delegate); }

    QWidget* line() const { return m_line; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* playCountLabel() const { return m_playCountLabel; }
    QLabel* praiseCountLabel() const { return m_praiseCountLabel; }
    platform::Button* playCountButton() const { return m_playCountButton; }
    platform::Button* praiseButton() const { return m_praiseButton; }

    void praiseAction(platform::Button* sender);
    // The praise look: the button grows to twice its size about its centre and back.
    static void bounce(QWidget* button);
    // A label's width for its text on one line (sized to fit).
    static double fittingWidth(const QLabel* label);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNVidelShortModel> m_data;
    platform::WeakDelegate<QNVidelShortTextViewDelegate> m_delegate;
    QWidget* m_line;
    QLabel* m_titleLabel;
    QLabel* m_timeLabel;
    QLabel* m_playCountLabel;
    QLabel* m_praiseCountLabel;
    platform::Button* m_playCountButton;
    platform::Button* m_praiseButton;
};
