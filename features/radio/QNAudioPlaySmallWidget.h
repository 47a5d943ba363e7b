#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/View.h"

#include <QPointer>

// The earlier 44-point now-playing bar that mirrors the earlier radio dial: it learns the
// channel name ("QNAudioPlaySmallWidgetTitle") and the play state
// ("QNAudioPlaySmallWidgetTitlePlay", "1" or "0") from the dial's notifications, and a tap on
// it flips its own play state and posts "QNAudioPlayWidget" with the new one. It plays nothing.
class QNAudioPlaySmallWidget : public platform::View {
    Q_OBJECT
public:
    static inline const QString PlayWidgetNotification = QStringLiteral("QNAudioPlayWidget");
    static inline const QString TitleNotification = QStringLiteral("QNAudioPlaySmallWidgetTitle");
    static inline const QString TitlePlayNotification = QStringLiteral("QNAudioPlaySmallWidgetTitlePlay");

    // An empty frame becomes (0, 0, screen width, 44).
    explicit QNAudioPlaySmallWidget(const QRect& frame = {}, QWidget* parent = nullptr);

    platform::ImageView* imageView() const { return m_imageView; }
    platform::Button* audioNameBtn() const { return m_audioNameBtn; }
    platform::Button* playAndPauseBtn() const { return m_playAndPauseBtn; }
    bool isPlaying() const { return m_play; }

    // The tap: flips the play state and posts it.
    void play();

protected:
    void layoutSubviews() override;

private:
    void showPlaying(bool playing);

    QPointer<platform::ImageView> m_imageView;
    QPointer<platform::Button> m_audioNameBtn;
    QPointer<platform::Button> m_playAndPauseBtn;
    bool m_play = false;
};
