#pragma once

#include "features/travel/QNTravelSceneFrames.h"

#include "platform/Button.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The card of a category row: picture, one-line title, the tag badge (only for a tag), one-line
// subtitle and the recommend corner (only for is_recommend 0); a reused card is refilled whole.
class QNTravelSceneCellView : public QWidget {
    Q_OBJECT
public:
    explicit QNTravelSceneCellView(QWidget* parent = nullptr);

    const QNTravelSceneFrames& travelSceneFrames() const { return m_frame; }
    void setTravelSceneFrames(const QNTravelSceneFrames& frame);
    void setPressed(bool pressed);
    void cellSelectHighLight() {}

    platform::ImageView* iconView() const { return m_iconView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    platform::Button* tagBtn() const { return m_tagBtn; }
    QLabel* subtitleLabel() const { return m_subtitleLabel; }
    platform::ImageView* is_recommendView() const { return m_is_recommendView; }

private:
    QNTravelSceneFrames m_frame;
    QPointer<platform::ImageView> m_iconView;
    QPointer<QLabel> m_titleLabel;
    QPointer<platform::Button> m_tagBtn;
    QPointer<QLabel> m_subtitleLabel;
    QPointer<platform::ImageView> m_is_recommendView;
};
