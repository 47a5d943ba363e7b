#pragma once

#include "platform/ImageView.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/View.h"
#include "services/station/QNAudio.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <optional>

// The earlier radio dial view: the station's name, the item's frequency and title (fixed texts
// without an item) over the dial's background, a pointer a finger drags sideways and that snaps
// back inside on release, and one row of scale marks 37.5 wide at a 47.5 pitch along the bottom.
// Every layout pass sets its texts and frames again (the pointer back at 30) and rebuilds the
// marks. The pointer is tied to no channel.
class QNAudioPlayerWidget : public platform::View {
    Q_OBJECT
public:
    static inline const QString FixedFrequency = QStringLiteral("FM 93.7");
    static inline const QString FixedProgramme = QStringLiteral("栖川早新闻");

    explicit QNAudioPlayerWidget(QWidget* parent = nullptr);

    std::optional<QNAudio> audio() const { return m_audio; }
    void setAudio(std::optional<QNAudio> audio);

    platform::ImageView* imageView() const { return m_imageView; }
    QLabel* channelNameLabel() const { return m_channelNameLabel; }
    QLabel* fmLabel() const { return m_fmLabel; }
    QLabel* audioNameLabel() const { return m_audioNameLabel; }
    QLabel* audioSoundLabel() const { return m_audioSoundLabel; }
    platform::ImageView* pointerImageView() const { return m_pointerImageView; }
    QList<platform::ImageView*> scaleMarks() const;

    void setupData();
    void setupFrame();
    // A drag of the pointer: where the finger is, in the view, at each state.
    void panAction(platform::PanGestureRecognizer::State state, const QPointF& location);

protected:
    void layoutSubviews() override;

private:
    std::optional<QNAudio> m_audio;
    platform::ImageView* m_imageView;
    QLabel* m_channelNameLabel;
    QLabel* m_fmLabel;
    QLabel* m_audioNameLabel;
    QLabel* m_audioSoundLabel;
    platform::ImageView* m_pointerImageView;
    QList<QPointer<platform::ImageView>> m_marks;
    QPointF m_panLocation;
};
