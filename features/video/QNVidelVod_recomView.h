#pragma once

#include "platform/Control.h"
#include "services/station/QNVidelVod_recomModel.h"

#include <QLabel>
#include <memory>

namespace platform {
class ImageView;
}

// The tile of one programme on demand: its picture and its name under it. White, "#e2e2e2"
// while pressed.
class QNVidelVod_recomView : public platform::Control {
    Q_OBJECT
public:
    explicit QNVidelVod_recomView(QWidget* parent = nullptr);

    std::shared_ptr<QNVidelVod_recomModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNVidelVod_recomModel> data);
    platform::ImageView* imageView() const { return m_imageView; }
    QLabel* label() const { return m_label; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNVidelVod_recomModel> m_data;
    platform::ImageView* m_imageView;
    QLabel* m_label;
};
