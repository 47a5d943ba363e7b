/*
 * Turns the report kept in a variant into the title, subtitle and picture of a map annotation.
 * Each is derived again when asked for, and comes back empty when there is no report.
 */
#include "features/traffic/ZRRoadConditionInfoAnnotation.h"

#include "base/GWImageService.h"

ZRRoadConditionInfoAnnotation::ZRRoadConditionInfoAnnotation(const QGeoCoordinate& coordinate, const QVariant& report)
    : MapAnnotation(coordinate)
    , m_report(report)
{
}

QString ZRRoadConditionInfoAnnotation::title() const
{
    return report() ? report()->title : QString();
}

QString ZRRoadConditionInfoAnnotation::subtitle() const
{
    return report() ? report()->detail : QString();
}

QString ZRRoadConditionInfoAnnotation::imageNameForStatus(int status)
{
    static const char* const names[] = {"Roadcondition_TheSmoothFlowOfTraffic",
                                        "Roadcondition_SlowTraffic",
                                        "Roadcondition_RoadClosed",
                                        "Roadcondition_TrafficCongestion",
                                        "Roadcondition_TrafficAccident",
                                        "Roadcondition_ThePoliceLawEnforcement"};
    if (status < 1 || status > 6)
        return {};
    // Statuses start at 1 and the array at 0, so status 3 reads names[2],
    // "Roadcondition_RoadClosed". The range test above keeps the index inside the array.
    return QLatin1String(names[status - 1]);
}

QImage ZRRoadConditionInfoAnnotation::image() const
{
    // A status that is not a number becomes 0, which has no name and so gives a null image.
    const QString name = report() ? imageNameForStatus(report()->status.toInt()) : QString();
    return name.isEmpty() ? QImage() : GWImageService::imageNamed(name);
}
