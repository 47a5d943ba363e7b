#pragma once

#include "features/travel/QNTravelContentFrames.h"

#include "platform/AttributedLabel.h"
#include "platform/ImageView.h"

#include <QPointer>
#include <QWidget>

namespace platform {
class AttributedLabel;
class ImageView;
} // namespace platform

// The card of a strategy row: title, picture, subtitle and the recommend corner, filled from the
// item and placed from the layout object's rectangles.
class QNTravelContentCellView : public QWidget {
    Q_OBJECT
public:
    explicit QNTravelContentCellView(QWidget* parent = nullptr);

    const QNTravelContentFrames& travelContentFrame() const { return m_frame; }
    void setTravelContentFrame(const QNTravelContentFrames& frame);
    void setPressed(bool pressed);

    platform::AttributedLabel* titleLabel() const { return m_titleLabel; }
    platform::ImageView* iconView() const { return m_iconView; }
    platform::AttributedLabel* subtitleLabel() const { return m_subtitleLabel; }
    platform::ImageView* is_recommendView() const { return m_is_recommendView; }

private:
    QNTravelContentFrames m_frame;
    QPointer<platform::AttributedLabel> m_titleLabel;
    QPointer<platform::ImageView> m_iconView;
    QPointer<platform::AttributedLabel> m_subtitleLabel;
    QPointer<platform::ImageView> m_is_recommendView;
};
