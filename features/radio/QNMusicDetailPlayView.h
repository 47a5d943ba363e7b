#pragma once

#include "features/radio/QNMusicDetailPlayTopDelegate.h"
#include "features/radio/QNMusicDetailPlayViewDelegate.h"
#include "platform/View.h"
#include "platform/WeakDelegate.h"

class QNMusicDetailPlayBottom;
class QNMusicDetailPlayTop;

namespace platform {
class ActivityIndicatorView;
class ImageView;
} // namespace platform

// The header of the on-demand detail page: the programme's picture (fitted; a tap pauses or
// plays the shared player) under a spinner that turns until any movie player's load state
// changes, with the 44-point top bar above and the bottom bar below. The top bar's taps reach
// the delegate.
class QNMusicDetailPlayView : public platform::View, public QNMusicDetailPlayTopDelegate {
    Q_OBJECT
public:
    explicit QNMusicDetailPlayView(QWidget* parent = nullptr);

    platform::ImageView* backgroundView() const { return m_backgroundView; }
    platform::ActivityIndicatorView* loading() const { return m_loading; }
    QNMusicDetailPlayTop* topView() const { return m_topView; }
    QNMusicDetailPlayBottom* bottomView() const { return m_bottomView; }

    QNMusicDetailPlayViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNMusicDetailPlayViewDelegate* delegate) { m_delegate.set(delegate); }

    void tapAction();
    void musicDetailPlayTop(int tag) override;

protected:
    void layoutSubviews() override;

private:
    platform::ImageView* m_backgroundView;
    platform::ActivityIndicatorView* m_loading;
    QNMusicDetailPlayTop* m_topView;
    QNMusicDetailPlayBottom* m_bottomView;
    platform::WeakDelegate<QNMusicDetailPlayViewDelegate> m_delegate;
};
