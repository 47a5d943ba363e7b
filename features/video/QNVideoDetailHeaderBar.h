#pragma once

#include "features/video/QNVideoDetailHeaderBarDelegate.h"
#include "platform/View.h"
#include "platform/WeakDelegate.h"

#include <QLabel>
#include <QProgressBar>

namespace platform {
class Button;
}

// The bar of the earlier inline player header, black at 30 %: play, a plain progress bar
// (0..1000), the time label and full screen; the two buttons tell the delegate.
class QNVideoDetailHeaderBar : public platform::View {
    Q_OBJECT
public:
    explicit QNVideoDetailHeaderBar(QWidget* parent = nullptr);

    platform::Button* playBtn() const { return m_playBtn; }
    platform::Button* fullBtn() const { return m_fullBtn; }
    QProgressBar* progressView() const { return m_progressView; }
    QLabel* label() const { return m_label; }
    QNVideoDetailHeaderBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVideoDetailHeaderBarDelegate* delegate) { m_delegate.set(delegate); }

protected:
    void layoutSubviews() override;

private:
    platform::Button* m_playBtn;
    platform::Button* m_fullBtn;
    QProgressBar* m_progressView;
    QLabel* m_label;
    platform::WeakDelegate<QNVideoDetailHeaderBarDelegate> m_delegate;
};
