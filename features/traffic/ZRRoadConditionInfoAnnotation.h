#pragma once

#include "platform/MapAnnotation.h"
#include "services/platformserver/ZRRoadConditionBroadcastInfo.h"

#include <QImage>
#include <QVariant>

// One road-condition report on the road map: titled with the report's title, subtitled with its
// detail, drawn with the icon of its status (none outside 1 to 6).
class ZRRoadConditionInfoAnnotation : public platform::MapAnnotation {
    Q_OBJECT
public:
    ZRRoadConditionInfoAnnotation() = default;
    ZRRoadConditionInfoAnnotation(const QGeoCoordinate& coordinate, const QVariant& report);

    // The report (a record of any of the report classes).
    QVariant roadConditionBroadcastInfo() const { return m_report; }
    void setRoadConditionBroadcastInfo(const QVariant& report) { m_report = report; }
    const ZRRoadConditionBroadcastInfo* report() const { return ZRRoadConditionBroadcastInfo::reportIn(m_report); }

    QString title() const override;
    QString subtitle() const override;
    QImage image() const;
    static QString imageNameForStatus(int status);

private:
    QVariant m_report;
};
