#pragma once

#include "platform/Button.h"

// The earlier big play button: its image stands in its bounds less 30 points on every side.
class QNAudioPlayerDetailButton : public platform::Button {
    Q_OBJECT
public:
    using platform::Button::Button;

    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
};
