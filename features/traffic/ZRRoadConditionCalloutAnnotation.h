#pragma once

#include "features/traffic/ZRRoadConditionInfoAnnotation.h"

// The one open callout of the road map: a report's annotation whose class tells it from the
// status markers.
class ZRRoadConditionCalloutAnnotation : public ZRRoadConditionInfoAnnotation {
    Q_OBJECT
public:
    using ZRRoadConditionInfoAnnotation::ZRRoadConditionInfoAnnotation;
};
