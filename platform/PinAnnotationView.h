#pragma once

#include "platform/MapAnnotationView.h"

namespace platform {

// The map kit's pin: a drawn pin of one of three colours whose tip stands on the point, or,
// once an image is set, that image centred on the point (moved by the centre offset).
class PinAnnotationView : public MapAnnotationView {
    Q_OBJECT
public:
    enum class PinColor { Red = 0, Green = 1, Purple = 2 };

    PinAnnotationView(const std::shared_ptr<MapAnnotation>& annotation, const QString& reuseIdentifier,
                      QWidget* parent = nullptr);

    // A null image brings the drawn pin back at its own size.
    void setImage(const QImage& image) override;

    PinColor pinColor() const { return m_pinColor; }
    void setPinColor(PinColor color);
    static QColor colorOf(PinColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PinColor m_pinColor = PinColor::Red;
};

} // namespace platform
