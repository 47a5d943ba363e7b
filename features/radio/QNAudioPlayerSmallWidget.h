#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/View.h"
#include "services/station/QNAudioLive_recomModel.h"

#include <QPointer>
#include <QRectF>
#include <optional>

namespace platform {
struct Notification;
} // namespace platform

// A 44-point bar across the screen that names one live channel (its host's model) and plays or
// stops it through the sound tool with a tap; a tap while the tool plays another channel stops
// it. It follows the play state that the live channel page and the dials post as
// "QNAudioPlayerSmallWidget2" and announces its own taps as "QNBasePlayButton". Its buttons are
// placed on 320, 375 and 414-point screens only.
class QNAudioPlayerSmallWidget : public platform::View {
    Q_OBJECT
public:
    static inline const QString PlayStateNotification = QStringLiteral("QNAudioPlayerSmallWidget2");
    // The name shown without a model.
    static inline const QString SampleTitle = QStringLiteral("栖川新闻广播 早间新闻");

    // Whatever the frame, the bar is (0, 0, screen width, 44).
    explicit QNAudioPlayerSmallWidget(const QRect& frame = {}, QWidget* parent = nullptr);
    ~QNAudioPlayerSmallWidget() override;

    std::optional<QNAudioLive_recomModel> model() const { return m_model; }
    void setModel(const QNAudioLive_recomModel& model) { m_model = model; }
    // Shows the model now; returns the bar.
    QNAudioPlayerSmallWidget* headerView();

    bool isPaly() const { return m_isPaly; }
    platform::ImageView* imageView() const { return m_imageView; }
    platform::Button* audioNameBtn() const { return m_audioNameBtn; }
    platform::Button* playAndPauseBtn() const { return m_playAndPauseBtn; }
    // Where setupFrame put the indicator and the name, in points (none on other screens).
    std::optional<QRectF> indicatorFrame() const { return m_indicatorFrame; }
    std::optional<QRectF> nameFrame() const { return m_nameFrame; }

    void play();
    void receiveNotification(const platform::Notification& notification);

protected:
    void layoutSubviews() override;

private:
    void setupData();
    void setupFrame();

    bool m_isPaly = false;
    std::optional<QNAudioLive_recomModel> m_model;
    QPointer<platform::ImageView> m_imageView;
    QPointer<platform::Button> m_audioNameBtn;
    QPointer<platform::Button> m_playAndPauseBtn;
    std::optional<QRectF> m_indicatorFrame;
    std::optional<QRectF> m_nameFrame;
};
