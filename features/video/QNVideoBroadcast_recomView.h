#pragma once

#include "platform/Control.h"
#include "services/station/QNVideoBroadcast_recomModel.h"

#include <QLabel>
#include <memory>

namespace platform {
class ImageView;
}

// The tile of one live channel: its picture (the application's "zhibo" for the tile at index
// 0, which opens the whole channel list), a coupon badge in the corner while the record has
// one, the programme and the channel name. White, "#e2e2e2" while pressed.
class QNVideoBroadcast_recomView : public platform::Control {
    Q_OBJECT
public:
    explicit QNVideoBroadcast_recomView(QWidget* parent = nullptr);

    std::shared_ptr<QNVideoBroadcast_recomModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNVideoBroadcast_recomModel> data);
    platform::ImageView* imageView() const { return m_imageView; }
    platform::ImageView* badgeView() const { return m_badgeView; }
    QLabel* label() const { return m_label; }
    QLabel* label2() const { return m_label2; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNVideoBroadcast_recomModel> m_data;
    platform::ImageView* m_imageView;
    platform::ImageView* m_badgeView;
    QLabel* m_label;
    QLabel* m_label2;
};
