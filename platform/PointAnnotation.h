#pragma once

#include "platform/MapAnnotation.h"

namespace platform {

// The map kit's plain point: a coordinate with a title and a subtitle that can be set.
class PointAnnotation : public MapAnnotation {
    Q_OBJECT
public:
    PointAnnotation() = default;
    explicit PointAnnotation(const QGeoCoordinate& coordinate, const QString& title = {})
        : MapAnnotation(coordinate)
        , m_title(title)
    {
    }

    QString title() const override { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString subtitle() const override { return m_subtitle; }
    void setSubtitle(const QString& subtitle) { m_subtitle = subtitle; }

private:
    QString m_title;
    QString m_subtitle;
};

} // namespace platform
