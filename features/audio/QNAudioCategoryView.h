#pragma once

#include "platform/Control.h"

#include <QLabel>

namespace platform {
class ImageView;
}

// A category tile: a square picture a third of its width wide, centred, over a 20-point name.
// The host fills both; the tile tagged 5 shows ". . ." instead of its picture, whatever the host
// set. It takes no touches until the host lets it (setTakesTouches); white, "#e2e2e2" while
// pressed.
class QNAudioCategoryView : public platform::Control {
    Q_OBJECT
public:
    explicit QNAudioCategoryView(QWidget* parent = nullptr);

    platform::ImageView* imageView() const { return m_imageView; }
    QLabel* label() const { return m_label; }
    void setTakesTouches(bool takes) { setAttribute(Qt::WA_TransparentForMouseEvents, !takes); }

protected:
    void layoutSubviews() override;

private:
    platform::ImageView* m_imageView;
    QLabel* m_label;
};
