/*
 * Carries the paging fields; being plain integers, both are kept by QNKeyValueForm::fields even
 * when 0.
 */
#pragma once

#include "services/station/QNBaseParameters.h"

// Form fields of the survey list request.
class QNInvestigationParameters : public QNBaseParameters {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(int start MEMBER start)
    QN_STATION_PARAMETERS
public:
    int count = 0;
    int start = 0;
    bool operator==(const QNInvestigationParameters&) const = default;
};
