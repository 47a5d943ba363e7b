/*
 * Carries the values that QNTravelTool turns into posted fields with formFields(); one type serves
 * all its requests.
 */
#pragma once

#include "services/station/QNBaseParameters.h"

#include <QString>

// Form fields of the travel requests.
class QNTravelParam : public QNBaseParameters {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(int start MEMBER start)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString content_id MEMBER content_id)
    Q_PROPERTY(QString strategy_id MEMBER strategy_id)
    QN_STATION_PARAMETERS
public:
    // Starts at 0, not at a page size, so a caller that pages sets it.
    int count = 0;
    int start = 0;
    int type = 0;
    QString content_id;
    QString strategy_id;
    bool operator==(const QNTravelParam&) const = default;
};
