#pragma once

#include "base/QNBImageView.h"

#include <QPointer>

// One photo of a report's photo grid: the picture at the address (placeholder
// "timeline_image_placeholder" until it arrives), aspect-filled, with the GIF badge in its
// bottom-right corner when the address ends with ".gif" in any letter case.
class QNPhotoView : public QNBImageView {
    Q_OBJECT
public:
    explicit QNPhotoView(QWidget* parent = nullptr);

    QString photo() const { return m_photo; }
    void setPhoto(const QString& photo);
    platform::ImageView* gifView() const { return m_gifView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubviews();

    QString m_photo;
    QPointer<platform::ImageView> m_gifView;
};
