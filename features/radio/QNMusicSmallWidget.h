#pragma once

#include <QColor>

#include "features/radio/QNMusicBaseButton.h"
#include "features/radio/QNMusicBaseLabel.h"
#include "platform/ImageView.h"
#include "platform/View.h"

#include <QPointer>

// The small now-playing bar (44 points high): the current channel's name and the play symbol
// over a background. Every layout pass removes and builds its sub-views again. A tap plays or
// pauses, or brings the player from on-demand mode back to live mode with the on-demand items
// as the live list.
class QNMusicSmallWidget : public platform::View {
    Q_OBJECT
public:
    // An empty frame becomes (0, 0, screen width, 44).
    explicit QNMusicSmallWidget(const QRect& frame = {}, QWidget* parent = nullptr);

    platform::ImageView* imageView() const { return m_imageView; }
    QNMusicBaseLabel* audioNameBtn() const { return m_audioNameBtn; }
    QNMusicBaseButton* playAndPauseBtn() const { return m_playAndPauseBtn; }

    void play();

    // The colour of a now-playing bar's channel name on the bars' light background.
    static QColor nameColor();
    // Where a now-playing bar puts its play symbol (imageWidth wide, at right - imageWidth -
    // margin, full height) and its name (from the left margin to the symbol) on the screens it
    // knows (320, 375, 414 points wide); false on any other screen.
    static bool buttonFrames(double right, double height, double imageWidth, QRect* play, QRect* name);
    // The same frames in points, unrounded.
    static bool buttonFrames(double right, double height, double imageWidth, QRectF* play, QRectF* name);

protected:
    void layoutSubviews() override;

private:
    void addSubView();
    void setupFrame();

    QPointer<platform::ImageView> m_imageView;
    QPointer<QNMusicBaseLabel> m_audioNameBtn;
    QPointer<QNMusicBaseButton> m_playAndPauseBtn;
};
