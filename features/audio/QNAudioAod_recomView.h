#pragma once

#include "platform/Control.h"
#include "services/station/QNAudioAod_recomModel.h"

#include <QLabel>
#include <memory>

namespace platform {
class ImageView;
}

// The tile of one recommended audio programme: its picture (rounded 10) over its name in the
// bottom 26 points. White, "#e2e2e2" while pressed.
class QNAudioAod_recomView : public platform::Control {
    Q_OBJECT
public:
    explicit QNAudioAod_recomView(QWidget* parent = nullptr);

    std::shared_ptr<QNAudioAod_recomModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNAudioAod_recomModel> data);
    platform::ImageView* imageView() const { return m_imageView; }
    QLabel* label() const { return m_label; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNAudioAod_recomModel> m_data;
    platform::ImageView* m_imageView;
    QLabel* m_label;
};
